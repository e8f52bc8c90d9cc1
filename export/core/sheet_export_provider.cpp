/*
 * Filters each cell operation through checks common to the workbook formats and hands what passes
 * to the virtual Store, style and merge methods, where a format keeps its cells. SetSheetExtent
 * has to come before any cell operation, because the position check they share raises while the
 * counts are still -1. Column widths, row heights and page setup do not go through that check. The
 * output file is opened at construction but gets its content only in Finish, which calls WriteFile
 * and then commits or discards.
 */
#include "export/core/sheet_export_provider.h"

#include <algorithm>
#include <cmath>

#include "export/core/export_exceptions.h"
#include "export/core/export_text.h"
#include "export/core/sheet_name.h"
#include "export/core/sheet_units.h"
#include "platform/core/code_page.h"
#include "platform/core/texts/export_strings.h"

namespace kord {

TcxSheetExportProvider::TcxSheetExportProvider(const std::string& fileName, SheetLimits limits)
    : TcxCustomExportProvider(fileName),
      file_(fileName),
      poolLease_(fileName),
      sheetName_(SheetNameFromFileName(fileName)),
      screenScale_(ScreenScale()),
      limits_(limits) {}

void TcxSheetExportProvider::RequireExtent() const {
    if (columnCount_ < 0 || rowCount_ < 0) {
        throw EcxExportData(ResourceText(scxInvalidCellDimension));
    }
}

// Unset and empty extents differ: with counts of -1 this raises, while after SetSheetExtent(0, 0)
// it returns false and the caller quietly does nothing.
bool TcxSheetExportProvider::Inside(int column, int row) const {
    RequireExtent();
    return column >= 0 && column < columnCount_ && row >= 0 && row < rowCount_;
}

void TcxSheetExportProvider::SetSheetExtent(int columnCount, int rowCount, bool showGridLines) {
    // Returns before any member changes, so an earlier extent, its cells and its merged ranges
    // survive a negative count.
    if (columnCount < 0 || rowCount < 0) return;
    columnCount_ = std::min(columnCount, limits_.columns);
    rowCount_ = std::min(rowCount, limits_.rows);
    showGridLines_ = showGridLines;
    mergedRanges_.clear();
    AllocateCells(columnCount_, rowCount_);
}

const CellStyle* TcxSheetExportProvider::CellStyleOf(int column, int row) {
    return Inside(column, row) ? &Pool().StyleAt(CellStyleIndex(column, row)) : nullptr;
}

void TcxSheetExportProvider::PutBoolean(int column, int row, bool value) {
    if (Inside(column, row)) StoreBoolean(column, row, value);
}

void TcxSheetExportProvider::PutCurrency(int column, int row, Currency value) {
    if (Inside(column, row)) StoreNumber(column, row, value.ToDouble(), NumberFormat::Currency);
}

void TcxSheetExportProvider::PutFloat(int column, int row, double value) {
    if (Inside(column, row) && std::isfinite(value))
        StoreNumber(column, row, value, NumberFormat::General);
}

void TcxSheetExportProvider::PutDateTime(int column, int row, TDateTime value) {
    if (!Inside(column, row) || !std::isfinite(value.value)) return;
    const WorkbookDate date = WorkbookDateOf(value);
    StoreNumber(column, row, date.days, date.format);
}

void TcxSheetExportProvider::PutAnsiText(int column, int row, std::string_view text) {
    if (!Inside(column, row) || text.empty()) return;
    std::string scratch;
    const std::string_view clean = RemoveCarriageReturns(text, scratch);
    // Checked again after cleaning, since a text of carriage returns alone is empty by now. The
    // charset comes from the style the cell has at this moment, so the style must be applied
    // before the text.
    if (!clean.empty())
        StoreAnsiText(column, row, clean, Pool().StyleAt(CellStyleIndex(column, row)).FontCharset);
}

void TcxSheetExportProvider::PutWideText(int column, int row, std::u16string_view text) {
    if (!Inside(column, row) || text.empty()) return;
    std::u16string scratch;
    const std::u16string_view clean = RemoveCarriageReturns(text, scratch);
    if (!clean.empty()) StoreWideText(column, row, clean);
}

void TcxSheetExportProvider::ApplyStyleIndex(int column, int row, int styleIndex) {
    if (Inside(column, row) && !IsMerged(column, row)) SetCellStyleIndex(column, row, styleIndex);
}

void TcxSheetExportProvider::MergeAndStyle(int column, int row, int rowSpan, int columnSpan,
                                           int styleIndex) {
    if (!Inside(column, row)) return;
    if (column >= limits_.columns - 1 || row >= limits_.rows - 1) return;
    if (rowSpan < 1 || columnSpan < 1) return;
    // Cut to the extent: with 10 columns, a block at column 8 spanning 5 gets width 2.
    const int width = std::min(columnSpan, columnCount_ - column);
    const int height = std::min(rowSpan, rowCount_ - row);
    // MergeBlock is promised at least two cells, so a block cut down to one is only styled and no
    // range is recorded.
    if (width == 1 && height == 1) {
        ApplyStyleIndex(column, row, styleIndex);
        return;
    }
    Pool().StyleAt(styleIndex);  // a style the pool never had merges nothing
    // The two calls take the size in opposite order: rows first here, width first in MergeBlock.
    AddMergedRange(column, row, height, width);
    MergeBlock(column, row, width, height, styleIndex);
}

void TcxSheetExportProvider::AddMergedRange(int column, int row, int rowSpan, int columnSpan) {
    if (!Inside(column, row) || rowSpan < 1 || columnSpan < 1) return;
    // The span is cut before it is added, so a huge span cannot overflow. With 10 rows, row 8 and
    // span 5 give rows 8 to 9, both inclusive.
    mergedRanges_.push_back({row, row + std::min(rowSpan, rowCount_ - row) - 1, column,
                             column + std::min(columnSpan, columnCount_ - column) - 1});
}

void TcxSheetExportProvider::SizeColumn(int column, int widthPixels) {
    // Measured against the format's limit and not the extent, so a width may be set before
    // SetSheetExtent.
    if (column >= 0 && column < limits_.columns) StoreColumnWidth(column, widthPixels);
}

void TcxSheetExportProvider::SizeRow(int row, int heightPixels) {
    if (row >= 0 && row < limits_.rows - 1) StoreRowHeight(row, heightPixels);
}

namespace {

// A footer both formats hold: at most 255 characters, and no picture codes, for no picture
// comes with them.
std::string FooterBothFormatsHold(const std::string& footer) {
    std::u16string text = Utf8ToWide(footer);
    for (const std::u16string_view code :
         {std::u16string_view(u"&[Picture]"), std::u16string_view(u"&G")}) {
        // The search resumes where the code was erased, because the following text has moved
        // there; in "&G&G" both go.
        for (size_t at = text.find(code); at != std::u16string::npos; at = text.find(code, at))
            text.erase(at, code.size());
    }
    // Cut last, so that erased codes do not use up any of the 255 characters.
    return WideToUtf8(CutText(text, TcxSheetExportProvider::kMaxFooterCharacters));
}

}  // namespace

void TcxSheetExportProvider::SetPageSetup(const SheetPageSetup& setup) {
    pageSetup_ = setup;
    // Judged by the extent at the time of this call: before SetSheetExtent the row count is -1, no
    // title rows pass, and both become -1.
    const bool inside = setup.titleFirstRow >= 0 && setup.titleFirstRow <= setup.titleLastRow &&
                        setup.titleLastRow < rowCount_;
    if (!inside) pageSetup_->titleFirstRow = pageSetup_->titleLastRow = -1;
    pageSetup_->fitToPagesWide = std::clamp(setup.fitToPagesWide, 0, kMaxFitPages);
    pageSetup_->footer = FooterBothFormatsHold(setup.footer);
}

void TcxSheetExportProvider::Finish() {
    if (finished_) throw EcxExportData(WriteFailureText());
    // Set before writing, so a Finish that failed cannot be repeated either; its temporary file is
    // already discarded.
    finished_ = true;
    try {
        if (columnCount_ < 0 || rowCount_ < 0) {
            columnCount_ = rowCount_ = 0;
            // Gives the format an empty matrix, so WriteFile never meets counts of -1.
            AllocateCells(0, 0);
        }
        WriteFile();
        file_.Commit();
    } catch (...) {
        file_.Discard();
        throw;
    }
}

}  // namespace kord
