/*
 * Holds a band's settings and tells the view of each one set here, equal or not, so that it lays
 * itself out again. Parent indexes are stored unchecked, since the view sorts out those outside
 * its list.
 */
#include "platform/ui/grid/view/grid_band.h"

#include <algorithm>

#include "platform/ui/grid/view/banded_table_view.h"

namespace kord {

void TcxGridBand::Changed() {
    view_.BandChanged();
}

void TcxGridBand::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    Changed();
}

void TcxGridBand::SetWidth(int width) {
    width_ = std::max(width, 0);
    Changed();
}

void TcxGridBand::SetVisible(bool visible) {
    visible_ = visible;
    Changed();
}

void TcxGridBand::SetFixedKind(TcxGridBandFixedKind kind) {
    fixedKind_ = kind;
    Changed();
}

void TcxGridBand::SetPosition(int parentBandIndex, int colIndex) {
    parentIndex_ = parentBandIndex;
    colIndex_ = colIndex;
    Changed();
}

void TcxGridBand::SetHeaderAlignmentHorz(TAlignment alignment) {
    headerAlignment_ = alignment;
    Changed();
}

}  // namespace kord
