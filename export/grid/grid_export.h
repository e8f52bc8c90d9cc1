// The entry of the grid export: a grid's active view written to a file by the provider of an
// export type, through the exporter of the view's kind.
#pragma once

#include <memory>
#include <string>

#include "export/grid/custom_export.h"
#include "export/grid/grid_export_error.h"
#include "platform/ui/grid/widget/grid.h"

namespace kord {

// An exporter class: builds the exporter of its kind for (file name, export type, view, grid,
// layout or none).
using TcxGridExportClass = std::unique_ptr<TcxGridCustomExport> (*)(
    const std::string& fileName, int formatCode, TcxCustomGridView& view, TcxGrid& grid,
    const TcxGridTableViewInfo* layoutInfo);

// The exporter class for a view: banded table views, then table views; anything else (and no
// view) raises EcxGridExport "Grid view does not exist".
TcxGridExportClass ExporterClassFor(const TcxCustomGridView* view);

// The file name with its extension replaced by "." and `extension`: the extension is the text
// from the last "." that follows every folder separator ("\", "/") and drive colon; a name
// without one gets the extension appended. An empty `extension` leaves the name as it is.
std::string ChangeExportFileExtension(const std::string& fileName, const std::string& extension);

// Writes the grid's active view with the provider of `formatCode`. No grid: nothing happens. The
// grid's repainting is held for the whole export; groups that `expand` opened stay open. The
// three texts are for providers that take separators, which no provider of this program does.
// Failures are raised after the exporter is gone and the grid repaints again.
void ExportGrid(const std::string& fileName, int formatCode, TcxGrid* grid, bool expand,
                bool saveAll, bool nativeFormat, const std::string& separator1,
                const std::string& separator2, const std::string& separator3,
                const std::string& extension);

// ExportGrid to an Excel 97-2003 workbook (export type 1).
void ExportGridToWorkbook(const std::string& fileName, TcxGrid* grid, bool expand, bool saveAll,
                          bool nativeFormat, const std::string& extension);

}  // namespace kord
