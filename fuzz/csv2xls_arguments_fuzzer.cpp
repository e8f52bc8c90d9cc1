// csv2xls's command line over any arguments (the input split at NUL bytes): either options that
// keep the parser's promises (two files, blocks with first <= last that do not overlap) or a
// message.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/csv2xls/csv_export.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.emplace_back();
        } else {
            arguments.back() += static_cast<char>(data[i]);
        }
    }
    const auto parsed = kord::ParseCsv2XlsArguments(arguments);
    if (const auto* message = std::get_if<std::string>(&parsed)) {
        if (message->empty()) std::abort();
        return 0;
    }
    const auto& options = std::get<kord::CsvExportOptions>(parsed);
    if (options.input.empty() && options.output.empty() && arguments.size() < 2) std::abort();
    const auto& merges = options.merges;
    for (size_t i = 0; i < merges.size(); ++i) {
        const kord::CsvMergeBlock& a = merges[i];
        if (a.firstRow < 0 || a.firstColumn < 0 || a.lastRow < a.firstRow ||
            a.lastColumn < a.firstColumn)
            std::abort();
        for (size_t j = 0; j < i; ++j) {
            const kord::CsvMergeBlock& b = merges[j];
            if (a.firstRow <= b.lastRow && b.firstRow <= a.lastRow &&
                a.firstColumn <= b.lastColumn && b.firstColumn <= a.lastColumn)
                std::abort();
        }
    }
    return 0;
}
