// Exports of subject grids to workbooks, each measured against writing the same bytes in the same
// run: the largest district and the largest region of every subject as the viewer shows them
// (1280 pixels wide), and a synthetic 12,000-row per-school grid grouped by school type with a
// footer and group footers, written as a 97-2003 and as a 2007+ workbook.
#include <map>

#include "app/export_command/workbook_formats.h"
#include "bench/export_measure.h"
#include "bench/result_table_sample.h"
#include "data/subjects.h"
#include "export/grid/grid_export.h"
#include "tools/kord-export/subject_page.h"

namespace kord::bench {
namespace {

constexpr int kWidth = 1280;
constexpr int kSchools = 12000;

// The territory with the most rows of a result table: the value of `keyField` that most rows
// share (a district's ID in a per-school table, a region's in a per-district table's ParentID).
std::pair<std::string, int> LargestTerritory(TdxMemData& table, const char* keyField) {
    table.SetFiltered(false);
    std::map<std::string, int> rows;
    for (table.First(); !table.Eof(); table.Next())
        ++rows[table.FieldByName(keyField).Value().AsAnsiString()];
    table.SetFiltered(true);
    std::pair<std::string, int> largest{"", 0};
    for (const auto& [id, count] : rows)
        if (count > largest.second) largest = {id, count};
    return largest;
}

void ExportLargest(benchmark::State& state, bool district) {
    const int page = static_cast<int>(state.range(0));
    TSubjectPageSession session(page);
    const TSubjectTables tables = session.Module().Subjects()[static_cast<size_t>(page)];
    const auto [id, rows] = district ? LargestTerritory(tables.perSchool, "ID")
                                     : LargestTerritory(tables.perDistrict, "ParentID");
    session.FocusTerritory(id);
    session.LayOut(kWidth);
    MeasureExport(state, [&](const std::string& path) {
        ExportGridToWorkbook(path, &session.Grid(), true, true, true, "xls");
    });
    state.SetLabel(std::string(kSubjects[static_cast<size_t>(page)].code) + " " + id);
    state.counters["rows"] = session.View().RecordCount();
}

void BM_ExportLargestDistrict(benchmark::State& state) {
    ExportLargest(state, true);
}
BENCHMARK(BM_ExportLargestDistrict)
    ->DenseRange(0, kSubjectCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_ExportLargestRegion(benchmark::State& state) {
    ExportLargest(state, false);
}
BENCHMARK(BM_ExportLargestRegion)
    ->DenseRange(0, kSubjectCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_ExportTwelveThousandRowsGroupedWithFooters(benchmark::State& state) {
    const TWorkbookFormat& format = state.range(0) == 0 ? kXlsWorkbook : kXlsxWorkbook;
    TSubjectPageSession session(0);
    TDataM& module = session.Module();
    {
        const std::vector<uint8_t> rows = ResultStream(kSchools);
        TCustomMemoryStream stream(rows);
        module.mdUKR.LoadFromStream(stream);
        module.mdUKR.SetFiltered(false);
    }
    TcxGridDBBandedTableView& view = session.View();
    view.DataController().SetDataSource(&module.dsUKR);
    session.LayOut(kWidth);
    const auto column = [&](const char* field) { return view.FindColumnByFieldName(field); };
    view.GroupByColumn(*column("ScTypeID"), 0);
    view.OptionsView().Footer = true;
    view.OptionsView().GroupFooters = TcxGridGroupFootersMode::gfVisibleWhenExpanded;
    TcxGridDBDataController& data = view.DataController();
    data.FooterSummaryItems().Add(column("C")->Index(), TcxSummaryPosition::spFooter,
                                  TcxSummaryKind::skSum);
    data.FooterSummaryItems().Add(column("C1Per")->Index(), TcxSummaryPosition::spFooter,
                                  TcxSummaryKind::skAverage);
    data.DefaultGroupSummaryItems().Add(column("C")->Index(), TcxSummaryPosition::spFooter,
                                        TcxSummaryKind::skSum);
    view.LayoutChanged();
    MeasureExport(
        state,
        [&](const std::string& path) { ExportGridAsWorkbook(path, &session.Grid(), format); },
        format.extension);
    state.SetLabel(format.extension);
    state.counters["rows"] = view.RecordCount();
}
BENCHMARK(BM_ExportTwelveThousandRowsGroupedWithFooters)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace kord::bench
