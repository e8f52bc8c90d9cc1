#include "tools/csv2xls/csv_export.h"

#include <algorithm>
#include <charconv>

#include "export/core/export_registry.h"
#include "export/xls/xls_export_provider.h"
#include "platform/core/code_page.h"
#include "tools/csv2xls/csv_reader.h"

namespace kord {
namespace {

constexpr char kUsage[] =
    "usage: csv2xls IN.csv OUT.xls [--merge R1:C1:R2:C2]... [--width COL:PIXELS]...";

// Non-negative decimal integers separated by colons, exactly `count` of them.
std::optional<std::vector<int>> ParseNumbers(std::string_view text, size_t count) {
    std::vector<int> numbers;
    while (numbers.size() < count) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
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

}  // namespace

std::variant<CsvExportOptions, std::string> ParseCsv2XlsArguments(
    const std::vector<std::string>& arguments) {
    CsvExportOptions options;
    std::vector<std::string> files;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument != "--merge" && argument != "--width") {
            if (argument.starts_with("--")) return "unknown option " + argument + "\n" + kUsage;
            files.push_back(argument);
            continue;
        }
        if (i + 1 == arguments.size()) return argument + " needs a value\n" + kUsage;
        const std::string& value = arguments[++i];
        if (argument == "--merge") {
            const auto numbers = ParseNumbers(value, 4);
            if (!numbers || (*numbers)[2] < (*numbers)[0] || (*numbers)[3] < (*numbers)[1]) {
                return "--merge wants R1:C1:R2:C2 with R1 <= R2 and C1 <= C2, not " + Quoted(value);
            }
            options.merges.push_back({(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]});
        } else {
            const auto numbers = ParseNumbers(value, 2);
            if (!numbers) return "--width wants COL:PIXELS, not " + Quoted(value);
            options.columnWidths[(*numbers)[0]] = (*numbers)[1];
        }
    }
    if (files.size() != 2) return std::string(kUsage);
    options.input = files[0];
    options.output = files[1];
    return options;
}

bool IsPlainDecimal(std::string_view field) {
    if (!field.empty() && field.front() == '-') field.remove_prefix(1);
    const size_t digits = std::min(field.find('.'), field.size());
    const std::string_view whole = field.substr(0, digits);
    const auto allDigits = [](std::string_view part) {
        return !part.empty() &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!allDigits(whole) || (whole.size() > 1 && whole.front() == '0')) return false;
    return digits == field.size() || allDigits(field.substr(digits + 1));
}

std::vector<std::string> ExportCsvToWorkbook(std::string_view csv,
                                             const CsvExportOptions& options) {
    // The extent precedes every cell, so a first pass only measures the file.
    int rows = 0;
    int columns = 0;
    if (const auto error = ReadCsv(csv, [&](int record, int column, std::string_view) {
            rows = std::max(rows, record + 1);
            columns = std::max(columns, column + 1);
        })) {
        throw CsvInputError("line " + std::to_string(error->line) + ": " + error->message);
    }
    std::vector<std::string> warnings;
    if (rows > TcxXLSExportProvider::kMaxRows) {
        warnings.push_back("only the first 65536 of " + std::to_string(rows) +
                           " rows fit a worksheet");
    }
    if (columns > TcxXLSExportProvider::kMaxColumns) {
        warnings.push_back("only the first 256 of " + std::to_string(columns) +
                           " columns fit a worksheet");
    }

    TcxXLSExportProvider::Register();
    const std::shared_ptr<IcxExportProvider> sheet = TcxExport::NewProvider(1, options.output);
    CellStyle base = DefaultCellStyle();
    sheet->SetBaseStyle(base);
    const int baseStyle = sheet->AddStyle(base);
    sheet->SetSheetExtent(columns, rows, false);
    for (int column = 0; column < std::min(columns, TcxXLSExportProvider::kMaxColumns); ++column) {
        const auto width = options.columnWidths.find(column);
        sheet->SizeColumn(
            column, width == options.columnWidths.end() ? kDefaultColumnWidth : width->second);
    }
    for (int row = 0; row < std::min(rows, TcxXLSExportProvider::kMaxRows); ++row) {
        for (int column = 0; column < std::min(columns, TcxXLSExportProvider::kMaxColumns);
             ++column) {
            sheet->ApplyStyleIndex(column, row, baseStyle);
        }
    }

    std::string ansi;
    ReadCsv(csv, [&](int record, int column, std::string_view field) {
        if (field.empty()) return;
        if (IsPlainDecimal(field)) {
            double number = 0;
            std::from_chars(field.data(), field.data() + field.size(), number);
            sheet->PutVariant(column, record, Variant(number));
            return;
        }
        bool lossless = false;
        ansi = Utf8ToAnsi(field, kSystemAnsiCodePage, &lossless);
        sheet->PutVariant(column, record, lossless ? Variant(ansi) : Variant(Utf8ToWide(field)));
    });

    for (const CsvMergeBlock& block : options.merges) {
        sheet->MergeAndStyle(block.firstColumn, block.firstRow, block.lastRow - block.firstRow + 1,
                             block.lastColumn - block.firstColumn + 1, baseStyle);
    }
    sheet->Finish();
    return warnings;
}

}  // namespace kord
