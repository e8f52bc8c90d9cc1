/*
 * Lays out a table view as a flat list of rectangles and then writes that list to the provider.
 * The header pass also produces PatternList and BlockHeight, the template from which data records
 * are stamped, so it must run before the records. AddItem reports the edges of its rectangle to
 * the scales, which are arranged between layout and writing. Items are written in list order, so a
 * later item overrides an earlier one on the same cells. Data cells carry just links to their
 * record and column, and their values are fetched while writing.
 */
#include "export/grid/table_view_export.h"

#include <algorithm>
#include <climits>

#include "export/grid/grid_export_error.h"
#include "platform/core/texts/export_strings.h"

namespace kord {

namespace {

// Room the item list starts with, so that large views do not move their items as they grow.
constexpr size_t kInitialItemCapacity = 1u << 20;

}  // namespace

// The factory takes any grid view, so the cast checks the kind before the constructor, which needs
// a table view, is called.
std::unique_ptr<TcxGridCustomExport> TcxGridTableViewExport::New(
    const std::string& fileName, int formatCode, TcxCustomGridView& view, TcxGrid& grid,
    const TcxGridTableViewInfo* layoutInfo) {
    auto* tableView = dynamic_cast<TcxGridTableView*>(&view);
    if (tableView == nullptr) throw EcxGridExport(ResourceText(scxNotExistGridView));
    return std::make_unique<TcxGridTableViewExport>(fileName, formatCode, *tableView, grid,
                                                    layoutInfo);
}

void TcxGridTableViewExport::BeginExport() {
    TcxGridCustomExport::BeginExport();
    BlockLines = 1;
    itemList_.reserve(kInitialItemCapacity);
}

void TcxGridTableViewExport::EndExport() {
    TcxGridCustomExport::EndExport();
    PatternList.clear();
    itemList_.clear();
    // clear alone would keep the capacity, which is at least the million or so items reserved at
    // the start; shrink_to_fit asks for it to be given back.
    itemList_.shrink_to_fit();
}

void TcxGridTableViewExport::BuildLayout() {
    int y = 0;
    int x = 0;
    ExportHeader(y, x);
    // y is now the bottom of the captions, and PageSetup derives the repeated title rows from it.
    // In a plain table with headers switched off it is 0, so no row repeats.
    CaptionBottom = y;
    ExportRecords(y, x);
    x = 0;
    ExportFooter(y, x);
    // Merging waits until the records and the footer have added their items; the note comes
    // afterwards and takes no part in it.
    MergeEqualCells();
    ExportNote(y);
}

void TcxGridTableViewExport::ExportNote(int& y) {
    const std::string& note = OwnerGrid.ExportNote();
    if (note.empty()) return;
    // A row of its own below the grid, across the grid's width: a note about the data, in bold
    // dark red and without the grid's lines, not a cell of the grid.
    TcxViewParams params;
    params.Color = SourceView.BackgroundParams().Color;  // the sheet's own, not a fill of black
    params.TextColor = RGB(164, 0, 0);
    params.Font = OwnerGrid.GridFont();
    params.Font.Style.Include(TFontStyle::fsBold);
    // The width is at least 1 because WriteCells skips empty rectangles, and a grid without width
    // would otherwise lose its note.
    AddStyledItem(TRect{0, y, std::max(RowWidth, 1), y + LineHeight}, params, clDefault, {},
                  TAlignment::taLeftJustify, note, false);
    y += LineHeight;
}

// Each rectangle passed in adds sheet columns and rows at its edges, even if the item is later
// marked invisible. The returned reference holds until the next item is added, since growing the
// list moves the items.
TcxExportVisualItem& TcxGridTableViewExport::AddItem(TRect rect) {
    XScale.AddBoundaries(rect.Left, rect.Right);
    YScale.AddBoundaries(rect.Top, rect.Bottom);
    // Capacity doubles as soon as fewer than two places are free, before the new item is created.
    if (itemList_.capacity() - itemList_.size() < 2) itemList_.reserve(itemList_.capacity() * 2);
    TcxExportVisualItem& item = itemList_.emplace_back();
    item.Rect = rect;
    return item;
}

// Builds the style, registers it and stores just its index in the item. Callers add links or flags
// through the returned reference and must do so before adding another item.
TcxExportVisualItem& TcxGridTableViewExport::AddStyledItem(TRect rect, const TcxViewParams& params,
                                                           TColor borderColor, TcxCellSides sides,
                                                           TAlignment alignment, std::string text,
                                                           bool isFill) {
    const int styleIndex = AddStyle(BuildCellStyle(params, borderColor, sides, alignment));
    TcxExportVisualItem& item = AddItem(rect);
    item.SetText(std::move(text));
    item.IsFill = isFill;
    item.StyleIndex = styleIndex;
    return item;
}

// --- header -----------------------------------------------------------------------------------

void TcxGridTableViewExport::ExportHeader(int& y, int&) {
    RowWidth = LayoutInfo().DataWidth();
    ExportColumnHeaders(y);
}

void TcxGridTableViewExport::ExportColumnHeaders(int& y) {
    const TcxGridTableViewInfo& layout = LayoutInfo();
    const bool header = SourceView.OptionsView().Header;
    const bool shown = layout.HeaderVisible() && header;
    const int dy = y - layout.HeaderAreaTop();
    int minTop = INT_MAX;
    // Headers are walked even when switched off, because their rectangles also say where the
    // columns lie in every record.
    for (const TcxGridColumnHeaderViewInfo& cell : layout.ColumnHeaders()) {
        const TRect r = cell.OwnBounds().Moved(ColumnShift(*cell.Column), dy);
        minTop = std::min(minTop, r.Top);
        TcxExportVisualItem& item =
            AddStyledItem(shown ? r : TRect{}, cell.Params, clBtnShadow, kAllCellSides,
                          cell.AlignmentHorz, cell.Column->Caption(), false);
        item.Rect = r;
        item.Invisible = !header;
        item.SourceColumn = cell.Column;
        y = std::max(y, r.Bottom);
        PatternList.push_back({r, nullptr, cell.Column, 0});
    }
    // The record block is the column-header block: patterns are made relative to its top.
    const int height = minTop == INT_MAX ? 0 : y - minTop;
    for (TcxExportPattern& pattern : PatternList) {
        // This covers band patterns added earlier as well. If the captions span 0 to 39 and column
        // headers start at 20, a band pattern from 0 to 39 moves to -20 to 19 and is cut to 0 to
        // 19, the height of one record.
        pattern.Rect = pattern.Rect.Moved(0, -minTop);
        pattern.Rect.Top = std::max(pattern.Rect.Top, 0);
        pattern.Rect.Bottom = std::min(pattern.Rect.Bottom, height);
    }
    // Without column headers there is no block to measure, so the layout's default row height is
    // used. LineHeight equals the whole block here; the banded exporter divides it afterwards.
    BlockHeight = height != 0 ? height : layout.DefaultDataRowHeight();
    LineHeight = BlockHeight;
    // Records then start at the top of the sheet, although y was needed above to measure the
    // block.
    if (!header) y = 0;
}

// All columns of a plain table share one shift, the view's LeftPos; the banded exporter looks it
// up by band instead.
int TcxGridTableViewExport::ColumnShift(const TcxGridColumn&) const {
    return SourceView.LeftPos();
}

TcxViewParams TcxGridTableViewExport::PatternParams(const TcxGridRecord& record,
                                                    const TcxExportPattern&) const {
    return SourceView.ContentParams(record, nullptr);
}

// Columns are compared by address, and a column without a pattern gives null, which callers must
// check.
const TcxExportPattern* TcxGridTableViewExport::PatternOf(const TcxGridColumn& column) const {
    for (const TcxExportPattern& pattern : PatternList)
        if (pattern.Column == &column) return &pattern;
    return nullptr;
}

// --- records ----------------------------------------------------------------------------------

void TcxGridTableViewExport::ExportRecords(int& y, int& x) {
    // The loop has to use references: items keep the address of the record, and a local copy would
    // be gone when the cells are written.
    for (const TcxGridRecord& record : ChosenRecords) {
        x = 0;
        if (record.IsGroup())
            ExportGroupRow(y, x, record);
        else
            ExportDataRow(y, x, record);
        // Runs after group rows and data rows alike, with y already below the row just placed.
        ExportGroupFooters(y, x, record);
    }
}

void TcxGridTableViewExport::ExportDataRow(int& y, int& x, const TcxGridRecord& record) {
    // The indent returns the x at which the record's own cells may begin. y moves on only after
    // stamping, since the indent and the cells share the same top.
    x = ExportIndent(y, BlockHeight, record, false, -1);
    StampRecord(y, x, record);
    y += BlockHeight;
}

void TcxGridTableViewExport::StampRecord(int y, int x, const TcxGridRecord& record) {
    for (const TcxExportPattern& pattern : PatternList) {
        TRect r = pattern.Rect.Moved(0, y);
        // Both edges are held at or right of the indent. With x at 20, a pattern from 0 to 100
        // becomes 20 to 100, and one from 0 to 15 shrinks to an empty rectangle that WriteCells
        // skips.
        r.Left = std::max(r.Left, x);
        r.Right = std::max(r.Right, x);
        if (pattern.Column != nullptr) {
            const TcxGridColumn& column = *pattern.Column;
            TcxExportVisualItem& item =
                AddStyledItem(r, SourceView.ContentParams(record, &column), GridLineColor(),
                              GridSides(), column.ContentAlignment(), {}, false);
            item.SourceRecord = &record;
            item.LinkColumn = &column;
        } else {
            // Band patterns precede column patterns in the list, so a fill is written before the
            // cells that lie on it.
            AddStyledItem(r, PatternParams(record, pattern), clDefault, {},
                          TAlignment::taLeftJustify, {}, true);
        }
    }
}

// --- writing ----------------------------------------------------------------------------------

void TcxGridTableViewExport::WriteCells() {
    TcxGridCustomExport::WriteCells();
    for (const TcxExportVisualItem& item : itemList_) {
        // Absorbed cells are left out because the equal cell above already covers their place.
        if (item.Rect.IsEmpty() || item.Absorbed || item.Invisible) continue;
        if (item.IsFill) {
            WriteFill(item);
        } else if (item.LinkColumn != nullptr) {
            // Header cells set SourceColumn and not LinkColumn, so they do not come here but fall
            // through to the text branch. An item with LinkColumn must also have SourceRecord,
            // which is dereferenced here.
            Variant value;
            const TcxCustomEditProperties* properties = nullptr;
            GetCellValue(*item.SourceRecord, *item.LinkColumn, value, properties);
            WriteValueCell(item, &value);
        } else if (item.LinkSummary != nullptr) {
            // A null summary value passes no value at all, so the cell is merged and styled but
            // stays without content.
            WriteValueCell(item, item.CellValue().IsNull() ? nullptr : &item.CellValue());
        } else {
            const Variant text(item.Text());
            WriteValueCell(item, &text);
        }
    }
}

// Styles the covered cells one by one without merging them, so that data cells can still claim
// their own ranges on top.
void TcxGridTableViewExport::WriteFill(const TcxExportVisualItem& item) {
    int col1 = 0, col2 = 0, row1 = 0, row2 = 0;
    XScale.Locate(item.Rect.Left, item.Rect.Right, col1, col2);
    YScale.Locate(item.Rect.Top, item.Rect.Bottom, row1, row2);
    const bool framed = !GridSides().Empty();
    const CellBorder frame{false, 1, ColorToRGB(clBtnShadow)};
    for (int row = row1; row < row2; ++row) {
        for (int col = col1; col < col2; ++col) {
            int styleIndex = item.StyleIndex;
            if (framed) {
                // The style is copied because its borders depend on the cell's position. In a fill
                // of 3 columns by 2 rows, the top left cell gets left and top, the top middle one
                // just top; a single-row fill gets top and bottom on every cell.
                CellStyle style = *Target->StyleAt(item.StyleIndex);
                if (col == col1) style.Border(CellSide::Left) = frame;
                if (row == row1) style.Border(CellSide::Top) = frame;
                if (col == col2 - 1) style.Border(CellSide::Right) = frame;
                if (row == row2 - 1) style.Border(CellSide::Bottom) = frame;
                styleIndex = Target->AddStyle(style);
            }
            Target->ApplyStyleIndex(col, row, styleIndex);
        }
    }
}

// Puts the value into the top left cell, then merges and styles the whole range. With column edges
// 0, 50 and 120, a cell from 0 to 120 starts in column 0 and spans two columns.
void TcxGridTableViewExport::WriteValueCell(const TcxExportVisualItem& item, const Variant* value) {
    int col1 = 0, col2 = 0, row1 = 0, row2 = 0;
    XScale.LocateIn(item.Rect.Left, item.Rect.Right, 0, XScale.Count() - 1, col1, col2);
    YScale.LocateIn(item.Rect.Top, item.Rect.Bottom, 0, YScale.Count() - 1, row1, row2);
    if (value != nullptr) Target->PutVariant(col1, row1, *value);
    Target->MergeAndStyle(col1, row1, row2 - row1, col2 - col1, item.StyleIndex);
}

}  // namespace kord
