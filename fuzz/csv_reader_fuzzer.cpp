// The CSV reader over any bytes: it never reads outside the input, reports fields in order
// (records ascending, columns counting up from 0 in each record) and stops at its first error.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/csv2xls/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int lastRecord = 0;
    int nextColumn = 0;
    size_t fieldBytes = 0;
    const auto error = kord::ReadCsv(text, [&](int record, int column, std::string_view value) {
        if (record == lastRecord + 1 && column == 0) {
            lastRecord = record;
        } else if (record != lastRecord || column != nextColumn) {
            std::abort();
        }
        nextColumn = column + 1;
        fieldBytes += value.size();
    });
    if (fieldBytes > size) std::abort();
    if (error && (error->line < 1 || error->message.empty())) std::abort();
    return 0;
}
