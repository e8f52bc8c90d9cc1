// The two workbook formats the export writes, and a grid's export to either: the Excel 97–2003
// workbook (export type 1, ".xls") and the Excel 2007+ workbook (export type 5, ".xlsx").
#pragma once

#include <string>

#include "platform/ui/grid/widget/grid.h"

namespace kord {

struct TWorkbookFormat {
    int exportType;
    const char* extension;  // without the dot
};

inline constexpr TWorkbookFormat kXlsWorkbook{1, "xls"};
inline constexpr TWorkbookFormat kXlsxWorkbook{5, "xlsx"};

// The format a file name asks for: ".xlsx" at its end, in any letter case, gives the 2007+
// workbook; any other name the 97–2003 one.
TWorkbookFormat WorkbookFormatOfName(const std::string& fileName);

// The grid's active view written as the export command writes it (groups expanded, all records,
// native values) by the provider of the format.
void ExportGridAsWorkbook(const std::string& fileName, TcxGrid* grid,
                          const TWorkbookFormat& format);

}  // namespace kord
