/*
 * Turns an export request into one exporter run: it settles the file name, picks the exporter
 * class by the view's type, sets the switches and calls DoExport. The workbook entry registers its
 * provider and then goes the same way.
 */
#include "export/grid/grid_export.h"

#include <optional>

#include "export/grid/banded_table_view_export.h"
#include "export/grid/grid_update_lock.h"
#include "export/grid/table_view_export.h"
#include "export/xls/xls_export_provider.h"
#include "platform/core/texts/export_strings.h"

namespace kord {

TcxGridExportClass ExporterClassFor(const TcxCustomGridView* view) {
    // Banded views are table views too, so this test has to come first; otherwise they would be
    // exported without their bands. A null view fails both casts and reaches the throw.
    if (dynamic_cast<const TcxGridBandedTableView*>(view) != nullptr)
        return &TcxGridBandedTableViewExport::New;
    if (dynamic_cast<const TcxGridTableView*>(view) != nullptr) return &TcxGridTableViewExport::New;
    throw EcxGridExport(ResourceText(scxNotExistGridView));
}

std::string ChangeExportFileExtension(const std::string& fileName, const std::string& extension) {
    if (extension.empty()) return fileName;
    // Searching for separators along with the dot keeps folder names intact: "C:\out.v2\report"
    // with "xls" becomes "C:\out.v2\report.xls", while "a.b" becomes "a.xls".
    const size_t dot = fileName.find_last_of(".\\/:");
    const size_t stem = dot != std::string::npos && fileName[dot] == '.' ? dot : fileName.size();
    return fileName.substr(0, stem) + "." + extension;
}

void ExportGrid(const TcxGridExportRequest& request) {
    if (request.Grid == nullptr) return;
    TcxGrid& grid = *request.Grid;
    const std::string outputPath = ChangeExportFileExtension(request.FileName, request.Extension);
    TcxCustomGridView* view = grid.ActiveView();
    const TcxGridExportClass exporterClass = ExporterClassFor(grid.FocusedView());
    if (view == nullptr) throw EcxGridExport(ResourceText(scxNotExistGridView));
    // Declared before the exporter, the lock ends after it is freed, whatever DoExport does.
    std::optional<GridUpdateLock> lock;
    std::unique_ptr<TcxGridCustomExport> exporter =
        exporterClass(outputPath, request.FormatCode, *view, grid, nullptr);
    // The switches must be set before DoExport, since collecting the records already reads them.
    exporter->ExpandGroups = request.Expand;
    exporter->AllRecords = request.SaveAll;
    exporter->RawValues = request.NativeFormat;
    // Locking starts once the exporter exists, so a file that cannot be created leaves the grid
    // unlocked.
    lock.emplace(grid);
    exporter->DoExport();
}

void ExportGridToWorkbook(const std::string& fileName, TcxGrid* grid, bool expand, bool saveAll,
                          bool nativeFormat, const std::string& extension) {
    // The provider has to be registered before ExportGrid, whose exporter asks for it by export
    // type in its constructor.
    TcxXLSExportProvider::Register();
    TcxGridExportRequest request;
    request.FileName = fileName;
    request.FormatCode = TcxXLSExportProvider::ExportType();
    request.Grid = grid;
    request.Expand = expand;
    request.SaveAll = saveAll;
    request.NativeFormat = nativeFormat;
    request.Extension = extension;
    ExportGrid(request);
}

}  // namespace kord
