// The search and the chart on the offscreen platform: building the search index at first use
// (the territories and every per-school table read), one keystroke looked up over all of it
// (alone, and typed into the field with its list laid out and painted), and one change of the
// focused row painted in the chart panel.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include "app/chart/band_chart.h"
#include "app/search/search_field.h"
#include "app/search/search_index.h"
#include "app/shell/main_form.h"
#include "app/shell/main_form_features.h"
#include "data/data_module.h"
#include "platform/core/code_page.h"

namespace kord {
namespace {

// What a user types, one keystroke after another.
const char* const kTyped[] = {"ж",       "жм",       "жме", "жмер", "жмери", "жмерин",
                              "ш",       "шк",       "шко", "школ", "школа", "школа ",
                              "школа №", "школа №1", "л",   "лі",   "ліц"};

void BM_SearchIndexBuild(benchmark::State& state) {
    TDataM dataM;
    TMainForm form(dataM);
    std::array<const TdxCustomMemData*, kSubjectCount> perSchool{};
    for (size_t page = 0; page < kSubjectCount; ++page)
        perSchool[page] = &dataM.Subjects()[page].perSchool;
    size_t schools = 0;
    size_t territories = 0;
    for (auto _ : state) {
        const TTerritoryDirectory directory(dataM.mdRegions);
        const TSearchIndex index(directory, perSchool);
        schools = index.SchoolCount();
        territories = index.TerritoryCount();
        benchmark::DoNotOptimize(schools);
    }
    state.counters["schools"] = static_cast<double>(schools);
    state.counters["territories"] = static_cast<double>(territories);
}
BENCHMARK(BM_SearchIndexBuild)->Unit(benchmark::kMillisecond);

void BM_SearchKeystrokeLookUp(benchmark::State& state) {
    TDataM dataM;
    TMainForm form(dataM);
    const TSearchIndex& index = form.Features().SearchIndex();
    std::vector<std::string> typed;
    for (const char* text : kTyped) typed.push_back(Utf8ToAnsi(text));
    size_t turn = 0;
    size_t hits = 0;
    for (auto _ : state) {
        const TSearchResult result = index.Find(typed[turn++ % typed.size()], 100);
        hits += result.total;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["entries"] = static_cast<double>(index.Size());
    state.counters["mean_hits"] = static_cast<double>(hits) / static_cast<double>(turn);
}
BENCHMARK(BM_SearchKeystrokeLookUp)->Unit(benchmark::kMicrosecond);

// A keystroke into the field: looked up, the list filled, placed and painted.
void BM_SearchKeystrokeListed(benchmark::State& state) {
    TDataM dataM;
    TMainForm form(dataM);
    form.resize(1920, 1080);
    form.show();
    QApplication::processEvents();
    TSearchField& field = form.SearchField();
    field.setFocus();
    form.Features().SearchIndex();
    size_t turn = 0;
    for (auto _ : state) {
        const QString text = QString::fromUtf8(kTyped[turn++ % std::size(kTyped)]);
        field.clear();
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        // The whole text typed as one key: one lookup and one list, as a keystroke makes them.
        QApplication::sendEvent(&field, &press);
        field.HitList().repaint();
    }
    state.counters["shown"] = field.HitList().Count();
}
BENCHMARK(BM_SearchKeystrokeListed)->Unit(benchmark::kMicrosecond);

// The focused row of a district's grid moved, and the chart panel painted with the row beside
// its district's, region's and country's totals.
void BM_ChartFocusChangePainted(benchmark::State& state) {
    TDataM dataM;
    TMainForm form(dataM);
    form.resize(1920, 1080);
    form.show();
    form.FocusTerritory("0520200000");  // Барський район
    form.ActivatePage(2);
    QApplication::processEvents();
    TcxGridDBBandedTableView& view = form.View(2);
    TBandChart& chart = form.Chart();
    chart.repaint();  // the subject's totals, made at first use
    int turn = 0;
    for (auto _ : state) {
        view.SetFocusedRecordIndex(turn++ % 2 == 0 ? 1 : 4);
        chart.repaint();
    }
    state.counters["series"] = static_cast<double>(chart.Data().series.size());
    TerLevel = 0;
}
BENCHMARK(BM_ChartFocusChangePainted)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kord
