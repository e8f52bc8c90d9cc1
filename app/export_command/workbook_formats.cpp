/*
 * Ties a file name or a chosen format to the grid export. ExportGridAsWorkbook registers both
 * providers itself before each export, so callers need no setup step of their own.
 */
#include "app/export_command/workbook_formats.h"

#include "app/export_command/workbook_file_name.h"
#include "export/grid/grid_export.h"
#include "export/xls/xls_export_provider.h"
#include "export/xlsx/xlsx_export_provider.h"

namespace kord {

// "A.XLSX" gives kXlsxWorkbook; "a.xls", "a.csv" and a name without an extension all give
// kXlsWorkbook.
TWorkbookFormat WorkbookFormatOfName(const std::string& fileName) {
    return EndsWithExtension(fileName, kXlsxWorkbook.extension) ? kXlsxWorkbook : kXlsWorkbook;
}

void ExportGridAsWorkbook(const std::string& fileName, TcxGrid* grid,
                          const TWorkbookFormat& format) {
    TcxXLSExportProvider::Register();
    TcxXLSXExportProvider::Register();
    ExportGrid(fileName, format.exportType, grid, true, true, true, {}, {}, {}, format.extension);
}

}  // namespace kord
