/*
 * Puts a splitter and then a band chart at the end of a layout, ties the chart to the splitter and
 * hands both back.
 */
#include "app/chart/chart_panel.h"

#include <QVBoxLayout>

#include "app/chart/band_chart.h"
#include "platform/ui/shell/splitter.h"

namespace kord {
namespace {

constexpr int kSplitterHeight = 8;

}  // namespace

TChartPanel AddChartPanel(QVBoxLayout& layout, double share) {
    // The layout has to sit on a widget already, otherwise this is null and both are made without
    // a parent.
    QWidget* parent = layout.parentWidget();
    auto* splitter = new TcxSplitter(parent);
    auto* chart = new TBandChart(parent);
    splitter->setFixedHeight(kSplitterHeight);
    splitter->SetControl(chart);
    splitter->SetAlignSplitter(TcxSplitterAlign::salBottom);
    splitter->SetControlShare(share);
    layout.addWidget(splitter);
    layout.addWidget(chart);
    return {splitter, chart};
}

}  // namespace kord
