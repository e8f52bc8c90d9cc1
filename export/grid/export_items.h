// What the grid exporter lays out: one item per rectangle of the sheet (band and column headers,
// data cells, fills, group rows, indent strips, summary cells) and the patterns that say where
// each band and column lies inside one record's block.
#pragma once

#include <string>

#include "platform/core/variant.h"
#include "platform/ui/common/geometry.h"
#include "platform/ui/grid/model/summaries.h"
#include "platform/ui/grid/view/grid_band.h"
#include "platform/ui/grid/view/grid_column.h"
#include "platform/ui/grid/view/table_view.h"

namespace kord {

struct TcxExportVisualItem {
    TRect Rect;  // pixels in the export's coordinates
    // What the item shows: the record of a data cell, or the band or column of a header cell.
    const TcxGridRecord* SourceRecord = nullptr;
    const TcxGridBand* SourceBand = nullptr;
    const TcxGridColumn* SourceColumn = nullptr;
    // The column of a data cell, or the summary of a summary cell written as a value.
    const TcxGridColumn* LinkColumn = nullptr;
    const TcxDataSummaryItem* LinkSummary = nullptr;
    std::string Text;        // Windows-1251; the value of text items
    bool Invisible = false;  // shapes the layout, is not written
    bool IsFill = false;     // only its style is written
    bool Absorbed = false;   // merged into the equal cell above it
    int StyleIndex = -1;
    Variant CellValue;  // the native value of a summary cell
};

// Where a band or a column lies inside a record's block; never written, records are stamped
// from it.
struct TcxExportPattern {
    TRect Rect;  // relative to the top of the block
    const TcxGridBand* Band = nullptr;
    const TcxGridColumn* Column = nullptr;
    int Shift = 0;  // a band's exported left edge less its left edge on screen
};

}  // namespace kord
