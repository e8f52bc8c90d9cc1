/*
 * Computes the geometry of a grid table view: where bands, headers, rows, cells, footers, the
 * filter box and the group-by box stand, and what texts and styles they carry. Calculate runs the
 * passes in a fixed order, because later ones read members that earlier ones set: bands, widths,
 * header heights, header places, then the boxes at the bottom and the rows between. The placed
 * headers give cells and summaries their horizontal bounds. Font metrics and cell line counts are
 * kept between runs. HitTest and the lookups read the last result and compute no layout.
 */
#include "platform/ui/view_info.h"

#include <QRect>
#include <algorithm>
#include <numeric>

#include "platform/ui/banded_table_view.h"
#include "platform/ui/cell_text.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_strings.h"
#include "platform/ui/qt_conversions.h"

namespace kord {

// Working layout of one band, kept in layouts_ with parents ahead of their children. The members
// parent and children are indexes into that list, not pointers, so they survive its growth. Only
// leaf bands hold columns; the other bands take their width from their children.
struct TcxGridTableViewInfo::BandLayout {
    const TcxGridBand* band = nullptr;  // none: the single band of a plain table view
    int parent = -1;
    std::vector<int> children;
    int depth = 0;
    std::vector<std::vector<TcxGridColumn*>> rows;  // visible columns by row, in place order
    std::vector<int> rowHeights;                    // header heights of its rows of columns
    std::vector<int> columnWidths;                  // parallel to the flattened rows
    int width = 0;
    int left = 0;  // in content coordinates: from the left edge of the unscrolled view
    TcxGridBandFixedKind fixedKind = TcxGridBandFixedKind::fkNone;
    bool IsLeaf() const { return children.empty(); }
};

namespace {

// Extra room of a group row's text and of the group-by box around its buttons.
constexpr int kGroupRowPadding = 8;
constexpr int kGroupByBoxPadding = 8;
constexpr int kGroupByBoxItemSpacing = 6;
constexpr int kFooterPadding = 3;
constexpr int kFilterBoxPadding = 4;

// A column may change its width in sharing only if both it and its band allow sizing; without a
// band, the column's own option decides. HitTest applies the same rule to the edges it offers for
// sizing, so the two must change together.
bool IsFlexible(const TcxGridColumn& column, const TcxGridBand* band) {
    return column.Options().HorzSizing && (band == nullptr || band->Options().Sizing);
}

}  // namespace

TcxGridTableViewInfo::TcxGridTableViewInfo(const TcxGridTableView& view) : view_(view) {}

TcxGridTableViewInfo::~TcxGridTableViewInfo() = default;

// --- measuring --------------------------------------------------------------------------------

namespace {

// Fonts that agree in name, height, style and charset get the same key, and so share a cache
// entry. Calculate also puts these keys in its signature of what the line counts were measured
// for.
std::string FontKey(const TFont& font) {
    return font.Name + "/" + std::to_string(font.Height) + "/" + std::to_string(font.Style.Bits()) +
           "/" + std::to_string(font.Charset);
}

}  // namespace

const QFont& TcxGridTableViewInfo::ScreenFontOf(const TFont& font) const {
    // An entry is made on first use. The map holds it by pointer, so references handed out earlier
    // stay valid when more fonts are added.
    auto& slot = fonts_[FontKey(font)];
    if (!slot) {
        const QFont screen = ScreenFont(font);
        slot = std::make_unique<ScreenFontEntry>(ScreenFontEntry{screen, QFontMetrics(screen)});
    }
    return slot->font;
}

const QFontMetrics& TcxGridTableViewInfo::Metrics(const TFont& font) const {
    ScreenFontOf(font);
    return fonts_[FontKey(font)]->metrics;
}

int TcxGridTableViewInfo::LineCount(const TFont& font, const std::string& text, int width) const {
    // An empty text still counts as one line, so an empty caption or cell keeps the height of a
    // line.
    return text.empty() ? 1 : WrappedLineCount(Metrics(font), ToQString(text), width);
}

// --- bands and widths -------------------------------------------------------------------------

void TcxGridTableViewInfo::BuildBands() {
    layouts_.clear();
    const auto* banded = dynamic_cast<const TcxGridBandedTableView*>(&view_);
    if (banded == nullptr) {
        // A plain table view is laid out as one leaf without a band, at depth 0, not fixed and
        // holding a single row of columns, so the later passes need few special cases. They do
        // have to check band for null.
        BandLayout single;
        single.rows.push_back(view_.VisibleColumns());
        layouts_.push_back(std::move(single));
        return;
    }
    const std::vector<TcxGridBand*> bands = banded->VisibleBands();
    // Searches the layouts added so far, so a parent band must come before its children in
    // VisibleBands. A parent not found gives -1, and the band is then laid out as a top one.
    const auto indexOf = [&](const TcxGridBand* band) {
        for (size_t i = 0; i < layouts_.size(); ++i) {
            if (layouts_[i].band == band) return static_cast<int>(i);
        }
        return -1;
    };
    for (const TcxGridBand* band : bands) {
        BandLayout layout;
        layout.band = band;
        if (band->ParentBandIndex() >= 0)
            layout.parent = indexOf(&banded->Bands(band->ParentBandIndex()));
        layout.depth =
            layout.parent >= 0 ? layouts_[static_cast<size_t>(layout.parent)].depth + 1 : 0;
        // Fixing is decided by the top band: a nested band takes its parent's kind whatever its
        // own says, so a whole branch scrolls or stays together.
        layout.fixedKind = layout.parent >= 0
                               ? layouts_[static_cast<size_t>(layout.parent)].fixedKind
                               : band->FixedKind();
        const int index = static_cast<int>(layouts_.size());
        if (layout.parent >= 0)
            layouts_[static_cast<size_t>(layout.parent)].children.push_back(index);
        layouts_.push_back(std::move(layout));
    }
    // The inner map sorts by RowIndex and closes gaps: columns at rows 0 and 2 become the layout's
    // rows 0 and 1. Within a row the columns keep the order of VisibleColumns.
    std::map<const TcxGridBand*, std::map<int, std::vector<TcxGridColumn*>>> rowsOfBand;
    for (TcxGridColumn* column : view_.VisibleColumns()) {
        const TcxGridBand* band = banded->BandOf(*column);
        if (band == nullptr) continue;
        const auto& position = static_cast<const TcxGridBandedColumn&>(*column).Position();
        rowsOfBand[band][position.RowIndex].push_back(column);
    }
    for (BandLayout& layout : layouts_) {
        if (!layout.IsLeaf()) continue;
        for (auto& [row, columns] : rowsOfBand[layout.band]) layout.rows.push_back(columns);
    }
}

namespace {

// One part of a width being shared out: a fixed base, a weight for its share of what is left
// (0 for parts that keep their base), and the least it may take.
struct Share {
    int base = 0;
    int weight = 0;
    int minimum = 0;
    int result = 0;
};

// Gives the weighted parts what `target` leaves after the bases, in proportion to their
// weights; a part that would fall below its minimum keeps the minimum and the others share the
// rest again. Rounding is settled on the last part that shares.
void Distribute(std::vector<Share>& shares, int target) {
    std::vector<Share*> sharing;
    int room = target;
    // Parts without weight are settled here, at their base or minimum, whichever is larger. The
    // bases of the weighted parts are taken off the room too, since their share is added on top.
    for (Share& share : shares) {
        share.result = std::max(share.base, share.minimum);
        room -= share.base;
        if (share.weight > 0) sharing.push_back(&share);
    }
    // Giving one part its minimum changes both the room and the total weight, so the sharing
    // starts over without it. With target 100, weights 50 and 150 and a minimum of 40 on the
    // first, the shares 25 and 75 become 40 and 60. Each restart removes a part, so the loop ends.
    for (bool clamped = true; clamped && !sharing.empty();) {
        clamped = false;
        const int64_t weights =
            std::accumulate(sharing.begin(), sharing.end(), int64_t{0},
                            [](int64_t sum, const Share* share) { return sum + share->weight; });
        for (auto it = sharing.begin(); it != sharing.end(); ++it) {
            Share& share = **it;
            const int extra = static_cast<int>(room * share.weight / weights);
            if (share.base + extra < share.minimum) {
                share.result = share.minimum;
                room -= share.minimum - share.base;
                // Erasing invalidates the iterator, so the loop must be left before it is
                // advanced.
                sharing.erase(it);
                clamped = true;
                break;
            }
        }
    }
    // With no part left to take the rest, the results may add up to something other than the
    // target; ComputeWidths fills up a short row itself. Past this point the total weight is above
    // zero, so the divisions are defined.
    if (sharing.empty()) return;
    const int64_t weights =
        std::accumulate(sharing.begin(), sharing.end(), int64_t{0},
                        [](int64_t sum, const Share* share) { return sum + share->weight; });
    int given = 0;
    for (Share* share : sharing) {
        const int extra = static_cast<int>(room * share->weight / weights);
        share->result = share->base + extra;
        given += extra;
    }
    // Integer division rounds toward zero: a room of 100 over three equal weights gives 33 each,
    // and the last part gets the missing 1, so 34.
    sharing.back()->result += room - given;
}

}  // namespace

void TcxGridTableViewInfo::ComputeWidths(int available) {
    // Each leaf band is as wide as its widest row of columns; automatic width then shares the
    // view's width out among the bands by what their sizable columns may give or take.
    std::vector<BandLayout*> leaves;
    std::vector<Share> bandShares;
    for (BandLayout& layout : layouts_) {
        if (!layout.IsLeaf()) continue;
        Share band;
        // A band without columns is measured by its own width, with a negative one taken as 0. A
        // sizable band brings it as weight and can shrink to nothing; a fixed one brings it as
        // base and minimum.
        if (layout.rows.empty()) {
            const int width = layout.band != nullptr ? std::max(layout.band->Width(), 0) : 0;
            const bool sizable = layout.band != nullptr && layout.band->Options().Sizing;
            band = {sizable ? 0 : width, sizable ? width : 0, sizable ? 0 : width, 0};
        }
        // This is the widest row so far; only a wider one replaces base and weight. A row of 100
        // fixed plus 60 sizable and another of 120 sizable give base 100 and weight 60.
        int natural = band.base + band.weight;
        for (const auto& row : layout.rows) {
            int sum = 0, fixed = 0, minimum = 0;
            for (const TcxGridColumn* column : row) {
                sum += column->Width();
                if (IsFlexible(*column, layout.band)) {
                    minimum += column->MinWidth();
                } else {
                    fixed += column->Width();
                    minimum += column->Width();
                }
            }
            if (sum > natural) {
                natural = sum;
                band.base = fixed;
                band.weight = sum - fixed;
            }
            // The minimum is taken over the rows together, since a narrower row can have the
            // larger minimum and must still fit the band.
            band.minimum = std::max(band.minimum, minimum);
        }
        leaves.push_back(&layout);
        bandShares.push_back(band);
    }
    if (view_.OptionsView().ColumnAutoWidth) {
        Distribute(bandShares, available);
    } else {
        for (Share& band : bandShares)
            band.result = std::max(band.base + band.weight, band.minimum);
    }
    for (size_t i = 0; i < leaves.size(); ++i) {
        BandLayout& layout = *leaves[i];
        layout.width = bandShares[i].result;
        layout.columnWidths.clear();
        // Each row fills its band: sizable columns share what the fixed ones leave; a row
        // without sizable columns stretches its last one.
        for (const auto& row : layout.rows) {
            std::vector<Share> columns;
            for (const TcxGridColumn* column : row) {
                if (IsFlexible(*column, layout.band))
                    columns.push_back({0, column->Width(), column->MinWidth(), 0});
                else
                    columns.push_back({column->Width(), 0, column->Width(), 0});
            }
            // Width() serves as the weight, so sizable columns keep their proportions: in a band
            // of 400 with a fixed column of 100, columns of 80 and 120 share 300 as 120 and 180.
            Distribute(columns, layout.width);
            int used = 0;
            for (const Share& column : columns) used += column.result;
            if (!columns.empty() && used < layout.width)
                columns.back().result += layout.width - used;
            // Appended in the order of rows and columns; ComputeHeaderHeights and PlaceHeaders
            // read them back with one running index and must walk the columns the same way.
            for (const Share& column : columns) layout.columnWidths.push_back(column.result);
        }
    }
    // Parent bands are as wide as their children, deepest first.
    for (auto it = layouts_.rbegin(); it != layouts_.rend(); ++it) {
        // Leaves already have their width. Children stand after their parent in layouts_, so the
        // reverse walk finds their widths ready.
        if (it->IsLeaf()) continue;
        it->width = 0;
        for (const int child : it->children)
            it->width += layouts_[static_cast<size_t>(child)].width;
    }
}

// --- headers ----------------------------------------------------------------------------------

void TcxGridTableViewInfo::ComputeHeaderHeights() {
    const bool autoHeight = view_.OptionsView().HeaderAutoHeight;
    const auto* banded = dynamic_cast<const TcxGridBandedTableView*>(&view_);
    int maxDepth = -1;
    for (const BandLayout& layout : layouts_) {
        if (layout.band != nullptr) maxDepth = std::max(maxDepth, layout.depth);
    }
    bandRowHeights_.assign(static_cast<size_t>(maxDepth + 1), 0);
    for (const BandLayout& layout : layouts_) {
        if (layout.band == nullptr) continue;
        const TcxViewParams params = banded->BandHeaderParams(*layout.band);
        const int lines = autoHeight ? LineCount(params.Font, layout.band->Caption(),
                                                 layout.width - 2 * kHeaderTextMargin)
                                     : 1;
        const int height = lines * Metrics(params.Font).height() + 2 * kHeaderTextMargin;
        // A leaf above the deepest level spans the levels below it: only the deepest rows grow.
        const auto depth = static_cast<size_t>(layout.IsLeaf() ? maxDepth : layout.depth);
        if (layout.IsLeaf() && layout.depth < maxDepth) continue;
        bandRowHeights_[depth] = std::max(bandRowHeights_[depth], height);
    }
    bandBlockHeight_ = std::accumulate(bandRowHeights_.begin(), bandRowHeights_.end(), 0);

    columnBlockHeight_ = 0;
    for (BandLayout& layout : layouts_) {
        layout.rowHeights.clear();
        size_t widthIndex = 0;
        for (const auto& row : layout.rows) {
            int height = 0;
            for (const TcxGridColumn* column : row) {
                const TcxViewParams params = view_.HeaderParams(*column);
                // The sort mark takes room from the caption, so with automatic heights sorting a
                // column can add a line and make the header block higher.
                const int sortRoom =
                    column->SortOrder() != TcxDataSortOrder::soNone ? kSortMarkWidth : 0;
                const int width =
                    layout.columnWidths[widthIndex++] - 2 * kHeaderTextMargin - sortRoom;
                const int lines = autoHeight ? LineCount(params.Font, column->Caption(), width) : 1;
                height =
                    std::max(height, lines * Metrics(params.Font).height() + 2 * kHeaderTextMargin);
            }
            layout.rowHeights.push_back(height);
        }
        // Bands stand side by side, so the band whose rows add up highest sets the block: rows of
        // 20 and 20 beside one row of 30 give 40.
        columnBlockHeight_ =
            std::max(columnBlockHeight_,
                     std::accumulate(layout.rowHeights.begin(), layout.rowHeights.end(), 0));
    }
    if (columnBlockHeight_ == 0)
        columnBlockHeight_ =
            Metrics(view_.HeaderParams(view_.Columns(0)).Font).height() + 2 * kHeaderTextMargin;
}

// Content x ignores scrolling; this turns it into view x. PlaceHeaders must have set the scroll
// widths and clamped leftPos_ before. Fixed-left parts do not move, while fixed-right ones move
// left by the hidden width: with 500 scrollable and 300 visible, by 200 at any scroll position.
int TcxGridTableViewInfo::ScreenX(int contentX, TcxGridBandFixedKind kind) const {
    switch (kind) {
        case TcxGridBandFixedKind::fkLeft:
            return contentX;
        case TcxGridBandFixedKind::fkNone:
            return contentX - leftPos_;
        case TcxGridBandFixedKind::fkRight:
            return contentX - (scrollableWidth_ - visibleScrollWidth_);
    }
    return contentX;
}

void TcxGridTableViewInfo::PlaceHeaders() {
    const auto* banded = dynamic_cast<const TcxGridBandedTableView*>(&view_);
    const TcxGridTableOptionsView& options = view_.OptionsView();
    bandHeadersVisible_ = banded != nullptr && options.BandHeaders;
    headerVisible_ = options.Header;

    // Content x: the indent, fixed-left bands and their separator, the scrolling bands, the
    // separator and the fixed-right bands.
    int x = indentWidth_;
    const int separator = options.FixedBandSeparatorWidth;
    fixedLeftWidth_ = indentWidth_;
    scrollableWidth_ = 0;
    int rightWidth = 0;
    bool rightStarted = false;
    for (BandLayout& layout : layouts_) {
        // Nested bands get their place from their parent further down. The top bands are placed in
        // list order and nothing sorts them here, so fixed-left ones must come first and
        // fixed-right ones last.
        if (layout.parent >= 0) continue;
        if (layout.fixedKind == TcxGridBandFixedKind::fkRight && !rightStarted) {
            rightStarted = true;
            x += separator;
            rightWidth += separator;
        }
        layout.left = x;
        x += layout.width;
        switch (layout.fixedKind) {
            case TcxGridBandFixedKind::fkLeft:
                fixedLeftWidth_ += layout.width;
                break;
            case TcxGridBandFixedKind::fkNone:
                scrollableWidth_ += layout.width;
                break;
            case TcxGridBandFixedKind::fkRight:
                rightWidth += layout.width;
                break;
        }
        if (layout.fixedKind == TcxGridBandFixedKind::fkLeft) {
            // The separator follows the last fixed-left band.
            const bool lastLeft = std::none_of(
                std::next(layouts_.begin(), &layout - layouts_.data() + 1), layouts_.end(),
                [](const BandLayout& other) {
                    return other.parent < 0 && other.fixedKind == TcxGridBandFixedKind::fkLeft;
                });
            if (lastLeft) {
                x += separator;
                fixedLeftWidth_ += separator;
            }
        }
    }
    dataWidth_ = x;
    // The scrolling bands get what the fixed parts leave. With a client width of 400, 100 fixed at
    // the left and 50 at the right, 600 of scrollable width show 250, and leftPos_ may go up to
    // 350.
    visibleScrollWidth_ =
        std::max(0, std::min(scrollableWidth_, client_.Width() - fixedLeftWidth_ - rightWidth));
    // A position left over from wider content or a narrower view is pulled back here. The upper
    // bound cannot be negative, as the visible part is capped by the scrollable width.
    leftPos_ = std::clamp(leftPos_, 0, scrollableWidth_ - visibleScrollWidth_);
    for (BandLayout& layout : layouts_) {
        int childX = layout.left;
        for (const int child : layout.children) {
            layouts_[static_cast<size_t>(child)].left = childX;
            childX += layouts_[static_cast<size_t>(child)].width;
        }
    }

    // Vertical: band header rows, then the rows of column headers.
    const int bandsTop = headerAreaTop_;
    const int columnsTop = bandsTop + (bandHeadersVisible_ ? bandBlockHeight_ : 0);
    // The column block is reckoned even when the headers are hidden, because rows take the
    // horizontal bounds and vertical proportions of their cells from it. Calculate leaves its
    // height out of the data area's top in that case.
    const int blockBottom = columnsTop + columnBlockHeight_;
    bands_.clear();
    headers_.clear();
    for (const BandLayout& layout : layouts_) {
        // What stands at the left edge also covers the group indent.
        const bool coversIndent = indentWidth_ > 0 && layout.left == indentWidth_;
        const int left = ScreenX(layout.left, layout.fixedKind) - (coversIndent ? indentWidth_ : 0);
        const int right = ScreenX(layout.left + layout.width, layout.fixedKind);
        if (layout.band != nullptr) {
            TcxGridBandViewInfo band;
            band.Band = layout.band;
            band.ParentBand =
                layout.parent >= 0 ? layouts_[static_cast<size_t>(layout.parent)].band : nullptr;
            band.FixedKind = layout.fixedKind;
            band.Depth = layout.depth;
            band.RowCount = std::max<int>(1, static_cast<int>(layout.rows.size()));
            int headerTop = bandsTop;
            for (int d = 0; d < layout.depth; ++d)
                headerTop += bandRowHeights_[static_cast<size_t>(d)];
            // A leaf's header reaches down to the column headers, across levels it has no bands
            // for; a parent's takes just its own level. With levels 20 and 30 high, a leaf at
            // depth 0 is 50 high.
            const int headerBottom =
                !bandHeadersVisible_ ? headerTop
                : layout.IsLeaf()    ? columnsTop
                                  : headerTop + bandRowHeights_[static_cast<size_t>(layout.depth)];
            band.Bounds = {left, bandHeadersVisible_ ? headerTop : columnsTop, right, blockBottom};
            band.Header.Bounds = {left, bandHeadersVisible_ ? headerTop : columnsTop, right,
                                  headerBottom};
            band.Header.Text = layout.band->Caption();
            band.Header.AlignmentHorz = layout.band->HeaderAlignmentHorz();
            band.Header.Params = banded->BandHeaderParams(*layout.band);
            band.Params = banded->BandContentParams(*layout.band);
            bands_.push_back(std::move(band));
        }
        int y = columnsTop;
        size_t widthIndex = 0;
        for (size_t r = 0; r < layout.rows.size(); ++r) {
            const bool lastRow = r + 1 == layout.rows.size();
            // The last row stretches to the bottom of the block, so a band with fewer or lower
            // rows leaves no gap: a single row of 20 in a block of 40 becomes 40 high.
            const int height = lastRow ? blockBottom - y : layout.rowHeights[r];
            int columnX = layout.left;
            for (size_t c = 0; c < layout.rows[r].size(); ++c) {
                TcxGridColumn* column = layout.rows[r][c];
                const int width = layout.columnWidths[widthIndex++];
                // The laid-out width, after sharing and stretching, is written back to the column,
                // so this pass changes more than the view info.
                column->currentWidth_ = width;
                TcxGridColumnHeaderViewInfo header;
                header.Column = column;
                header.Band = layout.band;
                header.RowIndex = static_cast<int>(r);
                const int screenLeft = ScreenX(columnX, layout.fixedKind);
                // The first header of a row also covers the group indent. Bounds include the extra
                // room, and recording it lets the column's own part be told apart.
                header.AdditionalWidthAtLeft = coversIndent && c == 0 ? indentWidth_ : 0;
                header.Bounds = {screenLeft - header.AdditionalWidthAtLeft, y, screenLeft + width,
                                 y + height};
                header.Text = column->Caption();
                header.AlignmentHorz = column->HeaderAlignmentHorz();
                header.Params = view_.HeaderParams(*column);
                header.Visible = headerVisible_;
                headers_.push_back(std::move(header));
                columnX += width;
            }
            y += height;
        }
    }
}

// --- rows -------------------------------------------------------------------------------------

const std::vector<uint8_t>& TcxGridTableViewInfo::CellLines(int recordIndex) const {
    const TcxGridDBDataController& data = view_.DataController();
    // A changed number of records drops the counts, as they are stored by record index. An empty
    // entry means not yet measured, so records are measured when first asked for.
    if (cellLines_.size() != static_cast<size_t>(data.RecordCount()))
        cellLines_.assign(static_cast<size_t>(data.RecordCount()), {});
    std::vector<uint8_t>& lines = cellLines_[static_cast<size_t>(recordIndex)];
    if (!lines.empty() || headers_.empty()) return lines;
    TcxGridRecord record;
    record.RecordIndex = recordIndex;
    for (const TcxGridColumnHeaderViewInfo& header : headers_) {
        const TcxGridColumn& column = *header.Column;
        const int count =
            LineCount(view_.ContentParams(record, &column).Font, view_.DisplayText(record, column),
                      header.OwnBounds().Width() - 2 * kCellTextMargin - 1);
        // Counts are stored in one byte each; a text of 300 lines is kept as 255 instead of
        // wrapping round to 44.
        lines.push_back(static_cast<uint8_t>(std::min(count, 255)));
    }
    return lines;
}

int TcxGridTableViewInfo::RecordHeight(int recordIndex) const {
    const TcxGridTableOptionsView& options = view_.OptionsView();
    if (!options.CellAutoHeight) return defaultRowHeight_;
    const std::vector<uint8_t>& cells = CellLines(recordIndex);
    int lines = cells.empty() ? 1 : *std::max_element(cells.begin(), cells.end());
    if (options.CellTextMaxLineCount > 0) lines = std::min(lines, options.CellTextMaxLineCount);
    return defaultRowHeight_ + (lines - 1) * contentLineHeight_;
}

// Lays out the summaries of one footer: of a group, or of the whole view when group is null.
// Several summaries of a column are stacked from the top of bounds, so FooterLineCount must have
// reserved as many lines under the same multi-summary option.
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
        const int left = std::max(own.Left, bounds.Left);
        const int right = std::min(own.Right, bounds.Right);
        for (size_t k = 0; k < found.size(); ++k) {
            const TcxDataSummaryItem& item = *found[k];
            const int summaryIndex = items.IndexOf(item);
            const Variant& value = group != nullptr
                                       ? data.GroupSummaryValue(group->GroupIndex, summaryIndex)
                                       : data.FooterSummaryValue(summaryIndex);
            TcxGridSummaryCellViewInfo cell;
            cell.Column = &column;
            cell.SummaryIndex = summaryIndex;
            const int top = bounds.Top + kFooterPadding + static_cast<int>(k) * lineHeight;
            cell.Bounds = {left, top, right, top + lineHeight};
            cell.Text = item.FormattedText(value, true, &column.Properties());
            cell.AlignmentHorz = column.FooterAlignmentHorz();
            cell.Params = view_.FooterCellParams(&column);
            cells.push_back(std::move(cell));
            if (!multiSummaries) break;
        }
    }
    return cells;
}

// The result is the line count of the column with the most summaries, at least one so that a
// footer without summaries keeps its height. Without the matching multi-summary option it stays 1,
// as FooterCells then stops after a column's first summary.
int TcxGridTableViewInfo::FooterLineCount(bool group) const {
    const TcxGridDBDataController& data = view_.DataController();
    const TcxDataSummaryItems& items =
        group ? static_cast<const TcxDataSummaryItems&>(data.DefaultGroupSummaryItems())
              : data.FooterSummaryItems();
    const bool multi = group ? view_.OptionsView().GroupFooterMultiSummaries
                             : view_.OptionsView().FooterMultiSummaries;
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

// Returns the footers that belong under a row, stacked downward from top. LayoutRow uses them as
// they are, and BlockHeight calls with top 0 just for the heights, so both agree on the room a row
// needs.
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
    const auto addFooter = [&](const TcxGridRecord& group) {
        const TcxGridColumn* grouping = view_.GroupingColumn(group);
        // A group whose column turns group footers off takes no room here; the walk to its outer
        // groups goes on.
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
        // A deeper next row still belongs to this group, so neither it nor its outer groups end
        // here. If a record of level 2 is followed by a group row of level 1, the group of level 1
        // gets its footer and the one of level 0 does not.
        if (!lastOfView && nextLevel > group.Level) break;
        addFooter(group);
        parent = group.ParentIndex;
    }
    return footers;
}

// Gives one piece of text per column with group-row summaries, placed under that column's header,
// for layouts other than the standard one. Summaries of a column are joined with Separator, and
// empty texts leave no stray separator behind.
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
            if (piece.empty()) continue;
            text += text.empty() ? piece : items.Separator + piece;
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
        // Several summaries share one piece, so the style comes from the column's first group-row
        // summary. The list is not empty here, since a text was built from it.
        piece.Params = view_.GroupSummaryParams(
            record, *items.ItemsOf(header.Column->Index(), TcxSummaryPosition::spGroup).front());
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// Builds one row at the given top, in view coordinates, with its texts, styles and following group
// footers. It relies on placed headers and on the row heights Calculate set; the next row starts
// at BlockBottom, not at the bottom of Bounds.
TcxGridRowViewInfo TcxGridTableViewInfo::LayoutRow(const TcxGridRecord& record, int top) {
    TcxGridRowViewInfo row;
    row.Record = record;
    const int right = ScreenX(dataWidth_, TcxGridBandFixedKind::fkRight);
    const bool gridFocused = view_.Control().hasFocus();
    if (record.IsGroup()) {
        const int left = record.Level * levelIndent_;
        row.Bounds = {left, top, right, top + groupRowHeight_};
        const int buttonLeft = left + (levelIndent_ - kExpandButtonSize) / 2;
        const int buttonTop = top + (groupRowHeight_ - kExpandButtonSize) / 2;
        row.ExpandButtonBounds =
            RectOfSize(buttonLeft, buttonTop, kExpandButtonSize, kExpandButtonSize);
        row.Params = record.Focused ? view_.PaintContentParams(record, nullptr, gridFocused)
                                    : view_.GroupParams(record, record.Level);
        const bool aligned =
            view_.OptionsView().GroupSummaryLayout != TcxGridGroupSummaryLayout::gslStandard;
        row.Text = aligned ? view_.GroupRowCaptionText(record) : view_.GroupRowText(record);
        row.TextBounds = {left + levelIndent_, top, right, top + groupRowHeight_};
        if (aligned) {
            // The pieces follow the order of headers, so the caption ends where the first piece
            // starts. The maximum keeps its width from going negative when that column begins left
            // of the text.
            row.SummaryPieces = AlignedGroupSummaries(record, row.Bounds);
            if (!row.SummaryPieces.empty())
                row.TextBounds.Right =
                    std::max(row.TextBounds.Left, row.SummaryPieces.front().Bounds.Left);
        }
        row.TextCut = Metrics(row.Params.Font).horizontalAdvance(ToQString(row.Text)) >
                      row.TextBounds.Width() - 2 * kCellTextMargin;
    } else {
        const int height = RecordHeight(record.RecordIndex);
        row.Bounds = {indentWidth_, top, right, top + height};
        const TcxGridTableOptionsView& options = view_.OptionsView();
        const int maxLines = !options.CellAutoHeight ? 1 : options.CellTextMaxLineCount;
        const std::vector<uint8_t>& lines = CellLines(record.RecordIndex);
        for (size_t c = 0; c < headers_.size(); ++c) {
            const TcxGridColumnHeaderViewInfo& header = headers_[c];
            const TcxGridColumn& column = *header.Column;
            const TRect own = header.OwnBounds();
            // Rows of columns keep the header's proportions inside the record.
            const int blockTop = headerAreaTop_ + (bandHeadersVisible_ ? bandBlockHeight_ : 0);
            // A row of columns takes the same part of the record as of the header block: the
            // second of two rows of 20 in a block of 40 spans 30 to 60 in a record 60 high.
            // Neighbouring rows compute their shared edge alike, so no gap opens.
            const int cellTop = top + (own.Top - blockTop) * height / columnBlockHeight_;
            const int cellBottom = top + (own.Bottom - blockTop) * height / columnBlockHeight_;
            TcxGridCellViewInfo cell;
            cell.Column = &column;
            cell.Bounds = {own.Left, cellTop, own.Right, cellBottom};
            cell.Text = view_.DisplayText(record, column);
            cell.AlignmentHorz = column.ContentAlignment();
            cell.Params = view_.PaintContentParams(record, &column, gridFocused);
            cell.LineCount = maxLines > 0 ? std::min<int>(lines[c], maxLines) : lines[c];
            cell.TextCut = cell.LineCount < lines[c];
            row.Cells.push_back(std::move(cell));
        }
    }
    row.GroupFooters = GroupFootersAfter(record, row.Bounds.Bottom);
    row.BlockBottom =
        row.GroupFooters.empty() ? row.Bounds.Bottom : row.GroupFooters.back().Bounds.Bottom;
    return row;
}

void TcxGridTableViewInfo::PlaceRows(int topRecord) {
    rows_.clear();
    const int count = view_.RecordCount();
    int y = data_.Top;
    fullyVisibleRows_ = 0;
    // The last row may run past the bottom edge; it is laid out but not counted as fully visible.
    // A row counts together with its group footers.
    for (int index = topRecord; index < count && y < data_.Bottom; ++index) {
        TcxGridRowViewInfo row = LayoutRow(view_.Records(index), y);
        y = row.BlockBottom;
        if (y <= data_.Bottom) ++fullyVisibleRows_;
        rows_.push_back(std::move(row));
    }
    allRowsVisible_ = topRecord == 0 && fullyVisibleRows_ == count;
    // The top row of the last page: rows from the end upwards while they fit.
    int room = data_.Height();
    // Searching from the end keeps the last page full: with a height of 100 and 10 rows of 30,
    // three fit and the top is 7. The last row is accepted even when taller than the page, so the
    // result stays a valid index unless there are no rows.
    lastTopRecord_ = count;
    while (lastTopRecord_ > 0) {
        const int height = BlockHeight(lastTopRecord_ - 1);
        if (height > room && lastTopRecord_ < count) break;
        room -= height;
        --lastTopRecord_;
    }
}

// The height a row takes with its group footers, without laying out its cells. It must agree with
// the BlockBottom that LayoutRow gives, or the last page would start at the wrong row.
int TcxGridTableViewInfo::BlockHeight(int rowIndex) const {
    const TcxGridRecord record = view_.Records(rowIndex);
    int height = record.IsGroup() ? groupRowHeight_ : RecordHeight(record.RecordIndex);
    for (const TcxGridFooterViewInfo& footer : GroupFootersAfter(record, 0))
        height += footer.Bounds.Height();
    return height;
}

// --- footer, filter box, group-by box ---------------------------------------------------------

void TcxGridTableViewInfo::PlaceFooter() {
    footer_ = {};
    footerVisible_ = view_.OptionsView().Footer;
    if (!footerVisible_) return;
    const int height =
        FooterLineCount(false) * (contentLineHeight_ + 2 * kCellTextMargin) + 2 * kFooterPadding;
    // The footer stands on the filter box when there is one, so PlaceFilterBox has to run first.
    const int bottom = filterBox_.Bounds.IsEmpty() ? client_.Bottom : filterBox_.Bounds.Top;
    footer_.Bounds = {0, bottom - height, ScreenX(dataWidth_, TcxGridBandFixedKind::fkRight),
                      bottom};
    footer_.Params = view_.FooterParams();
    footer_.Cells = FooterCells(nullptr, footer_.Bounds, view_.OptionsView().FooterMultiSummaries);
}

void TcxGridTableViewInfo::PlaceFilterBox() {
    // Reset first, because empty bounds tell the later passes that no box is shown and its room is
    // free.
    filterBox_ = {};
    const TcxDataFilterCriteria& filter = view_.DataController().Filter();
    const TcxGridFilterBoxVisible mode = view_.OptionsView().FilterBox;
    if (mode == TcxGridFilterBoxVisible::fvNever ||
        (mode == TcxGridFilterBoxVisible::fvNonEmpty && filter.IsEmpty()))
        return;
    filterBox_.Font = view_.BackgroundParams().Font;
    const QFontMetrics& metrics = Metrics(filterBox_.Font);
    const int height = metrics.height() + 2 * kFilterBoxPadding + 2;
    const TRect box{0, client_.Bottom - height, client_.Right, client_.Bottom};
    filterBox_.Bounds = box;
    const int size = kFilterBoxButtonSize;
    const int top = box.Top + (box.Height() - size) / 2;
    filterBox_.CloseButton = RectOfSize(kFilterBoxPadding, top, size, size);
    filterBox_.Switch = filterBox_.CloseButton.Moved(size + kFilterBoxPadding, 0);
    const int customizeWidth =
        metrics.horizontalAdvance(UiText(scxGridFilterCustomizeButton)) + 2 * kCellTextMargin;
    filterBox_.CustomizeButton = {box.Right - kFilterBoxPadding - customizeWidth, box.Top,
                                  box.Right - kFilterBoxPadding, box.Bottom};
    filterBox_.TextBounds = {filterBox_.Switch.Right + 2 * kFilterBoxPadding, box.Top,
                             filterBox_.CustomizeButton.Left - kFilterBoxPadding, box.Bottom};
    filterBox_.Text =
        filter.IsEmpty()
            ? cxGetResourceString(scxGridFilterIsEmpty)
            : FilterText(filter, [this](int item) { return view_.Columns(item).Caption(); });
}

// --- the whole ---------------------------------------------------------------------------------

void TcxGridTableViewInfo::Calculate(int clientWidth, int clientHeight, int topRecord,
                                     int leftPos) {
    client_ = {0, 0, clientWidth, clientHeight};
    leftPos_ = leftPos;
    const TcxGridTableOptionsView& options = view_.OptionsView();
    const TcxGridDBDataController& data = view_.DataController();

    const TcxViewParams content = view_.ContentParams(TcxGridRecord{}, nullptr);
    contentLineHeight_ = Metrics(content.Font).height();
    defaultRowHeight_ = contentLineHeight_ + 2 * kCellTextMargin + 1;
    groupRowHeight_ =
        Metrics(view_.GroupParams(TcxGridRecord{}, 0).Font).height() + kGroupRowPadding + 1;
    // One level of indent is as wide as a group row is high, less its extra pixel, which leaves a
    // square for the expand button. Two grouped columns make indentWidth_ twice that.
    levelIndent_ = groupRowHeight_ - 1;
    indentWidth_ = static_cast<int>(data.GroupedItems().size()) * levelIndent_;

    // The group-by box: its caption, or a button per grouped column.
    groupByBox_ = {};
    groupByBoxItems_.clear();
    int top = 0;
    if (options.GroupByBox && view_.ColumnCount() > 0) {
        const TFont headerFont = view_.HeaderParams(view_.Columns(0)).Font;
        const int buttonHeight = Metrics(headerFont).height() + 2 * kHeaderTextMargin;
        groupByBox_ = {0, 0, clientWidth, buttonHeight + 2 * kGroupByBoxPadding};
        int x = kGroupByBoxPadding;
        for (const int item : data.GroupedItems()) {
            const TcxGridColumn& column = view_.Columns(item);
            const int width = Metrics(headerFont).horizontalAdvance(ToQString(column.Caption())) +
                              2 * kHeaderTextMargin + kSortMarkWidth;
            groupByBoxItems_.emplace_back(&column,
                                          RectOfSize(x, kGroupByBoxPadding, width, buttonHeight));
            x += width + kGroupByBoxItemSpacing;
        }
        top = groupByBox_.Bottom;
    }
    headerAreaTop_ = top;

    // The order matters: widths need the bands and their rows, wrapped captions need the widths,
    // and the places need both widths and heights.
    BuildBands();
    ComputeWidths(clientWidth - indentWidth_);
    ComputeHeaderHeights();
    PlaceHeaders();

    // The lines of cells depend on the column widths and the content fonts.
    std::string measuredFor;
    for (const TcxGridColumnHeaderViewInfo& header : headers_) {
        measuredFor += std::to_string(header.OwnBounds().Width()) + ":" +
                       FontKey(view_.ContentParams(TcxGridRecord{}, header.Column).Font) + ";";
    }
    // The signature lists the width and font of the laid-out columns, so sizing a column or
    // changing its font clears the counts. This must happen before PlaceRows, which reads them for
    // row heights.
    if (measuredFor != measuredFor_) {
        cellLines_.clear();
        measuredFor_ = std::move(measuredFor);
    }

    PlaceFilterBox();
    PlaceFooter();
    const int dataTop = headerAreaTop_ + (bandHeadersVisible_ ? bandBlockHeight_ : 0) +
                        (headerVisible_ ? columnBlockHeight_ : 0);
    // Rows end at the footer if it is shown, else at the filter box, else at the client edge; the
    // footer already stands above the filter box.
    const int dataBottom = footerVisible_                ? footer_.Bounds.Top
                           : filterBox_.Bounds.IsEmpty() ? client_.Bottom
                                                         : filterBox_.Bounds.Top;
    // A view too low for its headers and footers gets an empty data area instead of one with
    // negative height, and PlaceRows then places no row.
    data_ = {0, dataTop, clientWidth, std::max(dataTop, dataBottom)};
    PlaceRows(topRecord);
    emptyTextBounds_ = {};
    emptyText_.clear();
    if (view_.RecordCount() == 0) {
        const int height = Metrics(view_.BackgroundParams().Font).height() + 2 * kCellTextMargin;
        emptyTextBounds_ = {0, data_.Top + kCellTextMargin, std::min(data_.Right, dataWidth_),
                            data_.Top + kCellTextMargin + height};
        emptyText_ = cxGetResourceString(scxGridNoDataText);
    }
}

// --- lookups and hit tests --------------------------------------------------------------------

const TcxGridColumnHeaderViewInfo* TcxGridTableViewInfo::ColumnHeaderOf(
    const TcxGridColumn& column) const {
    // Gives null for a column that was not laid out, such as a hidden one; the pointer is good
    // until the next Calculate rebuilds headers_.
    for (const TcxGridColumnHeaderViewInfo& header : headers_) {
        if (header.Column == &column) return &header;
    }
    return nullptr;
}

const TcxGridBandViewInfo* TcxGridTableViewInfo::BandOf(const TcxGridBand& band) const {
    for (const TcxGridBandViewInfo& info : bands_) {
        if (info.Band == &band) return &info;
    }
    return nullptr;
}

namespace {

// How near a column's right edge the pointer takes it for sizing.
constexpr int kEdgeTolerance = 3;

}  // namespace

// Tests the parts in a fixed order and returns at the first one that holds the point, so the boxes
// at the edges win over rows, which may be laid out past the data area's bottom. A point that
// meets nothing gives a hit with its initial values.
TcxGridHitTest TcxGridTableViewInfo::HitTest(int x, int y) const {
    TcxGridHitTest hit;
    if (filterBox_.Bounds.Contains(x, y)) {
        hit.Bounds = filterBox_.Bounds;
        hit.Kind = filterBox_.CloseButton.Contains(x, y)       ? TcxGridHitKind::FilterBoxClose
                   : filterBox_.Switch.Contains(x, y)          ? TcxGridHitKind::FilterBoxSwitch
                   : filterBox_.CustomizeButton.Contains(x, y) ? TcxGridHitKind::FilterBoxCustomize
                                                               : TcxGridHitKind::FilterBoxText;
        return hit;
    }
    if (footerVisible_ && footer_.Bounds.Contains(x, y)) {
        hit.Kind = TcxGridHitKind::Footer;
        hit.Bounds = footer_.Bounds;
        for (const TcxGridColumnHeaderViewInfo& header : headers_) {
            if (x >= header.OwnBounds().Left && x < header.OwnBounds().Right)
                hit.Column = header.Column;
        }
        return hit;
    }
    if (!groupByBox_.IsEmpty() && groupByBox_.Contains(x, y)) {
        hit.Kind = TcxGridHitKind::GroupByBox;
        hit.Bounds = groupByBox_;
        for (const auto& [column, bounds] : groupByBoxItems_) {
            if (bounds.Contains(x, y)) {
                hit.Kind = TcxGridHitKind::GroupByBoxItem;
                hit.Column = column;
                hit.Bounds = bounds;
            }
        }
        return hit;
    }
    if (bandHeadersVisible_) {
        for (const TcxGridBandViewInfo& band : bands_) {
            if (band.Header.Bounds.Contains(x, y)) {
                hit.Kind = TcxGridHitKind::BandHeader;
                hit.Band = band.Band;
                hit.Bounds = band.Header.Bounds;
                return hit;
            }
        }
    }
    if (headerVisible_) {
        // Edges are tried across the headers before their insides, because the tolerance reaches
        // into the neighbour: for a right edge at 100, x from 97 to 103 sizes that column, though
        // 102 lies in the next one.
        for (const TcxGridColumnHeaderViewInfo& header : headers_) {
            const TRect& bounds = header.Bounds;
            const bool nearEdge = y >= bounds.Top && y < bounds.Bottom &&
                                  std::abs(x - bounds.Right) <= kEdgeTolerance;
            if (nearEdge && header.Column->Options().HorzSizing &&
                (header.Band == nullptr || header.Band->Options().Sizing)) {
                hit.Kind = TcxGridHitKind::ColumnHeaderEdge;
                hit.Column = header.Column;
                hit.Bounds = bounds;
                return hit;
            }
        }
        for (const TcxGridColumnHeaderViewInfo& header : headers_) {
            if (!header.Bounds.Contains(x, y)) continue;
            hit.Column = header.Column;
            hit.Bounds = header.Bounds;
            hit.Kind =
                header.Column->Options().Filtering && x >= header.Bounds.Right - kFilterButtonWidth
                    ? TcxGridHitKind::FilterButton
                    : TcxGridHitKind::ColumnHeader;
            return hit;
        }
    }
    for (const TcxGridRowViewInfo& row : rows_) {
        // The indent left of a row counts as the row too, from x 0 on, so a point beside a record
        // still finds it.
        if (row.Bounds.Contains(x, y) ||
            (y >= row.Bounds.Top && y < row.Bounds.Bottom && x < row.Bounds.Left && x >= 0)) {
            hit.RecordIndex = row.Record.Index;
            hit.Bounds = row.Bounds;
            hit.Kind = row.Record.IsGroup() && row.ExpandButtonBounds.Contains(x, y)
                           ? TcxGridHitKind::ExpandButton
                           : TcxGridHitKind::Row;
            for (const TcxGridCellViewInfo& cell : row.Cells) {
                if (cell.Bounds.Contains(x, y)) hit.Column = cell.Column;
            }
            return hit;
        }
        for (const TcxGridFooterViewInfo& footer : row.GroupFooters) {
            if (!footer.Bounds.Contains(x, y)) continue;
            hit.Kind = TcxGridHitKind::GroupFooter;
            hit.GroupIndex = footer.GroupIndex;
            hit.Bounds = footer.Bounds;
            for (const TcxGridSummaryCellViewInfo& cell : footer.Cells) {
                if (cell.Bounds.Contains(x, y)) hit.Column = cell.Column;
            }
            // Between summaries the column is taken from the headers by x alone, so a spot without
            // a summary still names its column.
            if (hit.Column == nullptr) {
                for (const TcxGridColumnHeaderViewInfo& header : headers_) {
                    if (x >= header.OwnBounds().Left && x < header.OwnBounds().Right)
                        hit.Column = header.Column;
                }
            }
            return hit;
        }
    }
    return hit;
}

}  // namespace kord
