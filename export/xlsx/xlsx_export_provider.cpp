#include "export/xlsx/xlsx_export_provider.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "export/core/export_exceptions.h"
#include "export/core/export_registry.h"
#include "export/core/export_text.h"
#include "export/core/hidden_temporaries.h"
#include "export/core/sheet_name.h"
#include "export/core/sheet_units.h"
#include "export/xlsx/library_workbook.h"
#include "export/xlsx/package_check.h"
#include "export/xlsx/xlsx_formats.h"
#include "platform/core/c_locale_scope.h"
#include "platform/core/code_page.h"
#include "platform/core/exceptions.h"
#include "platform/core/texts/export_strings.h"

namespace kord {
namespace {

// A cell holds at most 32,767 characters; a longer text is cut, never in a surrogate pair.
constexpr size_t kMaxCellText = 32767;
// A column is at most 255 characters of 7 pixels wide, with 5 pixels of padding; the library would
// wrap a wider one round to a narrow column.
constexpr double kMaxColumnPixels = 255 * 7 + 5;
// The paper and the footer's margin that the 97–2003 file's page set-up states.
constexpr uint8_t kPaperA4 = 9;
constexpr double kHeaderFooterMarginInches = 0.3;

// A scratch file for a workbook that goes to a device, removed with this object.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& shownName) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kord-xlsx-XXXXXX").string();
        const int descriptor = ::mkstemp(pattern.data());
        if (descriptor < 0)
            LibraryWorkbook::Fail(shownName, FormatMessage("No scratch file in \"%s\". %s",
                                                           {pattern, std::strerror(errno)}));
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

// The page set-up as the 97–2003 file holds it: A4, the same orientation, fit and margins, the
// print titles and the footer.
void TcxXLSXExportProvider::SetUpPages(const LibraryWorkbook& workbook, lxw_worksheet* sheet,
                                       const SheetPageSetup& setup) const {
    worksheet_set_paper(sheet, kPaperA4);
    if (setup.landscape)
        worksheet_set_landscape(sheet);
    else
        worksheet_set_portrait(sheet);
    if (setup.fitToPagesWide > 0)
        worksheet_fit_to_pages(sheet, static_cast<uint16_t>(setup.fitToPagesWide), 0);
    if (setup.titleFirstRow >= 0)
        workbook.Check(worksheet_repeat_rows(sheet, static_cast<lxw_row_t>(setup.titleFirstRow),
                                             static_cast<lxw_row_t>(setup.titleLastRow)));
    if (!setup.footer.empty()) {
        lxw_header_footer_options margins{};
        margins.margin = kHeaderFooterMarginInches;
        workbook.Check(worksheet_set_footer_opt(sheet, setup.footer.c_str(), &margins));
    }
}

void TcxXLSXExportProvider::WriteWorkbook(const std::string& path,
                                          const std::string& scratchFolder) {
    // The library prints its numbers (values, widths, heights) with the C library.
    const CLocaleScope classicNumbers;
    LibraryWorkbook workbook(path, scratchFolder, FileName());
    lxw_worksheet* sheet = workbook.AddWorksheet(WideToUtf8(SheetName()));
    worksheet_gridlines(sheet,
                        ShowGridLines() ? LXW_SHOW_SCREEN_GRIDLINES : LXW_HIDE_ALL_GRIDLINES);
    if (const std::optional<SheetPageSetup>& setup = PageSetup())
        SetUpPages(workbook, sheet, *setup);

    // Widths in pixels, which the format keeps to the pixel (as characters of 7 pixels, with 5 of
    // padding): the 97–2003 file's 1/256 of a character at 36.6 a pixel, to within a pixel.
    for (const auto& [column, pixels] : columnWidths_) {
        workbook.Check(worksheet_set_column_pixels(
            sheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column),
            static_cast<uint32_t>(RoundToField(pixels / ScreenScaleFactor(), kMaxColumnPixels)),
            nullptr));
    }
    // Heights in points, through the twips of the 97–2003 file.
    for (const auto& [row, pixels] : rowHeights_) {
        workbook.Check(worksheet_set_row(sheet, static_cast<lxw_row_t>(row),
                                         RowHeightTwips(pixels, ScreenScaleFactor()) / 20.0,
                                         nullptr));
    }

    XlsxFormats formats(workbook, DefaultWindowColor());
    auto formatOf = [&](const XlsxCell& cell) {
        return formats.FormatOf(cell.style, Pool().StyleAt(cell.style), cell.format);
    };
    // The ranges first: the library fills a merged block with blanks of the block's format, and
    // the cells written after it keep their own values.
    for (const SheetRange& range : MergedRanges()) {
        if (range.firstRow == range.lastRow && range.firstColumn == range.lastColumn) continue;
        workbook.Check(worksheet_merge_range(
            sheet, static_cast<lxw_row_t>(range.firstRow),
            static_cast<lxw_col_t>(range.firstColumn), static_cast<lxw_row_t>(range.lastRow),
            static_cast<lxw_col_t>(range.lastColumn), "",
            formatOf(cells_.At(range.firstColumn, range.firstRow))));
    }
    for (int row = 0; row < RowCount(); ++row) {
        for (int column = 0; column < ColumnCount(); ++column) {
            const XlsxCell& cell = cells_.At(column, row);
            const auto r = static_cast<lxw_row_t>(row);
            const auto c = static_cast<lxw_col_t>(column);
            lxw_format* format = formatOf(cell);
            switch (cell.kind) {
                case XlsxCell::Kind::Blank:
                    workbook.Check(worksheet_write_blank(sheet, r, c, format));
                    break;
                case XlsxCell::Kind::Number:
                    workbook.Check(worksheet_write_number(sheet, r, c, cell.number, format));
                    break;
                case XlsxCell::Kind::Boolean:
                    workbook.Check(worksheet_write_boolean(sheet, r, c, cell.number != 0, format));
                    break;
                case XlsxCell::Kind::Text:
                    workbook.Check(
                        worksheet_write_string(sheet, r, c, cells_.TextOf(cell).c_str(), format));
                    break;
            }
        }
    }
    workbook.Close();
}

// The workbook is written straight into the target's temporary twin, the library's scratch files in
// a hidden folder beside it (which the next export removes when this one is killed); a device
// gets a workbook made in a scratch file of the temporary folder.
void TcxXLSXExportProvider::WriteFile() {
    ReplacingFileStream& file = File();
    if (file.Replacing()) {
        const HiddenScratchFolder scratch(FileName());
        WriteWorkbook(file.TemporaryFileName(), scratch.Path());
        RequireWholeWorkbookPackage(file.TemporaryFileName(), FileName(), scratch.Path());
        return;
    }
    const ScratchFile scratch(FileName());
    const std::string scratchFolder = std::filesystem::temp_directory_path().string();
    WriteWorkbook(scratch.Path(), scratchFolder);
    RequireWholeWorkbookPackage(scratch.Path(), FileName(), scratchFolder);
    std::ifstream in(scratch.Path(), std::ios::binary);
    std::vector<char> chunk(1 << 16);
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0)
        file.WriteBuffer(chunk.data(), in.gcount());
    if (in.bad()) LibraryWorkbook::Fail(FileName(), "The scratch workbook cannot be read back.");
}

}  // namespace kord
