// The two workbook formats the export writes, and a grid's export to either: the Excel 97–2003
// workbook (export type 1, ".xls") and the Excel 2007+ workbook (export type 5, ".xlsx").
#pragma once

#include <optional>
#include <string>

#include "platform/ui/grid/widget/grid.h"

namespace kord {

struct TWorkbookFormat {
    int exportType;
    const char* extension;  // without the dot
};

inline constexpr TWorkbookFormat kXlsWorkbook{1, "xls"};
inline constexpr TWorkbookFormat kXlsxWorkbook{5, "xlsx"};

// Every format a typed name can ask for by its extension.
inline constexpr TWorkbookFormat kTypedFormats[] = {kXlsWorkbook, kXlsxWorkbook};

// The format whose extension ends the name, in any letter case ("звіт.XLSX" asks for the 2007+
// workbook); none for a name without one of them.
std::optional<TWorkbookFormat> FormatTypedInName(const std::string& fileName);

// The format a file name asks for, the 97–2003 workbook when it names none.
TWorkbookFormat WorkbookFormatOfName(const std::string& fileName);

// How the chosen name becomes the file's: the viewer's command writes the format's extension in
// its own letters ("ЗВІТ.XLS" is written "ЗВІТ.xls"); kord-export writes the name as it was typed.
enum class TExportNaming { FormatsExtension, AsTyped };

// The grid's active view written as the export command writes it (groups expanded, all records,
// native values) by the provider of the format.
void ExportGridAsWorkbook(const std::string& fileName, TcxGrid* grid, const TWorkbookFormat& format,
                          TExportNaming naming = TExportNaming::FormatsExtension);

}  // namespace kord
