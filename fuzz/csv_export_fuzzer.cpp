// csv2xls's whole export over any bytes: the first bytes choose up to four merged blocks and two
// column widths, the rest is the CSV file. The workbook goes to /dev/null through the same output
// file as any other target. Malformed CSV may be refused; anything else that escapes is a fault.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/csv2xls/csv_export.h"

namespace {

constexpr size_t kMergeBytes = 4 * 4;
constexpr size_t kWidthBytes = 2 * 2;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kMergeBytes + kWidthBytes) return 0;
    kord::CsvExportOptions options;
    options.input = "fuzz.csv";
    options.output = "/dev/null";
    for (size_t i = 0; i < kMergeBytes; i += 4) {
        // Coordinates up to 63, so that blocks inside and beyond a small sheet both occur.
        const int row = data[i] & 63;
        const int column = data[i + 1] & 63;
        const kord::CsvMergeBlock block{row, column, row + (data[i + 2] & 7),
                                        column + (data[i + 3] & 7)};
        if ((data[i] & 64) != 0) options.merges.push_back(block);
    }
    for (size_t i = kMergeBytes; i < kMergeBytes + kWidthBytes; i += 2) {
        options.columnWidths[data[i]] = data[i + 1] * 4;
    }
    // The export takes blocks as the parser leaves them: none overlapping.
    for (size_t i = 0; i < options.merges.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            const kord::CsvMergeBlock& a = options.merges[i];
            const kord::CsvMergeBlock& b = options.merges[j];
            if (a.firstRow <= b.lastRow && b.firstRow <= a.lastRow &&
                a.firstColumn <= b.lastColumn && b.firstColumn <= a.lastColumn) {
                options.merges.erase(options.merges.begin() + static_cast<ptrdiff_t>(i));
                --i;
                break;
            }
        }
    }
    const std::string_view csv(reinterpret_cast<const char*>(data) + kMergeBytes + kWidthBytes,
                               size - kMergeBytes - kWidthBytes);
    try {
        for (const std::string& warning : kord::ExportCsvToWorkbook(csv, options)) {
            if (warning.empty()) std::abort();
        }
    } catch (const kord::CsvInputError& error) {
        if (std::string_view(error.what()).substr(0, 5) != "line ") std::abort();
    }
    return 0;
}
