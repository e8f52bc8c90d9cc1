/*
 * Lays out the rows that fit on screen with their cells and group footers, and the footer of the
 * view. Cells and summaries take their columns and horizontal positions from headers_, so the
 * headers have to be placed first. Row heights are reached in two ways, by building full rows for
 * the screen and by only measuring blocks to find the last page, and the two have to agree. Line
 * counts of texts are kept per record to spare measuring them again.
 */
#include <algorithm>

#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/view/view_info.h"
#include "platform/ui/grid/widget/grid.h"

// The rows on screen, their cells and group footers, and the view's footer.
namespace kord {
namespace {

// Room around the lines of footer cells.
constexpr int kFooterPadding = 3;

}  // namespace

// --- rows -------------------------------------------------------------------------------------

const std::vector<uint8_t>& TcxGridTableViewInfo::CellLines(int recordIndex) const {
    const TcxGridDBDataController& data = view_.DataController();
    // Only a changed record count drops the kept counts here. New texts, fonts or column widths go
    // unnoticed, so such a change has to clear cellLines_ itself. The reference returned below
    // holds until the list is next reassigned.
    if (cellLines_.size() != static_cast<size_t>(data.RecordCount()))
        cellLines_.assign(static_cast<size_t>(data.RecordCount()), {});
    std::vector<uint8_t>& lines = cellLines_[static_cast<size_t>(recordIndex)];
    // An empty entry means not measured yet. Without headers there is nothing to measure, and the
    // entry stays empty.
    if (!lines.empty() || headers_.empty()) return lines;
    TcxGridRecord record;
    record.RecordIndex = recordIndex;
    for (size_t c = 0; c < headers_.size(); ++c) {
        const TcxGridColumnHeaderViewInfo& header = headers_[c];
        // measuredFonts_ runs parallel to headers_, so it has to be filled for the current headers
        // before the first count is asked for.
        const int count = LineCount(measuredFonts_[c], view_.DisplayText(record, *header.Column),
                                    CellTextWidth(header));
        // Counts are kept in one byte each. Without the cap, 300 lines would be stored as 44; with
        // it they count as 255.
        lines.push_back(static_cast<uint8_t>(std::min(count, 255)));
    }
    return lines;
}

// While focus is not shown, the plain content style is used and gridFocused has no influence.
// Measuring and painting both need this one choice, or a row could be sized for a font it is not
// drawn in.
TcxViewParams TcxGridTableViewInfo::CellParams(const TcxGridRecord& record,
                                               const TcxGridColumn* column,
                                               bool gridFocused) const {
    return showsFocus_ ? view_.PaintContentParams(record, column, gridFocused)
                       : view_.ContentParams(record, column);
}

int TcxGridTableViewInfo::NeededLines(const TcxGridRecord& record, size_t header,
                                      const TFont& font) const {
    // Kept counts hold for the font they were measured in; another one, say the focused row's
    // bold selection font, is measured afresh.
    if (font == measuredFonts_[header]) return CellLines(record.RecordIndex)[header];
    const TcxGridColumnHeaderViewInfo& column = headers_[header];
    // This count is not kept, so a text in a differing font is measured on each call.
    return LineCount(font, view_.DisplayText(record, *column.Column), CellTextWidth(column));
}

// Without automatic height a cell shows one line. With it, a maximum of 0 or less means no limit;
// under a maximum of 3, a text needing 5 lines shows 3.
int TcxGridTableViewInfo::ShownLines(int needed) const {
    const TcxGridTableOptionsView& options = view_.OptionsView();
    const int maxLines = !options.CellAutoHeight ? 1 : options.CellTextMaxLineCount;
    return maxLines > 0 ? std::min(needed, maxLines) : needed;
}

int TcxGridTableViewInfo::ShownTextHeight(size_t header, const TFont& font, int needed) const {
    // Each cell's lines take the height of the font the cell is painted in.
    const int lineHeight =
        font == measuredFonts_[header] ? measuredLineHeights_[header] : Metrics(font).height();
    return ShownLines(needed) * lineHeight;
}

int TcxGridTableViewInfo::RecordHeight(const TcxGridRecord& record) const {
    if (!view_.OptionsView().CellAutoHeight) return defaultRowHeight_;
    const bool gridFocused = view_.Control().hasFocus();
    int textHeight = contentLineHeight_;
    for (size_t c = 0; c < headers_.size(); ++c) {
        const TFont font = CellParams(record, headers_[c].Column, gridFocused).Font;
        textHeight = std::max(textHeight, ShownTextHeight(c, font, NeededLines(record, c, font)));
    }
    // Swaps the one standard text line in the default height for the tallest text and keeps the
    // rest of the row's room. A default of 22 with a line of 16 and a text of 48 gives 54.
    // LayoutRow uses the same sum.
    return defaultRowHeight_ - contentLineHeight_ + textHeight;
}

// Serves both kinds of footer: a null group selects the items and values of the view's footer,
// otherwise those of the given group are used.
std::vector<TcxGridSummaryCellViewInfo> TcxGridTableViewInfo::FooterCells(
    const TcxGridRecord* group, TRect bounds, bool multiSummaries) const {
    const TcxGridDBDataController& data = view_.DataController();
    const TcxDataSummaryItems& items =
        group != nullptr ? static_cast<const TcxDataSummaryItems&>(data.DefaultGroupSummaryItems())
                         : data.FooterSummaryItems();
    const int lineHeight = contentLineHeight_ + 2 * kCellTextMargin;
    std::vector<TcxGridSummaryCellViewInfo> cells;
    for (const TcxGridColumnHeaderViewInfo& header : headers_) {
        const TcxGridColumn& column = *header.Column;
        const std::vector<TcxDataSummaryItem*> found =
            items.ItemsOf(column.Index(), TcxSummaryPosition::spFooter);
        const TRect own = header.OwnBounds();
        // Cells are clipped to the footer. A group footer starts further in with each level, so
        // the cell of a column at the left edge loses the part under the indent.
        const int left = std::max(own.Left, bounds.Left);
        const int right = std::min(own.Right, bounds.Right);
        for (size_t k = 0; k < found.size(); ++k) {
            const TcxDataSummaryItem& item = *found[k];
            // Values are looked up by the item's place in the whole list. The loop counter k
            // counts only this column's items and serves for the vertical position alone.
            const int summaryIndex = items.IndexOf(item);
            const Variant& value = group != nullptr
                                       ? data.GroupSummaryValue(group->GroupIndex, summaryIndex)
                                       : data.FooterSummaryValue(summaryIndex);
            TcxGridSummaryCellViewInfo cell;
            cell.Column = &column;
            cell.SummaryIndex = summaryIndex;
            // Each summary of a column gets a line of its own. With a footer top of 100 and lines
            // of 20, the second one starts at 100 + 3 + 20 = 123.
            const int top = bounds.Top + kFooterPadding + static_cast<int>(k) * lineHeight;
            cell.Bounds = {left, top, right, top + lineHeight};
            cell.Text = item.FormattedText(value, true, &column.Properties());
            cell.AlignmentHorz = column.FooterAlignmentHorz();
            cell.Params = view_.FooterCellParams(&column);
            cells.push_back(std::move(cell));
            // Without multiple summaries only the first item is shown, which matches the single
            // line FooterLineCount allows for.
            if (!multiSummaries) break;
        }
    }
    return cells;
}

int TcxGridTableViewInfo::FooterLineCount(bool group) const {
    const TcxGridDBDataController& data = view_.DataController();
    const TcxDataSummaryItems& items =
        group ? static_cast<const TcxDataSummaryItems&>(data.DefaultGroupSummaryItems())
              : data.FooterSummaryItems();
    const bool multi = group ? view_.OptionsView().GroupFooterMultiSummaries
                             : view_.OptionsView().FooterMultiSummaries;
    // At least one line, so a footer without summaries still has a height. The callers turn the
    // count into a height with the same line height and padding that FooterCells uses, and these
    // have to change together.
    int lines = 1;
    if (multi) {
        for (const TcxGridColumnHeaderViewInfo& header : headers_) {
            lines = std::max<int>(
                lines,
                static_cast<int>(
                    items.ItemsOf(header.Column->Index(), TcxSummaryPosition::spFooter).size()));
        }
    }
    return lines;
}

// Returns the footers that belong below a row, stacked downwards from the given top. The result
// depends on the next row's level, so it can change when that row is expanded, removed or moved.
std::vector<TcxGridFooterViewInfo> TcxGridTableViewInfo::GroupFootersAfter(
    const TcxGridRecord& record, int top) const {
    std::vector<TcxGridFooterViewInfo> footers;
    const TcxGridGroupFootersMode mode = view_.OptionsView().GroupFooters;
    if (mode == TcxGridGroupFootersMode::gfInvisible) return footers;
    const int next = record.Index + 1;
    const bool lastOfView = next >= view_.RecordCount();
    const int nextLevel = lastOfView ? -1 : view_.Records(next).Level;
    const int height =
        FooterLineCount(true) * (contentLineHeight_ + 2 * kCellTextMargin) + 2 * kFooterPadding;
    // Captures top by reference and moves it on by one height per footer, so the order of the
    // calls is the order on screen.
    const auto addFooter = [&](const TcxGridRecord& group) {
        const TcxGridColumn* grouping = view_.GroupingColumn(group);
        // A grouping column can opt out of footers. It takes no room then, and the groups around
        // it are still tried.
        if (grouping != nullptr && !grouping->Options().GroupFooters) return;
        TcxGridFooterViewInfo footer;
        footer.GroupIndex = group.GroupIndex;
        footer.Level = group.Level;
        footer.Bounds = {(group.Level + 1) * levelIndent_ - leftPos_, top,
                         ScreenX(dataWidth_, TcxGridBandFixedKind::fkRight), top + height};
        footer.Params = view_.FooterParams();
        footer.Cells =
            FooterCells(&group, footer.Bounds, view_.OptionsView().GroupFooterMultiSummaries);
        top += height;
        footers.push_back(std::move(footer));
    };
    // A collapsed group row shows its own footer when footers are always visible.
    if (record.IsGroup() && !record.Expanded && mode == TcxGridGroupFootersMode::gfAlwaysVisible)
        addFooter(record);
    // Then the groups this row is the last of, innermost first.
    for (int parent = record.ParentIndex; parent >= 0;) {
        const TcxGridRecord group = view_.Records(parent);
        // A next row deeper than the group still belongs to it, and so to all groups further out.
        // After a record at level 2, a next row at level 1 closes the level 1 group (1 > 1 fails)
        // but not the level 0 group (1 > 0). At the end of the view all ancestors close.
        if (!lastOfView && nextLevel > group.Level) break;
        addFooter(group);
        parent = group.ParentIndex;
    }
    return footers;
}

std::vector<TcxGridSummaryCellViewInfo> TcxGridTableViewInfo::AlignedGroupSummaries(
    const TcxGridRecord& record, TRect rowBounds) const {
    std::vector<TcxGridSummaryCellViewInfo> pieces;
    const TcxGridDBDataController& data = view_.DataController();
    const TcxDataGroupSummaryItems& items = data.DefaultGroupSummaryItems();
    for (const TcxGridColumnHeaderViewInfo& header : headers_) {
        std::string text;
        int summaryIndex = -1;
        for (const TcxDataSummaryItem* item :
             items.ItemsOf(header.Column->Index(), TcxSummaryPosition::spGroup)) {
            const int index = items.IndexOf(*item);
            const std::string piece =
                item->FormattedText(data.GroupSummaryValue(record.GroupIndex, index), false,
                                    &header.Column->Properties());
            // Empty texts are skipped before joining, so no stray separators appear: with ", " as
            // separator, the texts A, empty and B become "A, B".
            if (piece.empty()) continue;
            text += text.empty() ? piece : items.Separator + piece;
            // The joined piece can name only one summary and keeps the index of the first that
            // gave text.
            summaryIndex = summaryIndex < 0 ? index : summaryIndex;
        }
        if (text.empty()) continue;
        TcxGridSummaryCellViewInfo piece;
        piece.Column = header.Column;
        piece.SummaryIndex = summaryIndex;
        const TRect own = header.OwnBounds();
        piece.Bounds = {std::max(own.Left, rowBounds.Left), rowBounds.Top, own.Right,
                        rowBounds.Bottom};
        piece.Text = text;
        piece.AlignmentHorz = TAlignment::taLeftJustify;
        // A text that is not empty needs at least one item, so front() has something to return.
        piece.Params = view_.GroupSummaryParams(
            record, *items.ItemsOf(header.Column->Index(), TcxSummaryPosition::spGroup).front());
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

TcxGridRowViewInfo TcxGridTableViewInfo::LayoutRow(const TcxGridRecord& record, int top) {
    TcxGridRowViewInfo row;
    row.Record = record;
    const int right = ScreenX(dataWidth_, TcxGridBandFixedKind::fkRight);
    const bool gridFocused = view_.Control().hasFocus();
    if (record.IsGroup()) {
        const int left = record.Level * levelIndent_;
        row.Bounds = {left, top, right, top + groupRowHeight_};
        // Centres the button in the indent of its own level: an indent of 20 and a button of 10
        // leave 5 on either side.
        const int buttonLeft = left + (levelIndent_ - kExpandButtonSize) / 2;
        const int buttonTop = top + (groupRowHeight_ - kExpandButtonSize) / 2;
        row.ExpandButtonBounds =
            RectOfSize(buttonLeft, buttonTop, kExpandButtonSize, kExpandButtonSize);
        // A focused group row takes the cell style without a column, provided focus is shown at
        // all; otherwise the style of its group level applies.
        row.Params = record.Focused && showsFocus_ ? CellParams(record, nullptr, gridFocused)
                                                   : view_.GroupParams(record, record.Level);
        const bool aligned =
            view_.OptionsView().GroupSummaryLayout != TcxGridGroupSummaryLayout::gslStandard;
        // With an aligned layout the row text holds the caption alone, as the summaries stand
        // under their columns as separate pieces.
        row.Text = aligned ? view_.GroupRowCaptionText(record) : view_.GroupRowText(record);
        row.TextBounds = {left + levelIndent_, top, right, top + groupRowHeight_};
        if (aligned) {
            // Pieces come in header order. The caption ends where the first one begins, but not
            // before its own left edge, which keeps its width from going negative.
            row.SummaryPieces = AlignedGroupSummaries(record, row.Bounds);
            if (!row.SummaryPieces.empty())
                row.TextBounds.Right =
                    std::max(row.TextBounds.Left, row.SummaryPieces.front().Bounds.Left);
        }
        row.TextCut = Metrics(row.Params.Font).horizontalAdvance(ToQString(row.Text)) >
                      row.TextBounds.Width() - 2 * kCellTextMargin;
    } else {
        // The cells' styles and lines first, worked out once: the row's height depends on them,
        // and the cells' bounds on that height. RecordHeight gives the same height.
        const bool autoHeight = view_.OptionsView().CellAutoHeight;
        int textHeight = contentLineHeight_;
        for (size_t c = 0; c < headers_.size(); ++c) {
            const TcxGridColumn& column = *headers_[c].Column;
            TcxGridCellViewInfo cell;
            cell.Column = &column;
            cell.FixedKind = headers_[c].FixedKind;
            cell.Text = view_.DisplayText(record, column);
            cell.AlignmentHorz = column.ContentAlignment();
            cell.Params = CellParams(record, &column, gridFocused);
            const int needed = NeededLines(record, c, cell.Params.Font);
            cell.LineCount = ShownLines(needed);
            // Lines held back by the line limit mark the text as cut. With automatic height off,
            // this is so for a text that would wrap.
            cell.TextCut = cell.LineCount < needed;
            if (autoHeight)
                textHeight = std::max(textHeight, ShownTextHeight(c, cell.Params.Font, needed));
            // Cells go in the order of headers_, one for each, so the second loop below can pair
            // them by index.
            row.Cells.push_back(std::move(cell));
        }
        const int height = defaultRowHeight_ - contentLineHeight_ + textHeight;
        row.Bounds = {indentWidth_, top, right, top + height};
        // Rows of columns keep the header's proportions inside the record.
        const int blockTop = headerAreaTop_ + (bandHeadersVisible_ ? bandBlockHeight_ : 0);
        for (size_t c = 0; c < headers_.size(); ++c) {
            const TRect own = headers_[c].OwnBounds();
            // Scales the header's rows to the record: in a block of 40 with two rows of 20, a
            // record at 100 with height 50 has them meet at 100 + 20 * 50 / 40 = 125. Both edges
            // use the same formula, so neighbouring rows meet without a gap despite the rounding.
            const int cellTop = top + (own.Top - blockTop) * height / columnBlockHeight_;
            const int cellBottom = top + (own.Bottom - blockTop) * height / columnBlockHeight_;
            row.Cells[c].Bounds = {own.Left, cellTop, own.Right, cellBottom};
        }
    }
    row.GroupFooters = GroupFootersAfter(record, row.Bounds.Bottom);
    // The next row starts here, below the footers, and not at the bottom of the row itself.
    row.BlockBottom =
        row.GroupFooters.empty() ? row.Bounds.Bottom : row.GroupFooters.back().Bounds.Bottom;
    return row;
}

void TcxGridTableViewInfo::PlaceRows(int topRecord) {
    rows_.clear();
    const int count = view_.RecordCount();
    int y = data_.Top;
    fullyVisibleRows_ = 0;
    // A row is laid out as long as its top lies inside the data area, so the last one may run past
    // the bottom.
    for (int index = topRecord; index < count && y < data_.Bottom; ++index) {
        TcxGridRowViewInfo row = LayoutRow(view_.Records(index), y);
        y = row.BlockBottom;
        // Group footers count as part of their row: a row whose footers are cut off is not fully
        // visible.
        if (y <= data_.Bottom) ++fullyVisibleRows_;
        rows_.push_back(std::move(row));
    }
    allRowsVisible_ = topRecord == 0 && fullyVisibleRows_ == count;
    // The top row of the last page: rows from the end upwards while they fit.
    int room = data_.Height();
    lastTopRecord_ = count;
    while (lastTopRecord_ > 0) {
        const int height = BlockHeight(lastTopRecord_ - 1);
        // The last row is taken even if it is taller than the room, so the last page is not empty.
        // With 10 rows of 40 in a height of 100, rows 9 and 8 fit, row 7 does not, and the result
        // is 8. An empty view gives 0.
        if (height > room && lastTopRecord_ < count) break;
        room -= height;
        --lastTopRecord_;
    }
}

// Measures a row with its footers without building cells. The result has to equal the distance
// from top to BlockBottom in LayoutRow, or the last page would not match the rows on screen. The
// footers get 0 as top because only their heights count.
int TcxGridTableViewInfo::BlockHeight(int rowIndex) const {
    const TcxGridRecord record = view_.Records(rowIndex);
    int height = record.IsGroup() ? groupRowHeight_ : RecordHeight(record);
    for (const TcxGridFooterViewInfo& footer : GroupFootersAfter(record, 0))
        height += footer.Bounds.Height();
    return height;
}

// --- footer, filter box, group-by box ---------------------------------------------------------

void TcxGridTableViewInfo::PlaceFooter() {
    // Cleared before the visibility check, so a footer switched off leaves no old bounds or cells
    // behind.
    footer_ = {};
    footerVisible_ = view_.OptionsView().Footer;
    if (!footerVisible_) return;
    const int height =
        FooterLineCount(false) * (contentLineHeight_ + 2 * kCellTextMargin) + 2 * kFooterPadding;
    // The footer rests on the filter box if that has an area, otherwise on the bottom of the
    // client area. The filter box therefore has to be placed first.
    const int bottom = filterBox_.Bounds.IsEmpty() ? client_.Bottom : filterBox_.Bounds.Top;
    footer_.Bounds = {0, bottom - height, ScreenX(dataWidth_, TcxGridBandFixedKind::fkRight),
                      bottom};
    footer_.Params = view_.FooterParams();
    footer_.Cells = FooterCells(nullptr, footer_.Bounds, view_.OptionsView().FooterMultiSummaries);
}

}  // namespace kord
