// What the grid exporter lays out: one item per rectangle of the sheet (band and column headers,
// data cells, fills, group rows, indent strips, summary cells) and the patterns that say where
// each band and column lies inside one record's block.
#pragma once

#include <memory>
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
    int StyleIndex = -1;
    bool Invisible = false;  // shapes the layout, is not written
    bool IsFill = false;     // only its style is written
    bool Absorbed = false;   // merged into the equal cell above it

    // The value of a text item (Windows-1251), and the native value of a summary cell. Data
    // cells and fills, most of a sheet, have neither, so the two are kept apart from the item.
    const std::string& Text() const { return content_ ? content_->text : kNoText; }
    void SetText(std::string text);
    const Variant& CellValue() const { return content_ ? content_->value : kNoValue; }
    void SetCellValue(Variant value);

private:
    struct Content {
        std::string text;
        Variant value;
    };
    Content& OwnContent();

    static const std::string kNoText;
    static const Variant kNoValue;
    std::unique_ptr<Content> content_;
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
