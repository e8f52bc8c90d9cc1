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
    : TcxSheetExportProvider(fileName, {kMaxColumns, kMaxRows}) {}

std::string TcxXLSXExportProvider::ExportName() {
    return ResourceText(scxExportToExcel2007);
}

void TcxXLSXExportProvider::Register() {
    TcxExport::AddProviderClass(ProviderClassOf<TcxXLSXExportProvider>());
}

std::string TcxXLSXExportProvider::WriteFailureText() const {
    return ResourceText(scxXlsxWrite);
}

void TcxXLSXExportProvider::AllocateCells(int columnCount, int rowCount) {
    cells_.Allocate(columnCount, rowCount);
}

void TcxXLSXExportProvider::StoreNumber(int column, int row, double value, NumberFormat format) {
    cells_.PutNumber(cells_.At(column, row), value, format);
}

void TcxXLSXExportProvider::StoreBoolean(int column, int row, bool value) {
    cells_.PutBoolean(cells_.At(column, row), value);
}

void TcxXLSXExportProvider::StoreWideText(int column, int row, std::u16string_view text) {
    cells_.PutText(cells_.At(column, row), WideToUtf8(CutText(text, kMaxCellText)));
}

void TcxXLSXExportProvider::StoreAnsiText(int column, int row, std::string_view text, int charset) {
    StoreWideText(column, row, AnsiToWideWithCharset(text, charset));
}

int TcxXLSXExportProvider::CellStyleIndex(int column, int row) const {
    return cells_.At(column, row).style;
}

void TcxXLSXExportProvider::SetCellStyleIndex(int column, int row, int styleIndex) {
    cells_.At(column, row).style = styleIndex;
}

bool TcxXLSXExportProvider::IsMerged(int column, int row) const {
    return cells_.At(column, row).merged;
}

void TcxXLSXExportProvider::MergeBlock(int column, int row, int width, int height, int styleIndex) {
    for (int c = column; c < column + width; ++c) {
        for (int r = row; r < row + height; ++r) {
            XlsxCell& cell = cells_.At(c, r);
            cell.merged = true;
            cell.style = styleIndex;
        }
    }
}

void TcxXLSXExportProvider::StoreColumnWidth(int column, int widthPixels) {
    columnWidths_[column] = widthPixels;
}

void TcxXLSXExportProvider::StoreRowHeight(int row, int heightPixels) {
    rowHeights_[row] = heightPixels;
}

SheetCellFacts TcxXLSXExportProvider::CellFacts(int column, int row) const {
    const XlsxCell& cell = cells_.At(column, row);
    SheetCellFacts facts;
    facts.style = cell.style;
    facts.merged = cell.merged;
    facts.format = cell.format;
    switch (cell.kind) {
        case XlsxCell::Kind::Number:
            facts.kind = SheetCellFacts::Kind::Number;
            facts.number = cell.number;
            break;
        case XlsxCell::Kind::Boolean:
            facts.kind = SheetCellFacts::Kind::Boolean;
            facts.number = cell.number;
            break;
        case XlsxCell::Kind::Text:
            facts.kind = SheetCellFacts::Kind::Text;
            facts.text = Utf8ToWide(cells_.TextOf(cell));
            break;
        case XlsxCell::Kind::Blank:
            break;
    }
    return facts;
}

void TcxXLSXExportProvider::WriteWorkbook(const std::string& path) {
    LibraryWorkbook workbook(path);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.Get(), WideToUtf8(SheetName()).c_str());
    if (sheet == nullptr) throw EcxExportData(ResourceText(scxXlsxWrite));
    worksheet_gridlines(sheet,
                        ShowGridLines() ? LXW_SHOW_SCREEN_GRIDLINES : LXW_HIDE_ALL_GRIDLINES);

    // Widths in pixels, which the format keeps to the pixel (as characters of 7 pixels, with 5 of
    // padding): the 97–2003 file's 1/256 of a character at 36.6 a pixel, to within a pixel.
    for (const auto& [column, pixels] : columnWidths_) {
        worksheet_set_column_pixels(
            sheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column),
            static_cast<uint32_t>(RoundToField(pixels / ScreenScaleFactor(), kMaxColumnPixels)),
            nullptr);
    }
    // Heights in points, through the twips of the 97–2003 file.
    for (const auto& [row, pixels] : rowHeights_) {
        worksheet_set_row(sheet, static_cast<lxw_row_t>(row),
                          RowHeightTwips(pixels, ScreenScaleFactor()) / 20.0, nullptr);
    }

    XlsxFormats formats(workbook.Get(), DefaultWindowColor());
    auto formatOf = [&](const XlsxCell& cell) {
        return formats.FormatOf(cell.style, Pool().StyleAt(cell.style), cell.format);
    };
    // The ranges first: the library fills a merged block with blanks of the block's format, and
    // the cells written after it keep their own values.
    for (const SheetRange& range : MergedRanges()) {
        if (range.firstRow == range.lastRow && range.firstColumn == range.lastColumn) continue;
        const bool inside = range.firstColumn < ColumnCount() && range.firstRow < RowCount();
        const XlsxCell origin = inside ? cells_.At(range.firstColumn, range.firstRow) : XlsxCell{};
        worksheet_merge_range(sheet, static_cast<lxw_row_t>(range.firstRow),
                              static_cast<lxw_col_t>(range.firstColumn),
                              static_cast<lxw_row_t>(range.lastRow),
                              static_cast<lxw_col_t>(range.lastColumn), "", formatOf(origin));
    }
    for (int row = 0; row < RowCount(); ++row) {
        for (int column = 0; column < ColumnCount(); ++column) {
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

void TcxXLSXExportProvider::WriteFile() {
    const ScratchFile scratch;
    {
        // The library prints its numbers (values, widths, heights) with the C library.
        const CLocaleScope classicNumbers;
        WriteWorkbook(scratch.Path());
    }
    std::ifstream in(scratch.Path(), std::ios::binary);
    std::vector<char> chunk(1 << 16);
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0)
        File().WriteBuffer(chunk.data(), in.gcount());
    if (in.bad()) throw EcxExportData(ResourceText(scxXlsxWrite));
}

}  // namespace kord
