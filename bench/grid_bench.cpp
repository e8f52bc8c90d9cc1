// The grid over a per-school result table of 12,000 rows, as a subject page shows it: attaching
// the view and producing its sorted rows (the first time, and again), sorting by other columns,
// grouping by the school type, a best fit of the name column, and laying out and painting one
// screen. The view is the first subject page's, declared as the viewer declares it, over the data
// module's per-school table.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "app/subject_view/grid_styles.h"
#include "app/subject_view/subject_view.h"
#include "bench/result_table_sample.h"
#include "data/data_module.h"
#include "platform/ui/grid/view/view_info.h"

namespace kord::bench {
namespace {

constexpr int kSchools = 12000;

// The sample rows with every school's name made its own, as real names are: sorting keys each
// name, however many rows share a prefix.
const std::vector<uint8_t>& UniqueNamesSample() {
    static const std::vector<uint8_t> bytes = [] {
        TdxMemData sample("mdSample");
        DeclareResultFields(sample);
        const std::vector<uint8_t> shared = ResultStream(kSchools);
        TCustomMemoryStream input(shared);
        sample.LoadFromStream(input);
        TMemoryStream output;
        TdxMemDataStreamWriter writer(output);
        writer.WriteHeader();
        writer.WriteFieldDefinitions(ResultDefs());
        int row = 0;
        for (sample.First(); !sample.Eof(); sample.Next(), ++row) {
            for (const TdxStreamFieldDef& def : ResultDefs()) {
                Variant value = sample.FieldByName(def.name).Value();
                if (def.name == "SCName")
                    value = Variant(Utf8ToAnsi(std::to_string(row * 7919 % kSchools) + " ") +
                                    value.AsAnsiString());
                writer.WriteValue(value);
            }
        }
        return output.TakeBytes();
    }();
    return bytes;
}

// The first subject page's grid, its per-school table holding the sample rows and its school
// types those of the embedded table.
class LoadedGrid {
public:
    LoadedGrid() {
        TDataM::LoadTableFromResource("MDSCTYPE", module_.mdSCType);
        TCustomMemoryStream stream(UniqueNamesSample());
        module_.mdUKR.LoadFromStream(stream);
        grid_.resize(1200, 700);
        view_ = &CreateSubjectView(grid_, 0, styles_, module_.dsSCType);
    }
    TcxGrid& Widget() { return grid_; }
    TcxGridDBBandedTableView& View() { return *view_; }
    TcxGridDBDataController& Data() { return view_->DataController(); }
    int ColumnOf(const char* field) const { return view_->FindColumnByFieldName(field)->Index(); }
    void Attach() { Data().SetDataSource(&module_.dsUKR); }

private:
    TDataM module_;
    TcxStyleRepository repository_;
    TGridStyles styles_ = CreateGridStyles(repository_);
    TcxGrid grid_;
    TcxGridDBBandedTableView* view_ = nullptr;
};

// A view seeing the table for the first time: every name is keyed for the locale's order.
void BM_AttachAndProduceTheSortedViewFirstTime(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<LoadedGrid>();
        state.ResumeTiming();
        grid->Attach();
        benchmark::DoNotOptimize(grid->Data().RowCount());
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AttachAndProduceTheSortedViewFirstTime)->Unit(benchmark::kMillisecond);

// The view attached again to the table it showed before, as every territory change does.
void BM_AttachAgainAndProduceTheSortedView(benchmark::State& state) {
    LoadedGrid grid;
    grid.Attach();
    grid.Data().RowCount();
    for (auto _ : state) {
        grid.Data().SetDataSource(nullptr);
        grid.Attach();
        benchmark::DoNotOptimize(grid.Data().RowCount());
    }
    state.counters["rows"] = grid.Data().RowCount();
}
BENCHMARK(BM_AttachAgainAndProduceTheSortedView)->Unit(benchmark::kMillisecond);

void BM_SortAgainByAnotherColumn(benchmark::State& state) {
    LoadedGrid grid;
    grid.Attach();
    grid.Data().RowCount();
    const int byName = grid.ColumnOf("SCName");
    const int byCount = grid.ColumnOf("C");
    bool byCountNow = false;
    for (auto _ : state) {
        byCountNow = !byCountNow;
        grid.Data().ClearSorting(false);
        grid.Data().ChangeSorting(byCountNow ? byCount : byName, TcxDataSortOrder::soAscending);
        benchmark::DoNotOptimize(grid.Data().RowCount());
    }
}
BENCHMARK(BM_SortAgainByAnotherColumn)->Unit(benchmark::kMillisecond);

void BM_SortByTheLookupColumnFirstTime(benchmark::State& state) {
    LoadedGrid grid;
    const int byType = grid.ColumnOf("ScTypeID");
    for (auto _ : state) {
        state.PauseTiming();
        grid.Data().SetDataSource(nullptr);
        grid.Attach();
        grid.Data().RowCount();
        state.ResumeTiming();
        grid.Data().ChangeSorting(byType, TcxDataSortOrder::soDescending);
        benchmark::DoNotOptimize(grid.Data().RowCount());
    }
}
BENCHMARK(BM_SortByTheLookupColumnFirstTime)->Unit(benchmark::kMillisecond);

void BM_GroupByTheSchoolType(benchmark::State& state) {
    LoadedGrid grid;
    grid.Attach();
    grid.Data().RowCount();
    const int byType = grid.ColumnOf("ScTypeID");
    for (auto _ : state) {
        grid.Data().ChangeGroupIndex(byType, 0);
        benchmark::DoNotOptimize(grid.Data().RowCount());
        state.PauseTiming();
        grid.Data().ChangeGroupIndex(byType, -1);
        grid.Data().RowCount();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GroupByTheSchoolType)->Unit(benchmark::kMillisecond);

// Best fit of the name column over all 12,000 schools: measured over a sample with the longest
// names, so that the menu item answers at once however long the view.
void BM_BestFitOfTheNameColumn(benchmark::State& state) {
    LoadedGrid grid;
    grid.Attach();
    TcxGridColumn& name = *grid.View().FindColumnByFieldName("SCName");
    for (auto _ : state) {
        name.SetWidth(100);
        grid.View().ApplyBestFit(&name);
        benchmark::DoNotOptimize(name.Width());
    }
    state.counters["width"] = name.Width();
}
BENCHMARK(BM_BestFitOfTheNameColumn)->Unit(benchmark::kMillisecond);

void BM_LayOutAndPaintOneScreen(benchmark::State& state) {
    LoadedGrid grid;
    grid.Attach();
    TcxGrid& widget = grid.Widget();
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    int top = 0;
    for (auto _ : state) {
        // A new top row each time, as scrolling does: rows are laid out and painted afresh.
        top = (top + 37) % (kSchools - 100);
        grid.View().SetTopRecordIndex(top);
        QPainter painter(&image);
        widget.render(&painter);
    }
    state.counters["rows on screen"] = static_cast<double>(grid.View().ViewInfo().Rows().size());
}
BENCHMARK(BM_LayOutAndPaintOneScreen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kord::bench
