// The command line of csv2xls: two files, merged blocks and column widths.
#include <charconv>
#include <climits>
#include <optional>

#include "tools/csv2xls/csv_export.h"

namespace kord {
namespace {

// Non-negative decimal integers separated by colons, exactly `count` of them.
std::optional<std::vector<int>> ParseNumbers(std::string_view text, size_t count) {
    // Each round reads one number and, unless it was the last, the colon behind it. With a count
    // of 4, "3:0:5:2" gives {3, 0, 5, 2}, "3:0:5" fails where the third colon should be, and
    // "3:0:5:2:" fails on the text left after the loop.
    std::vector<int> numbers;
    while (numbers.size() < count) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // An overflow such as "2147483648" arrives as an error code, and so does an empty part, a
        // leading space or a plus sign. A minus sign does parse, which is why the value is tested
        // as well.
        if (error != std::errc() || end == text.data() || value < 0) return std::nullopt;
        numbers.push_back(value);
        text.remove_prefix(static_cast<size_t>(end - text.data()));
        if (numbers.size() < count) {
            if (text.empty() || text.front() != ':') return std::nullopt;
            text.remove_prefix(1);
        }
    }
    if (!text.empty()) return std::nullopt;
    return numbers;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Both ends of a block are inclusive, so the comparisons use <=. Two blocks share a cell only if
// their row ranges and their column ranges both meet: 0:0:2:1 and 2:1:4:3 share the cell at row 2,
// column 1.
bool Overlap(const CsvMergeBlock& a, const CsvMergeBlock& b) {
    return a.firstRow <= b.lastRow && b.firstRow <= a.lastRow && a.firstColumn <= b.lastColumn &&
           b.firstColumn <= a.lastColumn;
}

// A sheet cell belongs to one merged block at most: two blocks over one cell make a file that
// spreadsheet programs refuse to open.
std::optional<std::string> OverlappingMerges(const std::vector<CsvMergeBlock>& merges) {
    for (size_t i = 0; i < merges.size(); ++i) {
        // With j below i, each pair is compared once and merges[j] is the block given first, which
        // the wording of the messages relies on.
        for (size_t j = 0; j < i; ++j) {
            if (!Overlap(merges[i], merges[j])) continue;
            const std::string earlier = "--merge " + MergeBlockText(merges[j]);
            const std::string later = "--merge " + MergeBlockText(merges[i]);
            // The texts are rebuilt from the numbers, so "0:0:1:1" and "00:0:1:1" count as the
            // same block.
            if (earlier == later) return earlier + " is given twice";
            return later + " overlaps " + earlier;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string MergeBlockText(const CsvMergeBlock& block) {
    return std::to_string(block.firstRow) + ":" + std::to_string(block.firstColumn) + ":" +
           std::to_string(block.lastRow) + ":" + std::to_string(block.lastColumn);
}

std::variant<CsvExportOptions, std::string> ParseCsv2XlsArguments(
    const std::vector<std::string>& arguments) {
    CsvExportOptions options;
    std::vector<std::string> files;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument != "--merge" && argument != "--width") {
            if (argument.starts_with("--"))
                return "unknown option " + argument + "\n" + kCsv2XlsUsage;
            files.push_back(argument);
            continue;
        }
        if (i + 1 == arguments.size()) return argument + " needs a value\n" + kCsv2XlsUsage;
        // The next argument is taken as the value whatever it looks like: in "--merge --width" the
        // second word is the value, and ParseNumbers then rejects it.
        const std::string& value = arguments[++i];
        if (argument == "--merge") {
            const auto numbers = ParseNumbers(value, 4);
            // The test for a result has to come first, as the comparisons read the parsed numbers.
            if (!numbers || (*numbers)[2] < (*numbers)[0] || (*numbers)[3] < (*numbers)[1]) {
                return "--merge wants R1:C1:R2:C2 with R1 <= R2 and C1 <= C2, not " + Quoted(value);
            }
            const CsvMergeBlock block{(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
            // Spans are counted in int by the sheet's interface.
            if (int64_t{block.lastRow} - block.firstRow >= INT_MAX ||
                int64_t{block.lastColumn} - block.firstColumn >= INT_MAX) {
                // A span is last - first + 1, so a difference of INT_MAX is already one too many:
                // 0:0:2147483647:0 stops here.
                return "--merge " + Quoted(value) + " spans more cells than can be counted";
            }
            options.merges.push_back(block);
        } else {
            const auto numbers = ParseNumbers(value, 2);
            if (!numbers) return "--width wants COL:PIXELS, not " + Quoted(value);
            // A column given twice keeps its last width.
            options.columnWidths[(*numbers)[0]] = (*numbers)[1];
        }
    }
    // Options may stand before, between or after the files, so the files can be counted only now.
    // A word with a single dash counts as a file.
    if (files.size() != 2) return std::string(kCsv2XlsUsage);
    if (const auto overlap = OverlappingMerges(options.merges)) return *overlap;
    options.input = files[0];
    options.output = files[1];
    return options;
}

}  // namespace kord
