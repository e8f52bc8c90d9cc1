/*
 * Turns the visible bands and columns of the view into a flat list of band layouts, gives them
 * widths and heights, and builds the band and column header cells with their screen bounds. The
 * steps share layouts_ and build on each other: the band tree comes first, then the widths, which
 * both the fixing of the leading band and the header heights read. Placing comes last, settles the
 * scroll position and fills bands_ and headers_. Parents stand before their children in the list,
 * and several passes depend on that order.
 */
#include <algorithm>
#include <map>
#include <numeric>

#include "platform/ui/grid/view/banded_table_view.h"
#include "platform/ui/grid/view/view_info.h"

// The bands, the widths of columns and the header cells of the layout.
namespace kord {
namespace {

// A column outside a band needs only its own option. Inside one, both the column and the band have
// to allow sizing, so a rigid band freezes its columns.
bool IsFlexible(const TcxGridColumn& column, const TcxGridBand* band) {
    return column.Options().HorzSizing && (band == nullptr || band->Options().Sizing);
}

}  // namespace

// --- bands and widths -------------------------------------------------------------------------

void TcxGridTableViewInfo::BuildBands() {
    // The list is rebuilt from nothing, which also drops the fixed kind that
    // FixLeadingBandWhenScrolling writes into it. Widths, positions and row heights have to be
    // worked out again after this call.
    layouts_.clear();
    const auto* banded = dynamic_cast<const TcxGridBandedTableView*>(&view_);
    // A view without bands becomes one layout with a null band and a single row of columns, so the
    // later passes run over the same structure in both cases.
    if (banded == nullptr) {
        BandLayout single;
        single.rows.push_back(view_.VisibleColumns());
        layouts_.push_back(std::move(single));
        return;
    }
    const std::vector<TcxGridBand*> bands = banded->VisibleBands();
    // Searches just the layouts made so far and gives -1 for a band not among them. A band listed
    // before its parent would therefore be laid out as a root.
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
        // Descendants take the fixed kind of their root, so a whole band tree scrolls or stands
        // still together. A kind set on a child band itself has no effect here.
        layout.fixedKind = layout.parent >= 0
                               ? layouts_[static_cast<size_t>(layout.parent)].fixedKind
                               : band->FixedKind();
        // Taken before the push below, so it is the place this layout is about to get. Links are
        // kept as indices because the vector may move its elements when it grows, which would
        // break pointers.
        const int index = static_cast<int>(layouts_.size());
        if (layout.parent >= 0)
            layouts_[static_cast<size_t>(layout.parent)].children.push_back(index);
        layouts_.push_back(std::move(layout));
    }
    // The inner map sorts by row index, so gaps close up: columns at row indices 0 and 2 end up in
    // rows 0 and 1 of the layout. Within a row they keep the order of VisibleColumns.
    std::map<const TcxGridBand*, std::map<int, std::vector<TcxGridColumn*>>> rowsOfBand;
    for (TcxGridColumn* column : view_.VisibleColumns()) {
        const TcxGridBand* band = banded->BandOf(*column);
        // A column without a band is left out of the layout and gets no header and, since cells
        // follow the headers, no cells.
        if (band == nullptr) continue;
        const auto& position = static_cast<const TcxGridBandedColumn&>(*column).Position();
        rowsOfBand[band][position.RowIndex].push_back(column);
    }
    for (BandLayout& layout : layouts_) {
        // Leaves are known only now that the bands have been linked. Columns assigned to a band
        // with children are passed over; such a band takes its width from its children alone.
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
    // With target 300, bases 0, weights 100, 100 and 200 and minimums 20, 20 and 180, the first
    // pass offers 75, 75 and 150. The third part is held at 180 and drops out, and the remaining
    // 120 gives the others 60 each.
    std::vector<Share*> sharing;
    int room = target;
    for (Share& share : shares) {
        // Final for parts without a weight; the others are set again below. The room turns
        // negative when the bases exceed the target, and the weighted parts then shrink below
        // their bases as far as their minimums let them.
        share.result = std::max(share.base, share.minimum);
        room -= share.base;
        if (share.weight > 0) sharing.push_back(&share);
    }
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
                // The base was already taken from the room above, so only its difference to the
                // minimum is still to be settled.
                room -= share.minimum - share.base;
                sharing.erase(it);
                clamped = true;
                // The erase invalidates the iterator, and the room and the sum of weights have
                // changed too, so the pass starts over. Each restart removes one part, which
                // bounds the loop.
                break;
            }
        }
    }
    // Without a weighted part nobody takes up the difference, so the results may not add up to the
    // target. ComputeWidths makes up a shortfall within a row itself.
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
    // Integer division drops fractions: 100 over three equal weights gives 33 each, and the last
    // part takes the missing 1.
    sharing.back()->result += room - given;
}

}  // namespace

// Leaf bands get their widths first, then each row of columns is fitted into its band, and parent
// bands add up their children last. The available width counts only under ColumnAutoWidth;
// otherwise bands keep their natural width.
void TcxGridTableViewInfo::ComputeWidths(int available) {
    // Each leaf band is as wide as its widest row of columns; automatic width then shares the
    // view's width out among the bands by what their sizable columns may give or take.
    std::vector<BandLayout*> leaves;
    std::vector<Share> bandShares;
    for (BandLayout& layout : layouts_) {
        if (!layout.IsLeaf()) continue;
        Share band;
        if (layout.rows.empty()) {
            const int width = layout.band != nullptr ? std::max(layout.band->Width(), 0) : 0;
            const bool sizable = layout.band != nullptr && layout.band->Options().Sizing;
            // A band without columns stands for itself. A sizable one brings its width as weight
            // with no minimum and may shrink to nothing; a rigid one has it as both base and
            // minimum.
            band = {sizable ? 0 : width, sizable ? width : 0, sizable ? 0 : width, 0};
        }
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
            // The widest row decides how much of the band is fixed and how much can give, while
            // the minimum is the largest of all rows. A row with 100 fixed and 50 sizable next to
            // a row with 120 sizable gives base 100 and weight 50.
            if (sum > natural) {
                natural = sum;
                band.base = fixed;
                band.weight = sum - fixed;
            }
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
                // Sizable columns enter with base 0 and their width as weight, so they keep their
                // proportions: widths 50 and 150 in a band of 400 become 100 and 300, minimums
                // permitting.
                if (IsFlexible(*column, layout.band))
                    columns.push_back({0, column->Width(), column->MinWidth(), 0});
                else
                    columns.push_back({column->Width(), 0, column->Width(), 0});
            }
            Distribute(columns, layout.width);
            int used = 0;
            for (const Share& column : columns) used += column.result;
            if (!columns.empty() && used < layout.width)
                columns.back().result += layout.width - used;
            // The widths of all rows go into one flat list, row after row. ComputeHeaderHeights
            // and PlaceHeaders read it back with a running index and must walk the rows in this
            // same order.
            for (const Share& column : columns) layout.columnWidths.push_back(column.result);
        }
    }
    // Parent bands are as wide as their children, deepest first.
    for (auto it = layouts_.rbegin(); it != layouts_.rend(); ++it) {
        if (it->IsLeaf()) continue;
        // Walking backwards works because BuildBands puts a parent before its children: a child's
        // width is final by the time its parent adds it up.
        it->width = 0;
        for (const int child : it->children)
            it->width += layouts_[static_cast<size_t>(child)].width;
    }
}

// Pins the first root band to the left once the bands together are wider than the room. It needs
// the widths from ComputeWidths and has to run before PlaceHeaders, which reads the changed fixed
// kinds.
void TcxGridTableViewInfo::FixLeadingBandWhenScrolling(int available) {
    scrollFixSeparatorWidth_ = 0;
    const auto first = std::find_if(layouts_.begin(), layouts_.end(),
                                    [](const BandLayout& layout) { return layout.parent < 0; });
    if (first == layouts_.end() || first->band == nullptr ||
        !first->band->Options().FixedWhenScrolling ||
        first->fixedKind != TcxGridBandFixedKind::fkNone)
        return;
    int width = 0;
    for (const BandLayout& layout : layouts_) {
        if (layout.parent < 0) width += layout.width;
    }
    // Root widths alone are summed, since they already contain those of their descendants. If
    // everything fits, the band keeps its kind.
    if (width <= available) return;
    const bool othersFixedLeft =
        std::any_of(layouts_.begin(), layouts_.end(), [](const BandLayout& layout) {
            return layout.parent < 0 && layout.fixedKind == TcxGridBandFixedKind::fkLeft;
        });
    // Pinning brings in a separator that was not there before, unless another root band is already
    // fixed left: PlaceHeaders leaves room for one separator after the last of them, however many
    // there are.
    if (!othersFixedLeft) scrollFixSeparatorWidth_ = view_.OptionsView().FixedBandSeparatorWidth;
    // The band and its descendants, which follow it in layout order before the next root band.
    const int firstIndex = static_cast<int>(first - layouts_.begin());
    for (BandLayout& layout : layouts_) {
        int root = static_cast<int>(&layout - layouts_.data());
        // Climbs to the root so that descendants change together with it. Otherwise ScreenX would
        // scroll them away from under their parent's header.
        while (layouts_[static_cast<size_t>(root)].parent >= 0)
            root = layouts_[static_cast<size_t>(root)].parent;
        if (root == firstIndex) layout.fixedKind = TcxGridBandFixedKind::fkLeft;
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
    // One height per band level. Without bands maxDepth stays -1, the list is empty and the band
    // block gets height 0.
    bandRowHeights_.assign(static_cast<size_t>(maxDepth + 1), 0);
    for (const BandLayout& layout : layouts_) {
        if (layout.band == nullptr) continue;
        // Only a banded view yields layouts with a band, so the pointer from the cast is not null
        // here.
        const TcxViewParams params = banded->BandHeaderParams(*layout.band);
        const int lines = autoHeight ? LineCount(params.Font, layout.band->Caption(),
                                                 layout.width - 2 * kHeaderTextMargin)
                                     : 1;
        const int height = lines * Metrics(params.Font).height() + 2 * kHeaderTextMargin;
        // A leaf above the deepest level spans the levels below it: only the deepest rows grow.
        const auto depth = static_cast<size_t>(layout.IsLeaf() ? maxDepth : layout.depth);
        // Take a root A holding B and C beside a childless root D: A sizes level 0, B and C size
        // level 1, and D sizes neither. PlaceHeaders lets the header of D cover both levels.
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
                // The sort mark takes room from the caption, so under automatic height sorting a
                // column can wrap its caption onto another line and raise the whole row.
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
        columnBlockHeight_ =
            std::max(columnBlockHeight_,
                     std::accumulate(layout.rowHeights.begin(), layout.rowHeights.end(), 0));
    }
    if (columnBlockHeight_ == 0)
        columnBlockHeight_ =
            Metrics(view_.HeaderParams(view_.Columns(0)).Font).height() + 2 * kHeaderTextMargin;
}

// Maps a content x to the client area. Right-fixed parts move in by the hidden part of the
// scrolling width: with 1000 scrollable and 600 visible, content x 1200 lands on 800. The scroll
// widths and leftPos_ have to be settled before the first call.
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
        if (layout.parent >= 0) continue;
        // One separator serves the whole right group. The loop follows the list and does not sort,
        // so left, scrolling and right bands have to stand in that order already.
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
    fixedRightWidth_ = rightWidth;
    // The scrolling bands get what the fixed parts leave, at most their full width and at least 0.
    // A client width of 800 with 150 fixed left and 100 fixed right shows 550 of them.
    visibleScrollWidth_ =
        std::max(0, std::min(scrollableWidth_, client_.Width() - fixedLeftWidth_ - rightWidth));
    // A scroll position kept from a wider layout is pulled back here, before ScreenX uses it for
    // the bounds below.
    leftPos_ = std::clamp(leftPos_, 0, scrollableWidth_ - visibleScrollWidth_);
    // So far only root bands have a left edge. One forward pass is enough for the rest, because a
    // parent's own edge is set before the loop reaches its children.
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
            // A leaf's header reaches down to the column headers across the deeper band levels; a
            // parent's covers its own level only.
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
            // The last row takes the height that is left, so bands with fewer or lower rows end on
            // the same line: in a block of 60, two rows of 20 become 20 and 40.
            const int height = lastRow ? blockBottom - y : layout.rowHeights[r];
            int columnX = layout.left;
            for (size_t c = 0; c < layout.rows[r].size(); ++c) {
                TcxGridColumn* column = layout.rows[r][c];
                const int width = layout.columnWidths[widthIndex++];
                column->currentWidth_ = width;
                TcxGridColumnHeaderViewInfo header;
                header.Column = column;
                header.Band = layout.band;
                header.FixedKind = layout.fixedKind;
                header.RowIndex = static_cast<int>(r);
                const int screenLeft = ScreenX(columnX, layout.fixedKind);
                header.AdditionalWidthAtLeft = coversIndent && c == 0 ? indentWidth_ : 0;
                header.Bounds = {screenLeft - header.AdditionalWidthAtLeft, y, screenLeft + width,
                                 y + height};
                header.Text = column->Caption();
                header.AlignmentHorz = column->HeaderAlignmentHorz();
                header.Params = view_.HeaderParams(*column);
                // Entries are made even while headers are hidden, since rows and footers take
                // their columns and x positions from headers_.
                header.Visible = headerVisible_;
                headers_.push_back(std::move(header));
                columnX += width;
            }
            y += height;
        }
    }
}

}  // namespace kord
