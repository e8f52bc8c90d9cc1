/*
 * Arranges the bands of a grid view as a tree and places the columns in them. Bands stand in one
 * flat list and name their parent by index, so the tree is worked out from the indexes at each
 * call and not stored. ChildBands sorts one set of siblings, VisibleBands walks down the levels
 * with it, and BandOf climbs from a column's band to its root. The casts to banded columns rely on
 * NewColumn, which makes this view's columns of that type.
 */
#include "platform/ui/grid/view/banded_table_view.h"

#include <algorithm>

#include "platform/ui/grid/view/view_info.h"

namespace kord {

TcxGridBandedTableView::TcxGridBandedTableView(TcxGrid& grid) : TcxGridTableView(grid) {}

TcxGridBandedTableView::~TcxGridBandedTableView() = default;

TcxGridBand& TcxGridBandedTableView::CreateBand() {
    // The count is read before the band is added, so the first band gets 0 and a band's index is
    // its place in bands_, which the parent and column lookups rely on.
    bands_.push_back(std::make_unique<TcxGridBand>(*this, BandCount()));
    LayoutChanged();
    return *bands_.back();
}

std::unique_ptr<TcxGridColumn> TcxGridBandedTableView::NewColumn(int index) {
    return std::make_unique<TcxGridBandedColumn>(*this, index);
}

std::unique_ptr<TcxGridColumn> TcxGridDBBandedTableView::NewColumn(int index) {
    return std::make_unique<TcxGridDBBandedColumn>(*this, index);
}

std::unique_ptr<TcxGridTableViewInfo> TcxGridBandedTableView::NewViewInfo() const {
    return std::make_unique<TcxGridTableViewInfo>(*this);
}

namespace {

int FixedOrder(TcxGridBandFixedKind kind) {
    switch (kind) {
        case TcxGridBandFixedKind::fkLeft:
            return 0;
        case TcxGridBandFixedKind::fkNone:
            return 1;
        case TcxGridBandFixedKind::fkRight:
            return 2;
    }
    return 1;
}

// Siblings by their place; a band without a place after those with one, in creation order.
bool SiblingBefore(const TcxGridBand* a, const TcxGridBand* b) {
    const auto place = [](const TcxGridBand* band) {
        // Siblings with places 0, 2 and -1 come in that order, as the -1 counts as 1 << 30.
        return band->ColIndex() < 0 ? 1 << 30 : band->ColIndex();
    };
    if (place(a) != place(b)) return place(a) < place(b);
    return a->Index() < b->Index();
}

}  // namespace

std::vector<TcxGridBand*> TcxGridBandedTableView::ChildBands(const TcxGridBand* parent) const {
    std::vector<TcxGridBand*> children;
    const int parentIndex = parent != nullptr ? parent->Index() : -1;
    for (const auto& band : bands_) {
        // A parent index outside the list counts as -1: with 3 bands, one that names parent 7 is
        // treated as a root.
        const int bandParent = band->ParentBandIndex() >= 0 && band->ParentBandIndex() < BandCount()
                                   ? band->ParentBandIndex()
                                   : -1;
        // The last test keeps a band that names itself as parent from being its own child.
        if (band->Visible() && bandParent == parentIndex && band.get() != parent)
            children.push_back(band.get());
    }
    std::stable_sort(children.begin(), children.end(), SiblingBefore);
    if (parent == nullptr) {
        // Stable, so bands of one fixed kind keep the order of the first sort. Nested bands are
        // not split by kind and stay among their siblings.
        std::stable_sort(children.begin(), children.end(),
                         [](const TcxGridBand* a, const TcxGridBand* b) {
                             return FixedOrder(a->FixedKind()) < FixedOrder(b->FixedKind());
                         });
    }
    return children;
}

std::vector<TcxGridBand*> TcxGridBandedTableView::VisibleBands() const {
    std::vector<TcxGridBand*> ordered;
    // Breadth by level keeps a parent before its children; siblings stay in their order.
    std::vector<TcxGridBand*> level = ChildBands(nullptr);
    // Ends even when parents form a loop: each band has one parent, so a loop is never reached
    // from a root. Children of a hidden band are not reached either.
    while (!level.empty()) {
        std::vector<TcxGridBand*> next;
        for (TcxGridBand* band : level) {
            ordered.push_back(band);
            const std::vector<TcxGridBand*> children = ChildBands(band);
            next.insert(next.end(), children.begin(), children.end());
        }
        level = std::move(next);
    }
    return ordered;
}

TcxGridBand* TcxGridBandedTableView::BandOf(const TcxGridColumn& column) const {
    const int index = static_cast<const TcxGridBandedColumn&>(column).Position().BandIndex;
    if (index < 0 || index >= BandCount()) return nullptr;
    TcxGridBand* band = bands_[static_cast<size_t>(index)].get();
    // Hidden with a hidden band or ancestor; a parent chain that loops shows nothing.
    const TcxGridBand* b = band;
    // With 3 bands a chain without a loop is done after at most 3 steps, so a band still in hand
    // after the fourth proves a loop.
    for (int steps = 0; b != nullptr && steps <= BandCount(); ++steps) {
        if (!b->Visible()) return nullptr;
        const int parent = b->ParentBandIndex();
        b = parent >= 0 && parent < BandCount() ? bands_[static_cast<size_t>(parent)].get()
                                                : nullptr;
    }
    return b == nullptr ? band : nullptr;
}

bool TcxGridBandedTableView::ColumnBefore(const TcxGridColumn& a, const TcxGridColumn& b) const {
    const auto& pa = static_cast<const TcxGridBandedColumn&>(a).Position();
    const auto& pb = static_cast<const TcxGridBandedColumn&>(b).Position();
    // Bands compare by index here, not by display order. The creation index settles ties, such as
    // columns left at the default position.
    if (pa.BandIndex != pb.BandIndex) return pa.BandIndex < pb.BandIndex;
    if (pa.RowIndex != pb.RowIndex) return pa.RowIndex < pb.RowIndex;
    if (pa.ColIndex != pb.ColIndex) return pa.ColIndex < pb.ColIndex;
    return a.Index() < b.Index();
}

void TcxGridBandedTableView::RestoreColumn(TcxGridColumn& column, const TcxGridColumn* before) {
    auto& restored = static_cast<TcxGridBandedColumn&>(column);
    const auto* inFront = static_cast<const TcxGridBandedColumn*>(before);
    const int band = restored.Position().BandIndex;
    if (inFront == nullptr || inFront == &restored || inFront->Position().BandIndex != band) {
        restored.SetVisible(true);
        return;
    }
    std::vector<TcxGridBandedColumn*> order;
    // Hidden columns are numbered too, so they keep their place among the others for when they are
    // shown again.
    for (int i = 0; i < ColumnCount(); ++i) {
        TcxGridBandedColumn& other = Columns(i);
        if (&other != &restored && other.Position().BandIndex == band) order.push_back(&other);
    }
    std::stable_sort(
        order.begin(), order.end(),
        [this](const TcxGridColumn* a, const TcxGridColumn* b) { return ColumnBefore(*a, *b); });
    order.insert(std::find(order.begin(), order.end(), inFront), &restored);
    const int row = inFront->Position().RowIndex;
    // With A, B, C in the band and R restored in front of B, the places become A 0, R 1, B 2, C 3.
    // They run on across rows, which is harmless to the order because rows compare first.
    for (size_t place = 0; place < order.size(); ++place) {
        TcxGridBandedColumn& placed = *order[place];
        placed.SetPosition(band, static_cast<int>(place),
                           &placed == &restored ? row : placed.Position().RowIndex);
    }
    // Comes last so that a visibility handler already finds the new positions.
    restored.SetVisible(true);
}

TcxViewParams TcxGridBandedTableView::BandHeaderParams(const TcxGridBand& band) const {
    return Resolve({band.Styles().Header, Styles().BandHeader}, clBtnFace, clBtnText);
}

TcxViewParams TcxGridBandedTableView::BandContentParams(const TcxGridBand& band) const {
    return Resolve({band.Styles().Content, Styles().Background}, clWindow, clWindowText);
}

}  // namespace kord
