#include "export/xlsx/xlsx_export_provider.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "export/core/export_exceptions.h"
#include "export/core/export_registry.h"
#include "export/core/export_text.h"
#include "export/core/sheet_name.h"
#include "export/core/sheet_units.h"
#include "export/xlsx/xlsx_formats.h"
#include "platform/core/c_locale_scope.h"
#include "platform/core/code_page.h"
#include "platform/core/texts/export_strings.h"

namespace kord {
namespace {

// A cell holds at most 32,767 characters; a longer text is cut, never in a surrogate pair.
constexpr size_t kMaxCellText = 32767;
// A column is at most 255 characters of 7 pixels wide, with 5 pixels of padding; the library would
// wrap a wider one round to a narrow column.
constexpr double kMaxColumnPixels = 255 * 7 + 5;

// A scratch file of the library's own, removed with this object.
class ScratchFile {
public:
    ScratchFile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kord-xlsx-XXXXXX").string();
        const int descriptor = ::mkstemp(pattern.data());
        if (descriptor < 0) throw EcxExportData(ResourceText(scxXlsxWrite));
        ::close(descriptor);
        path_ = pattern;
    }
    ~ScratchFile() { ::unlink(path_.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The library's workbook, closed (which writes it) once: by Close, which reports a failure, or
// quietly when the export fails before that.
class LibraryWorkbook {
public:
    explicit LibraryWorkbook(const std::string& path) : book_(workbook_new(path.c_str())) {
        if (book_ == nullptr) throw EcxExportData(ResourceText(scxXlsxWrite));
    }
    ~LibraryWorkbook() {
        if (book_ != nullptr) workbook_close(book_);
    }
    LibraryWorkbook(const LibraryWorkbook&) = delete;
    LibraryWorkbook& operator=(const LibraryWorkbook&) = delete;

    lxw_workbook* Get() const { return book_; }
    void Close() {
        if (workbook_close(std::exchange(book_, nullptr)) != LXW_NO_ERROR)
            throw EcxExportData(ResourceText(scxXlsxWrite));
    }

private:
    lxw_workbook* book_;
};

}  // namespace

TcxXLSXExportProvider::TcxXLSXExportProvider(const std::string& fileName)
    : TcxCustomExportProvider(fileName),
      file_(fileName),
      poolLease_(fileName),
      sheetName_(WideToUtf8(SheetNameFromFileName(fileName))),
      screenScale_(ScreenScale()) {}

std::string TcxXLSXExportProvider::ExportName() {
    return ResourceText(scxExportToExcel2007);
}

void TcxXLSXExportProvider::Register() {
    TcxExport::AddProviderClass(ProviderClassOf<TcxXLSXExportProvider>());
}

void TcxXLSXExportProvider::RequireExtent() const {
    if (columnCount_ < 0 || rowCount_ < 0) {
        throw EcxExportData(ResourceText(scxInvalidCellDimension));
    }
}

XlsxCell* TcxXLSXExportProvider::CellAt(int column, int row) {
    RequireExtent();
    if (column < 0 || column >= columnCount_ || row < 0 || row >= rowCount_) return nullptr;
    return &cells_.At(column, row);
}

void TcxXLSXExportProvider::SetSheetExtent(int columnCount, int rowCount, bool showGridLines) {
    columnCount_ = std::clamp(columnCount, 0, kMaxColumns);
    rowCount_ = std::clamp(rowCount, 0, kMaxRows);
    showGridLines_ = showGridLines;
    cells_.Allocate(columnCount_, rowCount_);
    mergedRanges_.clear();
}

const CellStyle* TcxXLSXExportProvider::CellStyleOf(int column, int row) {
    const XlsxCell* cell = CellAt(column, row);
    return cell ? &Pool().StyleAt(cell->style) : nullptr;
}

void TcxXLSXExportProvider::PutBoolean(int column, int row, bool value) {
    if (XlsxCell* cell = CellAt(column, row)) cells_.PutBoolean(*cell, value);
}

void TcxXLSXExportProvider::PutCurrency(int column, int row, Currency value) {
    if (XlsxCell* cell = CellAt(column, row))
        cells_.PutNumber(*cell, value.ToDouble(), NumberFormat::Currency);
}

void TcxXLSXExportProvider::PutFloat(int column, int row, double value) {
    if (XlsxCell* cell = CellAt(column, row)) cells_.PutNumber(*cell, value, NumberFormat::General);
}

void TcxXLSXExportProvider::PutInteger(int column, int row, int32_t value) {
    PutFloat(column, row, value);
}

void TcxXLSXExportProvider::PutDateTime(int column, int row, TDateTime value) {
    XlsxCell* cell = CellAt(column, row);
    if (cell == nullptr) return;
    const WorkbookDate date = WorkbookDateOf(value);
    cells_.PutNumber(*cell, date.days, date.format);
}

void TcxXLSXExportProvider::PutText(int column, int row, std::u16string_view text) {
    XlsxCell* cell = CellAt(column, row);
    if (cell == nullptr || text.empty()) return;
    std::u16string clean = RemoveCarriageReturns(text);
    if (clean.size() > kMaxCellText) {
        const bool splitsPair =
            clean[kMaxCellText - 1] >= 0xD800 && clean[kMaxCellText - 1] < 0xDC00;
        clean.resize(splitsPair ? kMaxCellText - 1 : kMaxCellText);
    }
    cells_.PutText(*cell, WideToUtf8(clean));
}

void TcxXLSXExportProvider::PutAnsiText(int column, int row, std::string_view text) {
    const XlsxCell* cell = CellAt(column, row);
    if (cell == nullptr || text.empty()) return;
    PutText(column, row, AnsiToWideWithCharset(text, Pool().StyleAt(cell->style).FontCharset));
}

void TcxXLSXExportProvider::PutWideText(int column, int row, std::u16string_view text) {
    PutText(column, row, text);
}

void TcxXLSXExportProvider::ApplyStyleIndex(int column, int row, int styleIndex) {
    XlsxCell* cell = CellAt(column, row);
    if (cell != nullptr && !cell->merged) cell->style = styleIndex;
}

// A block reaching beyond the extent is cut to it; a block with no cells does nothing.
void TcxXLSXExportProvider::MergeAndStyle(int column, int row, int rowSpan, int columnSpan,
                                          int styleIndex) {
    if (CellAt(column, row) == nullptr || rowSpan < 1 || columnSpan < 1) return;
    const int width = std::min(columnSpan, columnCount_ - column);
    const int height = std::min(rowSpan, rowCount_ - row);
    if (width == 1 && height == 1) {
        ApplyStyleIndex(column, row, styleIndex);
        return;
    }
    AddMergedRange(column, row, height, width);
    for (int c = column; c < column + width; ++c) {
        for (int r = row; r < row + height; ++r) {
            XlsxCell& cell = cells_.At(c, r);
            cell.merged = true;
            cell.style = styleIndex;
        }
    }
}

void TcxXLSXExportProvider::AddMergedRange(int column, int row, int rowSpan, int columnSpan) {
    RequireExtent();
    if (column < 0 || column >= kMaxColumns || row < 0 || row >= kMaxRows) return;
    if (rowSpan < 1 || columnSpan < 1) return;
    mergedRanges_.push_back({row, column, row + std::min(rowSpan, kMaxRows - row) - 1,
                             column + std::min(columnSpan, kMaxColumns - column) - 1});
}

void TcxXLSXExportProvider::SizeColumn(int column, int widthPixels) {
    if (column >= 0 && column < kMaxColumns) columnWidths_[column] = widthPixels;
}

void TcxXLSXExportProvider::SizeRow(int row, int heightPixels) {
    if (row >= 0 && row < kMaxRows) rowHeights_[row] = heightPixels;
}

void TcxXLSXExportProvider::WriteWorkbook(const std::string& path) {
    LibraryWorkbook workbook(path);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.Get(), sheetName_.c_str());
    if (sheet == nullptr) throw EcxExportData(ResourceText(scxXlsxWrite));
    worksheet_gridlines(sheet, showGridLines_ ? LXW_SHOW_SCREEN_GRIDLINES : LXW_HIDE_ALL_GRIDLINES);

    // Widths in pixels, which the format keeps to the pixel (as characters of 7 pixels, with 5 of
    // padding): the 97–2003 file's 1/256 of a character at 36.6 a pixel, to within a pixel.
    for (const auto& [column, pixels] : columnWidths_) {
        worksheet_set_column_pixels(
            sheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column),
            static_cast<uint32_t>(RoundToField(pixels / screenScale_, kMaxColumnPixels)), nullptr);
    }
    // Heights in points, through the twips of the 97–2003 file.
    for (const auto& [row, pixels] : rowHeights_) {
        worksheet_set_row(sheet, static_cast<lxw_row_t>(row),
                          RowHeightTwips(pixels, screenScale_) / 20.0, nullptr);
    }

    XlsxFormats formats(workbook.Get(), DefaultWindowColor());
    auto formatOf = [&](const XlsxCell& cell) {
        return formats.FormatOf(cell.style, Pool().StyleAt(cell.style), cell.format);
    };
    // The ranges first: the library fills a merged block with blanks of the block's format, and
    // the cells written after it keep their own values.
    for (const Range& range : mergedRanges_) {
        if (range.firstRow == range.lastRow && range.firstColumn == range.lastColumn) continue;
        const bool inside = range.firstColumn < columnCount_ && range.firstRow < rowCount_;
        const XlsxCell origin = inside ? cells_.At(range.firstColumn, range.firstRow) : XlsxCell{};
        worksheet_merge_range(sheet, static_cast<lxw_row_t>(range.firstRow),
                              static_cast<lxw_col_t>(range.firstColumn),
                              static_cast<lxw_row_t>(range.lastRow),
                              static_cast<lxw_col_t>(range.lastColumn), "", formatOf(origin));
    }
    for (int row = 0; row < rowCount_; ++row) {
        for (int column = 0; column < columnCount_; ++column) {
            const XlsxCell& cell = cells_.At(column, row);
            const auto r = static_cast<lxw_row_t>(row);
            const auto c = static_cast<lxw_col_t>(column);
            lxw_format* format = formatOf(cell);
            switch (cell.kind) {
                case XlsxCell::Kind::Blank:
                    worksheet_write_blank(sheet, r, c, format);
                    break;
                case XlsxCell::Kind::Number:
                    worksheet_write_number(sheet, r, c, cell.number, format);
                    break;
                case XlsxCell::Kind::Boolean:
                    worksheet_write_boolean(sheet, r, c, cell.number != 0, format);
                    break;
                case XlsxCell::Kind::Text:
                    worksheet_write_string(sheet, r, c, cells_.TextOf(cell).c_str(), format);
                    break;
            }
        }
    }
    workbook.Close();
}

void TcxXLSXExportProvider::Finish() {
    if (finished_) throw EcxExportData(ResourceText(scxXlsxWrite));
    finished_ = true;
    try {
        RequireExtent();
        const ScratchFile scratch;
        {
            // The library prints its numbers (values, widths, heights) with the C library.
            const CLocaleScope classicNumbers;
            WriteWorkbook(scratch.Path());
        }
        std::ifstream in(scratch.Path(), std::ios::binary);
        std::vector<char> chunk(1 << 16);
        while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0)
            file_.WriteBuffer(chunk.data(), in.gcount());
        if (in.bad()) throw EcxExportData(ResourceText(scxXlsxWrite));
        file_.Commit();
    } catch (...) {
        file_.Discard();
        throw;
    }
}

}  // namespace kord
