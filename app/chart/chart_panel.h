// A band chart under what a window shows above it, behind a bar that shuts it to nothing as the
// tree's splitter does. It takes a share of its parent's height rather than a fixed height, so
// that in a small window the grid above keeps most of the room and in a large one the chart
// grows with it.
#pragma once

class QVBoxLayout;

namespace kord {

class TBandChart;
class TcxSplitter;

struct TChartPanel {
    TcxSplitter* splitter;  // children of the layout's widget
    TBandChart* chart;
};

// Adds the bar and the chart at the end of `layout`, the chart opening at `share` of the height.
TChartPanel AddChartPanel(QVBoxLayout& layout, double share);

}  // namespace kord
