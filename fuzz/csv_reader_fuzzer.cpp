// The CSV reader over any bytes: it never reads outside the input, reports fields in order
// (records ascending, columns counting up from 0 in each record) and stops at its first error.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "toolkit/csv/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int64_t lastRecord = 0;
    int64_t nextColumn = 0;
    int64_t lastLine = 1;
    size_t fieldBytes = 0;
    const auto error = kord::ReadCsv(text, [&](const kord::CsvField& field) {
        if (field.record == lastRecord + 1 && field.column == 0) {
            lastRecord = field.record;
        } else if (field.record != lastRecord || field.column != nextColumn) {
            std::abort();
        }
        if (field.line < lastLine) std::abort();
        lastLine = field.line;
        nextColumn = field.column + 1;
        fieldBytes += field.value.size();
    });
    if (fieldBytes > size) std::abort();
    if (error && (error->line < 1 || error->message.empty())) std::abort();
    return 0;
}
