// Exports of grids to workbooks, each measured against writing the same bytes in the same run:
// a synthetic 12,000-row per-school grid grouped by school type, with a footer and group
// footers.
#include <QApplication>

#include "bench/export_measure.h"
#include "bench/result_table_sample.h"
#include "export/grid/grid_export.h"
#include "platform/ui/common/platform_metrics.h"
#include "tests/platform/ui/grid_fixture.h"

namespace kord::bench {
namespace {

constexpr int kSchools = 12000;

void BM_ExportTwelveThousandRowsGroupedWithFooters(benchmark::State& state) {
    testing::SubjectGrid subject(1280, 700);
    {
        const std::vector<uint8_t> rows = ResultStream(kSchools);
        TCustomMemoryStream stream(rows);
        subject.results.table.LoadFromStream(stream);
    }
    TcxGridDBBandedTableView& view = *subject.view;
    view.DataController().SetDataSource(&subject.results.source);
    view.GroupByColumn(*subject.type, 0);
    view.OptionsView().Footer = true;
    view.OptionsView().GroupFooters = TcxGridGroupFootersMode::gfVisibleWhenExpanded;
    view.DataController().FooterSummaryItems().Add(
        subject.count->Index(), TcxSummaryPosition::spFooter, TcxSummaryKind::skSum);
    view.DataController().FooterSummaryItems().Add(
        subject.percents[0]->Index(), TcxSummaryPosition::spFooter, TcxSummaryKind::skAverage);
    view.DataController().DefaultGroupSummaryItems().Add(
        subject.count->Index(), TcxSummaryPosition::spFooter, TcxSummaryKind::skSum);
    view.LayoutChanged();
    MeasureExport(state, [&](const std::string& path) {
        ExportGridToWorkbook(path, &subject.grid, true, true, true, "xls");
    });
    state.counters["rows"] = view.RecordCount();
}
BENCHMARK(BM_ExportTwelveThousandRowsGroupedWithFooters)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace kord::bench

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    kord::ApplyPlatformMetrics(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
