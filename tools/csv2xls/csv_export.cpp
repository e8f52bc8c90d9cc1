/*
 * Converts CSV text to a worksheet in two passes over the same text: the first only finds the
 * number of rows and columns, the second hands each field to CellWriter, which writes it as a
 * number, an ASCII text or a wide text. Between the passes the sheet gets its base style, its
 * extent, its column widths and a style on each kept cell; merged blocks and Finish follow the
 * values. Warnings gather in one list: the extent first, then the merges, then the notes on
 * changed values.
 */
#include "tools/csv2xls/csv_export.h"

#include <algorithm>
#include <charconv>

#include "export/core/export_registry.h"
#include "export/core/export_text.h"
#include "export/xls/shared_string_table.h"
#include "export/xls/xls_export_provider.h"
#include "toolkit/csv/csv_reader.h"
#include "toolkit/csv/utf8_field.h"
#include "tools/csv2xls/csv_notes.h"

namespace kord {
namespace {

// The counts stay as measured, in 64 bits, so that a warning can state the file's true size. The
// Kept functions clamp before they narrow to int: 70000 rows stay 70000 in `rows`, while
// KeptRows() gives kMaxRows.
struct SheetExtent {
    int64_t rows = 0;
    int64_t columns = 0;
    int KeptRows() const { return static_cast<int>(std::min<int64_t>(rows, kMaxRows)); }
    int KeptColumns() const { return static_cast<int>(std::min<int64_t>(columns, kMaxColumns)); }

    static constexpr int kMaxRows = TcxXLSExportProvider::kMaxRows;
    static constexpr int kMaxColumns = TcxXLSExportProvider::kMaxColumns;
};

// The extent precedes every cell, so a first pass only measures the file.
SheetExtent MeasureCsv(std::string_view csv) {
    // An empty input reports no field and so stays at 0 rows and 0 columns.
    SheetExtent extent;
    if (const auto error = ReadCsv(csv, [&](const CsvField& field) {
            // Records may differ in length, so the width is that of the longest one; indexes count
            // from 0, hence the + 1.
            extent.rows = std::max(extent.rows, field.record + 1);
            extent.columns = std::max(extent.columns, field.column + 1);
        })) {
        // Malformed input ends the export here, before a provider for the output has been created.
        throw CsvInputError("line " + std::to_string(error->line) + ": " + error->message);
    }
    return extent;
}

std::vector<std::string> ExtentWarnings(const SheetExtent& extent) {
    std::vector<std::string> warnings;
    if (extent.rows > SheetExtent::kMaxRows) {
        warnings.push_back("only the first 65536 of " + std::to_string(extent.rows) +
                           " rows fit a worksheet");
    }
    if (extent.columns > SheetExtent::kMaxColumns) {
        warnings.push_back("only the first 256 of " + std::to_string(extent.columns) +
                           " columns fit a worksheet");
    }
    return warnings;
}

// A block is merged as far as the sheet's cells go; what lies beyond them is reported.
std::optional<CsvMergeBlock> MergeWithinSheet(const CsvMergeBlock& block, const SheetExtent& extent,
                                              std::vector<std::string>& warnings) {
    const int rows = extent.KeptRows();
    const int columns = extent.KeptColumns();
    const std::string sheet =
        "the sheet's " + std::to_string(rows) + " rows and " + std::to_string(columns) + " columns";
    // The first corner alone decides whether anything is left to merge: with 10 rows, a block
    // starting at row 9 is kept and one starting at row 10 is not. An empty file has 0 rows, so
    // even a block at row 0 is left out.
    if (block.firstRow >= rows || block.firstColumn >= columns) {
        warnings.push_back("--merge " + MergeBlockText(block) + " lies outside " + sheet +
                           ", left out");
        return std::nullopt;
    }
    CsvMergeBlock kept = block;
    // Last rows and columns are inclusive, hence the - 1: on 10 rows and 4 columns the block
    // 2:1:20:3 becomes 2:1:9:3.
    kept.lastRow = std::min(kept.lastRow, rows - 1);
    kept.lastColumn = std::min(kept.lastColumn, columns - 1);
    if (kept.lastRow != block.lastRow || kept.lastColumn != block.lastColumn) {
        warnings.push_back("--merge " + MergeBlockText(block) + " reaches past " + sheet +
                           ", cut to " + MergeBlockText(kept));
    }
    return kept;
}

// Sheet values from fields: plain decimals as numbers, everything else as text, each change to
// what the field holds noted.
class CellWriter {
public:
    explicit CellWriter(IcxExportProvider& sheet) : sheet_(sheet) {}

    void Put(const CsvField& field) {
        // No note is made here, because ExtentWarnings reports the rows and columns left out as a
        // whole. The test also keeps the casts to int below within range.
        if (field.record >= SheetExtent::kMaxRows || field.column >= SheetExtent::kMaxColumns)
            return;
        std::string_view value = field.value;
        // NULs go before the value is classified, so '1', NUL, '2' is written as the number 12.
        // The cleaned copy lives in a member because `value` goes on pointing into it.
        if (value.find('\0') != std::string_view::npos) {
            notes_.Note(CsvChange::NulBytesLeftOut, field);
            withoutNul_.assign(value.begin(), value.end());
            std::erase(withoutNul_, '\0');
            value = withoutNul_;
        }
        // The cell then has only the base style it was given earlier. A field made up of NULs ends
        // here too, after its note.
        if (value.empty()) return;
        const int column = static_cast<int>(field.column);
        const int row = static_cast<int>(field.record);
        if (IsPlainDecimal(value)) {
            double number = 0;
            const auto result = std::from_chars(value.data(), value.data() + value.size(), number);
            // The form is already checked, so a failure means a value outside the range of a
            // double, such as a 1 followed by 400 zeros. It falls through and is written as text.
            if (result.ec == std::errc()) {
                sheet_.PutFloat(column, row, number);
                return;
            }
            notes_.Note(CsvChange::NumberKeptAsText, field);
        }
        // A plain ASCII text is the same in every code page the sheet knows: it goes as it stands.
        if (value.size() <= TcxXLSSharedStringTable::kMaxCharacters && !HasNonAscii(value)) {
            sheet_.PutAnsiText(column, row, value);
            return;
        }
        const Utf8Decoding decoding =
            DecodeUtf8Field(value, TcxXLSSharedStringTable::kMaxCharacters, text16_);
        // Both notes can apply to the same field, so neither test excludes the other.
        if (decoding.firstInvalid != Utf8Decoding::kNone)
            notes_.Note(CsvChange::InvalidUtf8, field);
        if (decoding.cut) notes_.Note(CsvChange::TextCut, field);
        sheet_.PutWideText(column, row, text16_);
    }

    std::vector<std::string> Notes() const { return notes_.Messages(); }

private:
    // Not owned: the provider has to outlive the writer.
    IcxExportProvider& sheet_;
    CsvNotes notes_;
    std::string withoutNul_;
    std::u16string text16_;
};

}  // namespace

bool IsPlainDecimal(std::string_view field) {
    if (!field.empty() && field.front() == '-') field.remove_prefix(1);
    // Without a point, find gives npos and the minimum is the field's size, so the whole field
    // counts as the integer part.
    const size_t digits = std::min(field.find('.'), field.size());
    const std::string_view whole = field.substr(0, digits);
    const auto allDigits = [](std::string_view part) {
        return !part.empty() &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // "0", "-0.5" and "10" pass; "007", ".5" and a lone "-" do not.
    if (!allDigits(whole) || (whole.size() > 1 && whole.front() == '0')) return false;
    // A point needs digits after it: "5." fails on an empty part, "1.2.3" on the second point,
    // "1e5" on its letter.
    return digits == field.size() || allDigits(field.substr(digits + 1));
}

std::vector<std::string> ExportCsvToWorkbook(std::string_view csv,
                                             const CsvExportOptions& options) {
    const SheetExtent extent = MeasureCsv(csv);
    std::vector<std::string> warnings = ExtentWarnings(extent);
    const int rows = extent.KeptRows();
    const int columns = extent.KeptColumns();

    TcxXLSExportProvider::Register();
    const std::shared_ptr<IcxExportProvider> sheet = TcxExport::NewProvider(1, options.output);
    CellStyle base = DefaultCellStyle();
    sheet->SetBaseStyle(base);
    const int baseStyle = sheet->AddStyle(base);
    sheet->SetSheetExtent(columns, rows, false);
    for (int column = 0; column < columns; ++column) {
        // A width given for a column past the last kept one is never looked up and has no effect.
        const auto width = options.columnWidths.find(column);
        sheet->SizeColumn(
            column, width == options.columnWidths.end() ? kDefaultColumnWidth : width->second);
    }
    // Short records and empty fields put no value, so the style is applied over the whole grid and
    // not field by field. A full sheet of 65536 rows and 256 columns takes 16777216 calls.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            sheet->ApplyStyleIndex(column, row, baseStyle);
        }
    }

    CellWriter cells(*sheet);
    // The returned error is not looked at: MeasureCsv has already read the same text to its end
    // without one.
    ReadCsv(csv, [&](const CsvField& field) { cells.Put(field); });

    for (const CsvMergeBlock& block : options.merges) {
        if (const auto kept = MergeWithinSheet(block, extent, warnings)) {
            // The position goes column first, the spans rows first. The corners are inclusive, so
            // rows 2 to 4 make a span of 3.
            sheet->MergeAndStyle(kept->firstColumn, kept->firstRow,
                                 kept->lastRow - kept->firstRow + 1,
                                 kept->lastColumn - kept->firstColumn + 1, baseStyle);
        }
    }
    sheet->Finish();
    for (std::string& note : cells.Notes()) warnings.push_back(std::move(note));
    return warnings;
}

}  // namespace kord
