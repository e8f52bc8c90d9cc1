// The entry of the grid export: a grid's active view written to a file by the provider of an
// export type, through the exporter of the view's kind.
#pragma once

#include <array>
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

// What ExportGrid is asked to write.
struct TcxGridExportRequest {
    std::string FileName;
    int FormatCode = 1;  // the export type of the provider
    TcxGrid* Grid = nullptr;
    bool Expand = false;        // every group expanded first; they stay expanded
    bool SaveAll = false;       // every record, not only the selected ones
    bool NativeFormat = false;  // numbers, dates and currency as values, not their texts
    // For providers that take separators, which no provider of this program does.
    std::array<std::string, 3> Separators;
    std::string Extension;  // put in place of the name's extension; empty: the name as it is
};

// Writes the grid's active view with the provider of the request's format. No grid: nothing
// happens. The grid's repainting is held for the whole export. Failures are raised after the
// exporter is gone and the grid repaints again.
void ExportGrid(const TcxGridExportRequest& request);

// ExportGrid to an Excel 97-2003 workbook (export type 1).
void ExportGridToWorkbook(const std::string& fileName, TcxGrid* grid, bool expand, bool saveAll,
                          bool nativeFormat, const std::string& extension);

}  // namespace kord
