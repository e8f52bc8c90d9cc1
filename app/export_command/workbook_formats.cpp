/*
 * Matches a file name to a workbook format by its ending and turns a grid, a name and a format
 * into one request for ExportGrid.
 */
#include "app/export_command/workbook_formats.h"

#include "app/export_command/workbook_file_name.h"
#include "export/grid/grid_export.h"
#include "export/xls/xls_export_provider.h"
#include "export/xlsx/xlsx_export_provider.h"

namespace kord {

// The dot counts in the match, so "a.xlsx" is not taken for "xls" although that format is tried
// first.
std::optional<TWorkbookFormat> FormatTypedInName(const std::string& fileName) {
    for (const TWorkbookFormat& format : kTypedFormats)
        if (EndsWithExtension(fileName, format.extension)) return format;
    return std::nullopt;
}

TWorkbookFormat WorkbookFormatOfName(const std::string& fileName) {
    return FormatTypedInName(fileName).value_or(kXlsWorkbook);
}

void ExportGridAsWorkbook(const std::string& fileName, TcxGrid* grid, const TWorkbookFormat& format,
                          TExportNaming naming) {
    // Both providers are registered before ExportGrid runs, whichever format is asked for, so
    // callers need no setup of their own.
    TcxXLSExportProvider::Register();
    TcxXLSXExportProvider::Register();
    TcxGridExportRequest request;
    request.FileName = fileName;
    request.FormatCode = format.exportType;
    request.Grid = grid;
    request.Expand = true;
    request.SaveAll = true;
    request.NativeFormat = true;
    request.Extension = naming == TExportNaming::AsTyped ? "" : format.extension;
    ExportGrid(request);
}

}  // namespace kord
