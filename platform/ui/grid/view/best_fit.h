// Best fit: the width a column needs to show its header and the widest text of its cells whole.
// Views of many records are measured over a sample that holds their longest texts and an even
// spread of the others, so that a best fit of a large view never stalls the window.
#pragma once

namespace kord {

class TcxGridColumn;
class TcxGridTableView;

// Records measured one by one up to this many; above it, the sample.
inline constexpr int kBestFitMeasureAll = 2000;

int BestFitWidth(const TcxGridTableView& view, const TcxGridColumn& column);

}  // namespace kord
