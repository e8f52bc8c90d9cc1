// csv2xls: a CSV file written as a workbook through the provider interface, driven as a grid
// export drives it: the default style as base style, the extent, a width for every column, the
// base style on every cell, the values, the merged blocks, Finish.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/exceptions.h"

namespace kord {

// Malformed CSV input, with the line where reading stopped in its message.
class CsvInputError : public Exception {
    using Exception::Exception;
};

struct CsvMergeBlock {
    int firstRow;
    int firstColumn;
    int lastRow;
    int lastColumn;
};

struct CsvExportOptions {
    std::string input;
    std::string output;
    std::vector<CsvMergeBlock> merges;
    std::map<int, int> columnWidths;  // pixels by column; others are kDefaultColumnWidth wide
};

constexpr int kDefaultColumnWidth = 64;

// The command line's one-line summary, without a line end.
inline constexpr char kCsv2XlsUsage[] =
    "usage: csv2xls IN.csv OUT.xls [--merge R1:C1:R2:C2]... [--width COL:PIXELS]...";

// "R1:C1:R2:C2", as the command line gives a block.
std::string MergeBlockText(const CsvMergeBlock& block);

// The options of a command line (without the program name), or a message saying what is wrong:
// besides malformed values, merged blocks that overlap or repeat, or span more than an int counts.
std::variant<CsvExportOptions, std::string> ParseCsv2XlsArguments(
    const std::vector<std::string>& arguments);

// True for a plain decimal number: an optional minus, digits without a superfluous leading zero
// (so codes such as "0500000000" stay texts), an optional point and digits.
bool IsPlainDecimal(std::string_view field);

// Writes the CSV text (UTF-8) to the output workbook. Returns warnings: rows, columns and merged
// blocks past what a worksheet holds, and every change made to a value (see CsvNotes); throws
// CsvInputError for malformed input and the export's errors as they come.
std::vector<std::string> ExportCsvToWorkbook(std::string_view csv, const CsvExportOptions& options);

}  // namespace kord
