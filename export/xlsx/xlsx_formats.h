// The workbook's cell formats made from pooled cell styles: font, colours, borders, fill,
// alignment and number format, one format per pair of style and number format. They follow the
// same rules as the Excel 97–2003 provider's, so both workbooks of one grid look alike: a fill of
// the window colour is no fill, a border's width in pixels picks a thin, medium or thick line,
// texts wrap and sit at the top of their cells. A font's character set is not written: every text
// of the workbook is Unicode, converted with that character set's code page when it was put.
#pragma once

#include <xlsxwriter.h>

#include <cstdint>
#include <unordered_map>

#include "export/core/cell_style.h"
#include "export/xlsx/library_workbook.h"
#include "export/xlsx/xlsx_cells.h"

namespace kord {

class XlsxFormats {
public:
    XlsxFormats(LibraryWorkbook& workbook, TColor windowColor)
        : workbook_(workbook), windowColor_(windowColor) {}

    // The workbook's format for cells of pool style `styleIndex` (record `style`) with `format`;
    // owned by the workbook.
    lxw_format* FormatOf(int styleIndex, const CellStyle& style, NumberFormat format);

private:
    lxw_format* Build(const CellStyle& style, NumberFormat format);

    LibraryWorkbook& workbook_;
    TColor windowColor_;
    std::unordered_map<uint64_t, lxw_format*> built_;
};

}  // namespace kord
