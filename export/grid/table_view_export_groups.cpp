// Group rows with their indent strips and summaries, the footer, group footers and the merging of
// equal cells, as the table exporter lays them out.
#include <algorithm>

#include "export/grid/cell_values.h"
#include "export/grid/table_view_export.h"

namespace kord {

namespace {

// Room after a group row's own text when its summaries stand under their columns.
constexpr int kGroupTextExtraWidth = 6;
// Space added to each line of a summary row and taken off each side of its cells.
constexpr int kFooterCellSpacing = 0;

std::string ExpandButtonText(bool expanded) {
    return std::string(1, expanded ? '-' : '+');
}

}  // namespace

// Returns a copy, and a top-level record comes back as itself. Loops that climb through it must
// therefore also test ParentIndex, or they would never end at the top.
TcxGridRecord TcxGridTableViewExport::ParentOf(const TcxGridRecord& record) const {
    return record.ParentIndex >= 0 ? SourceView.Records(record.ParentIndex) : record;
}

// --- indent cells -----------------------------------------------------------------------------

int TcxGridTableViewExport::ExportIndent(int y, int height, const TcxGridRecord& record,
                                         bool withButton, int level) {
    // A level of -1 asks for the level to be derived from the record. A group row at level 1 with
    // its button gets 1, so two strips; a data row at level 1 gets 0, so one strip. An ungrouped
    // data row stays at -1, adds no strips and returns 0.
    if (level == -1) level = record.Level - 1 + (withButton ? 1 : 0);
    // Climbs to the ancestor that owns the innermost strip, so that the strip takes that group's
    // colours and not those of the record itself.
    TcxGridRecord current = record;
    while (level >= 0 && current.Level > level && current.ParentIndex >= 0)
        current = ParentOf(current);
    const int indent = LayoutInfo().LevelIndent();
    TRect r{level * indent, y, (level + 1) * indent, y + height};
    // The strips stay open at the bottom down to the last row of the view, and under an expand
    // button whose group opens below it.
    TcxCellSides sides = GridSides();
    if (!SourceView.IsLastRecordOfView(record.Index) || (withButton && current.Expanded))
        sides.Exclude(CellSide::Bottom);
    // Strips have no top line, so they run on from the row above; the button cell is built from
    // sides and keeps its top line.
    TcxCellSides stripSides = sides;
    stripSides.Exclude(CellSide::Top);
    // Works from the innermost strip out to the left edge, moving the rectangle and the record
    // together. With an indent of 18 and level 1 the strips are 18 to 36, then 0 to 18, and the
    // method returns 36 as the left edge of the row's content.
    for (int l = level; l >= 0; --l) {
        std::string text;
        CellStyle style;
        if (withButton && l == level) {
            text = ExpandButtonText(current.Expanded);
            style = BuildExpandButtonStyle(GridLineColor(), sides);
        } else {
            const TcxViewParams params = current.IsGroup()
                                             ? SourceView.GroupParams(current, l)
                                             : SourceView.ContentParams(current, nullptr);
            style = BuildCellStyle(params, GridLineColor(), stripSides, TAlignment::taLeftJustify);
        }
        current = ParentOf(current);
        const int styleIndex = AddStyle(style);
        TcxExportVisualItem& item = AddItem(r);
        item.SetText(std::move(text));
        item.StyleIndex = styleIndex;
        r = r.Moved(-indent, 0);
    }
    return (level + 1) * indent;
}

// --- group rows -------------------------------------------------------------------------------

void TcxGridTableViewExport::ExportGroupRow(int& y, int& x, const TcxGridRecord& groupRow) {
    // Adds the indent strips, then an empty item as background, then the text or the aligned
    // summaries within the same bounds. On return x is the left edge after the strips and y the
    // top of the next row.
    const int height = LayoutInfo().GroupRowHeight();
    TRect r{0, y, RowWidth, y + height};
    r.Left = ExportIndent(y, height, groupRow, true, -1);
    x = r.Left;
    const TcxViewParams params = SourceView.GroupParams(groupRow, groupRow.Level);
    AddStyledItem(r, params, clDefault, {}, TAlignment::taLeftJustify, {}, true);
    const bool hasSummaries = SourceView.DataController().DefaultGroupSummaryItems().Count() > 0;
    if (GroupSummariesAligned() && hasSummaries) {
        ExportAlignedGroupSummaries(groupRow, r, params);
    } else {
        AddStyledItem(r, params, GridLineColor(), GridSides(), TAlignment::taLeftJustify,
                      SourceView.GroupRowText(groupRow), false);
    }
    y += height;
}

// Every layout except gslStandard counts as aligned.
bool TcxGridTableViewExport::GroupSummariesAligned() const {
    return SourceView.OptionsView().GroupSummaryLayout != TcxGridGroupSummaryLayout::gslStandard;
}

namespace {

// One piece of a group row whose summaries stand under their columns.
struct GroupSummaryPiece {
    // Starts as the bounds of the whole row, narrowed to the column for an aligned summary and
    // later trimmed against the neighbouring piece.
    TRect Rect;
    // Null for the group row's own text and for a summary that has no column to stand under; such
    // pieces sort to the front.
    const TcxGridColumn* AlignColumn = nullptr;
    int ColumnPosition = -1;  // among the visible columns
    int SummaryIndex = -1;
    const TcxDataSummaryItem* Summary = nullptr;
    std::string Caption;
    // Null once the piece holds joined text or the group caption, since no single number stands
    // for it then.
    Variant CellValue;
    TcxViewParams Look;
};

// Orders pieces without a column first, then by column position, then by summary index. The
// joining step relies on this: it compares neighbours only, so pieces of one column have to be
// adjacent.
void SortPieces(std::vector<GroupSummaryPiece>& pieces) {
    std::stable_sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) {
        if ((a.AlignColumn == nullptr) != (b.AlignColumn == nullptr))
            return a.AlignColumn == nullptr;
        if (a.ColumnPosition != b.ColumnPosition) return a.ColumnPosition < b.ColumnPosition;
        return a.SummaryIndex < b.SummaryIndex;
    });
}

}  // namespace

// Builds one piece per summary, joins those of the same column, puts the group's own text in
// front, trims the pieces so that neighbours do not overlap, and adds an item for each one left.
// Both the joining and the trimming need the pieces sorted from left to right.
void TcxGridTableViewExport::ExportAlignedGroupSummaries(const TcxGridRecord& groupRow,
                                                         TRect rowBounds,
                                                         const TcxViewParams& rowParams) {
    const TcxGridDBDataController& data = SourceView.DataController();
    const TcxDataGroupSummaryItems& items = data.DefaultGroupSummaryItems();
    const std::vector<TcxGridColumn*> visible = SourceView.VisibleColumns();
    std::vector<GroupSummaryPiece> pieces;
    pieces.reserve(static_cast<size_t>(items.Count()) + 1);
    for (int i = 0; i < items.Count(); ++i) {
        const TcxDataSummaryItem& item = items.Items(i);
        const TcxGridColumn* column =
            item.ItemIndex() >= 0 ? &SourceView.Columns(item.ItemIndex()) : nullptr;
        // A summary of a hidden column is dropped, whereas one that belongs to no column is kept
        // for the group's own text.
        if (column != nullptr && !column->Visible()) continue;
        const Variant& value = data.GroupSummaryValue(groupRow.GroupIndex, i);
        std::string text =
            item.FormattedText(value, false, column != nullptr ? &column->Properties() : nullptr);
        if (item.Position() != TcxSummaryPosition::spGroup || text.empty()) continue;
        GroupSummaryPiece piece;
        const TcxExportPattern* pattern = column != nullptr ? PatternOf(*column) : nullptr;
        // A visible column without an export pattern has no bounds to align to, so its summary
        // joins the group's own text instead.
        piece.AlignColumn = pattern != nullptr ? column : nullptr;
        piece.Rect = rowBounds;
        if (piece.AlignColumn != nullptr) {
            piece.ColumnPosition = static_cast<int>(
                std::find(visible.begin(), visible.end(), column) - visible.begin());
            piece.Look = SourceView.GroupSummaryParams(groupRow, item);
            // The summary's own look is kept except for its background, which follows the row so
            // that the band has one colour.
            piece.Look.Color = rowParams.Color;
            piece.Rect.Left = pattern->Rect.Left;
            piece.Rect.Right = pattern->Rect.Right;
        } else {
            piece.Look = rowParams;
        }
        piece.Caption = std::move(text);
        piece.Summary = &item;
        piece.CellValue = value;
        piece.SummaryIndex = i;
        pieces.push_back(std::move(piece));
    }
    SortPieces(pieces);
    // Summaries of one column share one piece, joined as the group row joins its summaries (the
    // separator carries its own space).
    for (size_t i = 0; i + 1 < pieces.size();) {
        if (pieces[i].AlignColumn != pieces[i + 1].AlignColumn) {
            ++i;
            continue;
        }
        // The index stays put after a join, so a third summary of the column is added to the same
        // piece. Pieces without a column are equal in this test too, which leaves at most one of
        // them, at the front.
        pieces[i].Caption += items.Separator + pieces[i + 1].Caption;
        pieces[i].CellValue = Variant::Null();
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
    // The group row's own text leads: a piece of its own, or the summary without a column.
    if (pieces.empty() || pieces.front().AlignColumn != nullptr) {
        GroupSummaryPiece own;
        own.Caption = SourceView.GroupRowCaptionText(groupRow);
        own.CellValue = Variant::Null();
        own.Look = SourceView.GroupParams(groupRow, groupRow.Level);
        own.Rect = rowBounds;
        pieces.insert(pieces.begin(), std::move(own));
    } else {
        GroupSummaryPiece& first = pieces.front();
        // With a caption of "City: Oslo", a begin text of " (", a summary of "3 rows" and an end
        // text of ")", the piece reads "City: Oslo (3 rows)".
        first.Caption = SourceView.GroupRowCaptionText(groupRow) + items.BeginText + first.Caption +
                        items.EndText;
        first.CellValue = Variant::Null();
    }
    SortPieces(pieces);
    const TcxGridTableViewInfo& layout = LayoutInfo();
    // Each piece ends where the next begins. A lone piece never enters the loop, so a group row
    // without aligned summaries keeps its full width.
    for (size_t i = 0; i + 1 < pieces.size();) {
        GroupSummaryPiece& piece = pieces[i];
        GroupSummaryPiece& next = pieces[i + 1];
        if (i == 0 && piece.AlignColumn == nullptr) {
            // The group text takes the room it needs and pushes the next summary to the right.
            // Starting at 18 with a text width of 100 it ends at 124, so a summary column from 100
            // to 200 is narrowed to 124 to 200.
            piece.Rect.Right =
                std::min(piece.Rect.Right, piece.Rect.Left +
                                               layout.TextWidth(piece.Look.Font, piece.Caption) +
                                               kGroupTextExtraWidth);
            if (next.Rect.Left < piece.Rect.Right) next.Rect.Left = piece.Rect.Right;
        }
        piece.Rect.Right = std::min(piece.Rect.Right, next.Rect.Left);
        if (piece.Rect.IsEmpty())
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    // Without left and right lines the pieces read as one continuous row.
    TcxCellSides sides = GridSides();
    sides.Exclude(CellSide::Left);
    sides.Exclude(CellSide::Right);
    for (GroupSummaryPiece& piece : pieces) {
        TcxExportVisualItem& item = AddStyledItem(piece.Rect, piece.Look, GridLineColor(), sides,
                                                  TAlignment::taLeftJustify, piece.Caption, false);
        // Only a piece that still holds a single summary passes its value on; joined pieces and
        // the group caption were set to null above and stay text.
        if (RawValues && !piece.CellValue.IsNull() && !piece.CellValue.IsEmpty()) {
            item.LinkSummary = piece.Summary;
            item.SetCellValue(piece.CellValue);
        }
    }
}

// --- footers ----------------------------------------------------------------------------------

void TcxGridTableViewExport::ExportFooter(int& y, int& x) {
    if (!SourceView.OptionsView().Footer) return;
    ExportSummaryRow(y, x, true, nullptr, SourceView.DataController().FooterSummaryItems(), 0);
}

// Goes from the innermost group outwards, so footers of nested groups that end at the same row
// appear in that order. HasGroupFooter changes its argument even when it returns false, hence the
// fresh copy of n for each pass.
void TcxGridTableViewExport::ExportGroupFooters(int& y, int& x, const TcxGridRecord& record) {
    for (int n = 0; n <= record.Level; ++n) {
        int level = n;
        if (HasGroupFooter(record, level)) ExportGroupFooter(y, x, record, record.Level - n, level);
    }
}

// On entry level counts the groups outwards from the record; when the result is true it leaves as
// the level of the group that owns the footer. For a data row at level 2, outside gfAlwaysVisible,
// 0 becomes 1 and 1 becomes 0.
bool TcxGridTableViewExport::HasGroupFooter(const TcxGridRecord& record, int& level) const {
    const TcxGridGroupFootersMode mode = SourceView.OptionsView().GroupFooters;
    const auto allowsFooters = [&](const TcxGridRecord& groupRow) {
        const TcxGridColumn* grouping = SourceView.GroupingColumn(groupRow);
        return grouping == nullptr || grouping->Options().GroupFooters;
    };
    bool result = false;
    if (mode != TcxGridGroupFootersMode::gfInvisible) {
        // The shift frees the first pass, at -1, for the record's own footer when it is a
        // collapsed group. It also means one indent strip fewer: the footer of a level 1 group
        // gets one strip here and two in the other modes.
        if (mode == TcxGridGroupFootersMode::gfAlwaysVisible) --level;
        if (level >= 0 && level < record.Level) {
            const bool lastOfView = SourceView.IsLastRecordOfView(record.Index);
            // A group ends where the next row is at a lower level than the group's children. The
            // test for the last row comes first because there is no next record to read after it.
            const bool closes =
                lastOfView || SourceView.Records(record.Index + 1).Level < record.Level - level;
            if (closes) {
                TcxGridRecord group = record;
                while (group.Level > record.Level - level - 1 && group.ParentIndex >= 0)
                    group = ParentOf(group);
                result = allowsFooters(group);
            }
        }
    }
    // A collapsed group has no child rows to end it, so its footer follows the group row itself.
    if (!result && record.IsGroup() && mode == TcxGridGroupFootersMode::gfAlwaysVisible &&
        level == -1 && !record.Expanded)
        result = allowsFooters(record);
    if (result) level = record.Level - level - 1;
    return result;
}

void TcxGridTableViewExport::ExportGroupFooter(int& y, int& x, const TcxGridRecord& record,
                                               int indentLevels, int level) {
    // Resets the left edge left behind by the previous row, since a footer without indent strips
    // starts at x as it stands.
    x = 0;
    TcxGridRecord groupRow = record;
    while (groupRow.Level > level && groupRow.ParentIndex >= 0) groupRow = ParentOf(groupRow);
    const TcxDataGroupSummaryItems& items = SourceView.DataController().DefaultGroupSummaryItems();
    // Returning here leaves y alone, so no empty band is left in the layout.
    if (!groupRow.IsGroup() || items.Count() == 0) return;
    ExportSummaryRow(y, x, false, &groupRow, items, indentLevels);
}

// Shared by the view footer and the group footers. groupRow is null for the view footer, which
// must therefore pass zero indentLevels, as the strips are built from that row.
void TcxGridTableViewExport::ExportSummaryRow(int& y, int& x, bool isFooter,
                                              const TcxGridRecord* groupRow,
                                              const TcxDataSummaryItems& items, int indentLevels) {
    const TcxGridTableOptionsView& options = SourceView.OptionsView();
    const TcxGridDBDataController& data = SourceView.DataController();
    const bool multi = isFooter ? options.FooterMultiSummaries : options.GroupFooterMultiSummaries;
    int lines = BlockLines;
    // With multiple summaries the row is as tall as the column with the most footer summaries, and
    // at least one line; otherwise it has the height of a record's block of lines.
    if (multi) {
        lines = 1;
        for (const TcxExportPattern& pattern : PatternList)
            if (pattern.Column != nullptr)
                lines = std::max(
                    lines, static_cast<int>(
                               items.ItemsOf(pattern.Column->Index(), TcxSummaryPosition::spFooter)
                                   .size()));
    }
    const int lineHeight = LineHeight + kFooterCellSpacing;
    const int bottom = y + lineHeight * lines;
    // The test also keeps -1 from reaching ExportIndent, which would take it as a request to
    // derive the level from the record.
    if (indentLevels > 0) x = ExportIndent(y, bottom - y, *groupRow, false, indentLevels - 1);
    const TRect base{x, y, RowWidth, bottom};
    AddStyledItem(base, SourceView.FooterParams(), clDefault, {}, TAlignment::taLeftJustify, {},
                  true);
    y = bottom;
    // Counts the footer summaries still to place, so the walk over the patterns can stop early.
    // Summaries of columns without a pattern are never subtracted; the walk then simply ends with
    // the list.
    int remaining = 0;
    for (int j = 0; j < items.Count(); ++j)
        if (items.Items(j).Position() == TcxSummaryPosition::spFooter) ++remaining;
    for (const TcxExportPattern& pattern : PatternList) {
        if (remaining <= 0) break;
        if (pattern.Column == nullptr) continue;
        const TcxGridColumn& column = *pattern.Column;
        int k = 0;
        for (TcxDataSummaryItem* summary :
             items.ItemsOf(column.Index(), TcxSummaryPosition::spFooter)) {
            const int j = items.IndexOf(*summary);
            const Variant& value = isFooter ? data.FooterSummaryValue(j)
                                            : data.GroupSummaryValue(groupRow->GroupIndex, j);
            const int spanLines = multi ? 1 : std::max(1, pattern.Rect.Height() / LineHeight);
            TRect cell;
            // Clamping to the band keeps the first column's cell from covering the indent strips.
            cell.Left = std::max(pattern.Rect.Left, base.Left);
            cell.Right = std::min(pattern.Rect.Right, base.Right);
            // A single summary covers its column's whole block. With a line height of 20, a
            // pattern from 20 to 60 and a band starting at 300, the cell runs from 320 to 360.
            // With multiple summaries k moves each one down a line.
            cell.Top = lineHeight * (k + pattern.Rect.Top / LineHeight) + base.Top;
            cell.Bottom = cell.Top + lineHeight * spanLines;
            cell = {cell.Left + kFooterCellSpacing, cell.Top + kFooterCellSpacing,
                    cell.Right - kFooterCellSpacing, cell.Bottom - kFooterCellSpacing};
            TcxExportVisualItem& item = AddStyledItem(
                cell, SourceView.FooterCellParams(&column), SourceView.FooterCellBorderColor(),
                kAllCellSides, column.FooterAlignmentHorz(),
                summary->FormattedText(value, true, &column.Properties()), false);
            if (RawValues && value.IsNumeric()) {
                item.LinkSummary = summary;
                item.SetCellValue(summary->Format().empty()
                                      ? NativeCellValue(value, column, column.Properties())
                                      : value);
            }
            --remaining;
            ++k;
            if (!multi) break;
        }
    }
}

// --- merging ----------------------------------------------------------------------------------

void TcxGridTableViewExport::MergeEqualCells() {
    for (const TcxExportPattern& pattern : PatternList) {
        if (pattern.Column == nullptr || !pattern.Column->Options().CellMerging) continue;
        TcxExportVisualItem* first = nullptr;
        Variant firstValue;
        for (TcxExportVisualItem& item : itemList_) {
            if (item.LinkColumn != pattern.Column) continue;
            Variant value;
            const TcxCustomEditProperties* properties = nullptr;
            GetCellValue(*item.SourceRecord, *item.LinkColumn, value, properties);
            // A cell continues the block only if it touches it from below with the same left and
            // right edges, so a group row or footer in between ends the block. An expanded record
            // at the top of a block takes in nothing below it.
            const bool continues = first != nullptr && !first->SourceRecord->Expanded &&
                                   item.Rect.Top == first->Rect.Bottom &&
                                   item.Rect.Left == first->Rect.Left &&
                                   item.Rect.Right == first->Rect.Right && value == firstValue;
            if (continues) {
                // The top cell grows with each match, so the next cell is tested against the new
                // bottom: equal cells at 0 to 20, 20 to 40 and 40 to 60 end as one from 0 to 60.
                // Absorbed items are only flagged, which keeps the list and the pointer to the
                // first cell intact.
                first->Rect.Bottom = item.Rect.Bottom;
                item.Invisible = true;
                item.Absorbed = true;
            } else {
                first = &item;
                firstValue = std::move(value);
            }
        }
    }
}

}  // namespace kord
