/*
 * Works out what releasing a dragged column would do, and carries it out. FindDropTarget turns the
 * drag's source and the pointer's place into a target holding the action, the position and the
 * marker to draw; it changes nothing in the view, so it can be asked on every pointer move.
 * ApplyDrop later turns such a target into one call on the view. A target returned without a kind
 * being set means the drop is refused.
 */
#include "platform/ui/grid/widget/grid_drag.h"

#include <algorithm>
#include <vector>

#include "platform/ui/grid/view/banded_table_view.h"
#include "platform/ui/grid/view/view_info.h"

namespace kord {
namespace {

constexpr int kMarkerWidth = 3;

// Centres the marker on x and keeps its full width although 3 / 2 rounds down: x = 100 gives 99 to
// 102.
TRect MarkerAt(int x, int top, int bottom) {
    return {x - kMarkerWidth / 2, top, x - kMarkerWidth / 2 + kMarkerWidth, bottom};
}

// Into the group-by box: the place among the grouping buttons left of which the pointer is.
TcxGridDropTarget GroupByBoxTarget(const TcxGridTableViewInfo& info, const TcxGridColumn& dragged,
                                   int x) {
    TcxGridDropTarget target;
    if (!dragged.Options().Grouping) return target;
    const auto& items = info.GroupByBoxItems();
    const TRect box = info.GroupByBoxBounds();
    // Counts the buttons whose middle lies left of the pointer. With buttons at 10 to 50 and 60 to
    // 100, x = 70 passes the middle at 30 but not the one at 80, so the index is 1.
    int index = 0;
    while (index < static_cast<int>(items.size()) &&
           x > items[static_cast<size_t>(index)].second.Left +
                   items[static_cast<size_t>(index)].second.Width() / 2)
        ++index;
    int markerX = box.Left + TcxGridTableViewInfo::kHeaderTextMargin;
    int top = box.Top + 2, bottom = box.Bottom - 2;
    if (!items.empty()) {
        const TRect near = index < static_cast<int>(items.size())
                               ? items[static_cast<size_t>(index)].second
                               : items.back().second;
        // The marker stands just in front of the button at the index, or just behind the last one
        // when the index is past the end.
        markerX = index < static_cast<int>(items.size()) ? near.Left - 3 : near.Right + 3;
        top = near.Top;
        bottom = near.Bottom;
    }
    // A grouping button taken out of its own place leaves a gap that the indexes close up.
    const int current = dragged.GroupIndex();
    target.Kind = TcxGridDropKind::Group;
    // Dragging the first of three buttons behind the last gives index 3, which becomes 2 once its
    // own place is gone. Dropping a button on its own right half gives current + 1 and so leaves
    // it where it was.
    target.GroupIndex = current >= 0 && index > current ? index - 1 : index;
    target.Marker = MarkerAt(markerX, top, bottom);
    return target;
}

// The headers a column may come back among: those of its own band, or all in a plain view.
std::vector<const TcxGridColumnHeaderViewInfo*> HeadersOfItsBand(const TcxGridTableView& view,
                                                                 const TcxGridColumn& column) {
    const auto* banded = dynamic_cast<const TcxGridBandedTableView*>(&view);
    const TcxGridBand* band = banded != nullptr ? banded->BandOf(column) : nullptr;
    std::vector<const TcxGridColumnHeaderViewInfo*> headers;
    // The pointers refer to headers in the view's layout, so they are for use at once and must not
    // be kept across a new layout.
    for (const TcxGridColumnHeaderViewInfo& header : view.ViewInfo().ColumnHeaders()) {
        if (banded == nullptr || header.Band == band) headers.push_back(&header);
    }
    return headers;
}

// Onto the header row: in front of the header whose left half the pointer is over, or after
// it. Only the column's own band takes it, since columns do not move between bands.
TcxGridDropTarget HeaderRowTarget(const TcxGridTableView& view, const TcxGridColumn& dragged, int x,
                                  int y) {
    TcxGridDropTarget target;
    const auto* banded = dynamic_cast<const TcxGridBandedTableView*>(&view);
    // A column of a banded view that belongs to no band has no row to return to.
    if (banded != nullptr && banded->BandOf(dragged) == nullptr) return target;
    const std::vector<const TcxGridColumnHeaderViewInfo*> headers = HeadersOfItsBand(view, dragged);
    // With none of the band's columns shown there are no bounds to test the pointer against, so
    // the drop is refused.
    if (headers.empty()) return target;
    const TcxGridTableViewInfo& info = view.ViewInfo();
    int top = headers.front()->Bounds.Top, bottom = headers.front()->Bounds.Bottom;
    int left = headers.front()->Bounds.Left, right = headers.front()->Bounds.Right;
    // The area is the union of the headers' bounds, because in a banded view they can lie in
    // several rows.
    for (const TcxGridColumnHeaderViewInfo* header : headers) {
        top = std::min(top, header->Bounds.Top);
        bottom = std::max(bottom, header->Bounds.Bottom);
        left = std::min(left, header->Bounds.Left);
        right = std::max(right, header->Bounds.Right);
    }
    // The band's own header counts as part of its row: a drop there goes to the end.
    if (banded != nullptr && info.BandHeadersVisible()) {
        // BandOf(dragged) can be dereferenced here, since a column without a band has already
        // returned above.
        if (const TcxGridBandViewInfo* band = info.BandOf(*banded->BandOf(dragged)))
            top = std::min(top, band->Header.Bounds.Top);
    }
    if (x < left || x >= right || y < top || y >= bottom) return target;
    target.Kind = TcxGridDropKind::ShowColumn;
    const TcxGridColumnHeaderViewInfo* last = headers.back();
    target.Marker = MarkerAt(last->Bounds.Right, last->Bounds.Top, last->Bounds.Bottom);
    for (size_t i = 0; i < headers.size(); ++i) {
        const TRect& bounds = headers[i]->Bounds;
        // Takes the first header that ends right of the pointer. With headers at 0 to 100 and 100
        // to 200, x = 30 drops before the first, x = 70 before the second with the marker at 100,
        // and x = 170 behind the last: Before is null and the marker stands at 200.
        if (x >= bounds.Right) continue;
        const bool inFront = x < bounds.Left + bounds.Width() / 2;
        const TcxGridColumnHeaderViewInfo* before =
            inFront ? headers[i] : (i + 1 < headers.size() ? headers[i + 1] : nullptr);
        target.Before = before != nullptr ? before->Column : nullptr;
        const TRect& edge = before != nullptr ? before->Bounds : bounds;
        target.Marker = MarkerAt(before != nullptr ? edge.Left : edge.Right, edge.Top, edge.Bottom);
        break;
    }
    return target;
}

}  // namespace

TcxGridDropTarget FindDropTarget(const TcxGridTableView& view, const TcxGridColumn& dragged,
                                 TcxGridDragSource source, int x, int y) {
    const TcxGridTableViewInfo& info = view.ViewInfo();
    const TRect box = info.GroupByBoxBounds();
    // A hidden group-by box has empty bounds and is never under the pointer.
    const bool overBox = !box.IsEmpty() && box.Contains(x, y);
    switch (source) {
        case TcxGridDragSource::Header:
            // A header drag gets a target only over the box; elsewhere this function offers none.
            return overBox ? GroupByBoxTarget(info, dragged, x) : TcxGridDropTarget{};
        case TcxGridDragSource::GroupByBox:
            if (overBox) return GroupByBoxTarget(info, dragged, x);
            // A grouping button released anywhere outside the box ungroups its column. No marker
            // goes with it, as there is no place to point at.
            return {TcxGridDropKind::Ungroup, -1, nullptr, {}};
        case TcxGridDragSource::FieldChooser:
            return HeaderRowTarget(view, dragged, x, y);
    }
    return {};
}

bool ApplyDrop(TcxGridTableView& view, TcxGridColumn& dragged, const TcxGridDropTarget& target) {
    switch (target.Kind) {
        case TcxGridDropKind::Group:
            view.GroupByColumn(dragged, target.GroupIndex);
            return true;
        case TcxGridDropKind::Ungroup:
            // The same call groups and ungroups; an index of -1 takes the column out of the
            // grouping.
            view.GroupByColumn(dragged, -1);
            return true;
        case TcxGridDropKind::ShowColumn:
            view.RestoreColumn(dragged, target.Before);
            return true;
        case TcxGridDropKind::None:
            break;
    }
    // False tells the caller that the view was not touched.
    return false;
}

}  // namespace kord
