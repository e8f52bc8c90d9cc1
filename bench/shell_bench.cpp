// The main window at start-up and on a change of territory, on the offscreen platform: creating
// the data module and the window and painting it once (the part inside FormCreate on its own as
// well), each compared with copying the 24 tables' bytes with memcpy in the same run; and one
// territory change painted: a district or a region focused, all eleven views re-attached and the
// active page's grid painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/shell/main_form.h"
#include "bench/grown_tables.h"
#include "data/data_module.h"

namespace kord {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The data module and the main window created, shown at 1920 × 1080 and painted once.
void BM_StartUpToFirstPaint(benchmark::State& state) {
    const bench::GrownTables tables(1);
    std::vector<uint8_t> copy(tables.Bytes());
    double seconds = 0;
    double copySeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            TDataM dataM;
            TMainForm form(dataM);
            form.resize(1920, 1080);
            form.show();
            form.repaint();
            seconds += SecondsSince(start);
            state.PauseTiming();
        }
        copySeconds += tables.CopySeconds(copy);
        state.ResumeTiming();
    }
    bench::ReportAgainstMemcpy(state, seconds, copySeconds);
}
BENCHMARK(BM_StartUpToFirstPaint)->Unit(benchmark::kMillisecond);

// FormCreate again on a window that has run it: the tables loaded and opened, filtering
// switched on, the tree filled and the country focused and opened.
void BM_FormCreate(benchmark::State& state) {
    const bench::GrownTables tables(1);
    std::vector<uint8_t> copy(tables.Bytes());
    TDataM dataM;
    TMainForm form(dataM);
    double seconds = 0;
    double copySeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        form.FormCreate();
        seconds += SecondsSince(start);
        state.PauseTiming();
        copySeconds += tables.CopySeconds(copy);
        state.ResumeTiming();
    }
    bench::ReportAgainstMemcpy(state, seconds, copySeconds);
}
BENCHMARK(BM_FormCreate)->Unit(benchmark::kMillisecond);

// Two territories of a level focused in turn, each change painted on the active page.
void ChangeTerritory(benchmark::State& state, const char* first, const char* second) {
    TDataM dataM;
    TMainForm form(dataM);
    form.resize(1920, 1080);
    form.show();
    QApplication::processEvents();
    const char* territories[2] = {first, second};
    size_t turn = 0;
    for (auto _ : state) {
        form.FocusTerritory(territories[turn++ % 2]);
        form.ActiveGrid().repaint();
    }
    state.counters["rows_shown"] = form.View(0).RecordCount();
    TerLevel = 0;
}

void BM_TerritoryChangePaintedDistrict(benchmark::State& state) {
    // м.Сімферополь. Київський район міста, Барський район
    ChangeTerritory(state, "0110136600", "0520200000");
}
BENCHMARK(BM_TerritoryChangePaintedDistrict)->Unit(benchmark::kMillisecond);

void BM_TerritoryChangePaintedRegion(benchmark::State& state) {
    // Вінницька область, Харківська область
    ChangeTerritory(state, "0500000000", "6300000000");
}
BENCHMARK(BM_TerritoryChangePaintedRegion)->Unit(benchmark::kMillisecond);

// A series of 28 changes, each to another district of a region, the whole window painted after
// each as the screen shows it: the median and the worst change of the series (run with
// --benchmark_repetitions for several series).
void BM_TerritoryChangesPaintedSeries(benchmark::State& state) {
    TDataM dataM;
    TMainForm form(dataM);
    form.resize(1920, 1080);
    form.show();
    QApplication::processEvents();
    std::vector<std::string> districts;
    TdxMemData& territories = dataM.mdRegions;
    for (territories.First(); !territories.Eof(); territories.Next()) {
        if (territories.FieldByName("ParentID").AsString() == "0500000000")
            districts.push_back(territories.FieldByName("ID").AsString());
    }
    districts.resize(std::min<size_t>(districts.size(), 28));
    std::vector<double> changes;
    for (auto _ : state) {
        changes.clear();
        for (const std::string& district : districts) {
            const auto start = Clock::now();
            form.FocusTerritory(district);
            form.repaint();
            changes.push_back(1000 * SecondsSince(start));
        }
    }
    std::sort(changes.begin(), changes.end());
    state.counters["median_ms"] = changes[changes.size() / 2];
    state.counters["worst_ms"] = changes.back();
    TerLevel = 0;
}
BENCHMARK(BM_TerritoryChangesPaintedSeries)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kord
