// The results data at start-up and on a change of territory: loading the embedded tables as the
// start-up does, decoded on several threads, and on one thread as before, with 1, 2, 4 and 10
// times their records (and a memcpy of the same bytes in the same run for comparison), and one
// territory change without the grids: the 11 per-school tables re-filtered for a district, or the
// 11 per-district tables for a region, over the tables as they are and 10 times as large.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/grown_tables.h"
#include "data/data_module.h"
#include "data/table_preparation.h"
#include "platform/core/code_page.h"

namespace kord {
namespace {

// What the main window's creation does with the data: load every table from its resource, the
// streams decoded on several threads first unless `oneThread`, and switch filtering on for the
// result tables.
void LoadAsTheStartUpDoes(TDataM& module, const ResourceDirectory& resources = ProgramResources(),
                          bool oneThread = false) {
    std::vector<TTableLoad> loads;
    for (TdxMemData* table : module.Tables()) loads.push_back({table->Name(), table});
    if (!oneThread) PrepareTablesInParallel(loads, resources);
    for (const TTableLoad& load : loads)
        TDataM::LoadTableFromResource(load.resource, *load.table, resources);
    for (TSubjectTables subject : module.Subjects()) {
        subject.perSchool.SetFiltered(true);
        subject.perDistrict.SetFiltered(true);
    }
}

// The start-up's loads, with the data 1, 2, 4 or 10 times as large; x_memcpy compares with copying
// the same bytes in the same run.
void LoadAllTables(benchmark::State& state, bool oneThread) {
    const bench::GrownTables tables(static_cast<int>(state.range(0)));
    std::vector<uint8_t> copy(tables.Bytes());
    double loadSeconds = 0;
    double copySeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TDataM module;
        LoadAsTheStartUpDoes(module, tables.Resources(), oneThread);
        benchmark::DoNotOptimize(module.mdUKR.StoredRecordCount());
        loadSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        copySeconds += tables.CopySeconds(copy);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * copy.size()));
    bench::ReportAgainstMemcpy(state, loadSeconds, copySeconds);
}
void BM_LoadAllTables(benchmark::State& state) {
    LoadAllTables(state, false);
}
BENCHMARK(BM_LoadAllTables)->Arg(1)->Arg(2)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_LoadAllTablesOneThread(benchmark::State& state) {
    LoadAllTables(state, true);
}
BENCHMARK(BM_LoadAllTablesOneThread)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// Focuses two territories of the level in turn and re-filters the tables of that level, as the
// tree's focus handler does, over the tables with `state.range(0)` times their records.
void ChangeTerritory(benchmark::State& state, int level, const char* first, const char* second) {
    const bench::GrownTables grown(static_cast<int>(state.range(0)));
    TDataM module;
    LoadAsTheStartUpDoes(module, grown.Resources());
    TerLevel = level;
    std::vector<TdxMemData*> tables;
    for (TSubjectTables subject : module.Subjects())
        tables.push_back(level == 1 ? &subject.perDistrict : &subject.perSchool);
    const Variant codes[2] = {
        module.mdRegions.Lookup("TerName", Variant(Utf8ToAnsi(first)), "ID"),
        module.mdRegions.Lookup("TerName", Variant(Utf8ToAnsi(second)), "ID")};
    size_t turn = 0;
    int admitted = 0;
    for (auto _ : state) {
        module.mdRegions.Locate("ID", codes[turn++ % 2], {});
        admitted = 0;
        for (TdxMemData* table : tables) {
            table->DisableControls();
            table->RefreshFilter();
            table->EnableControls();
            admitted += table->RecordCount();
        }
    }
    state.counters["rows_shown"] = admitted;
    state.counters["s_per_row_shown"] = benchmark::Counter(
        admitted, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    TerLevel = 0;
}

void BM_TerritoryChangeDistrict(benchmark::State& state) {
    ChangeTerritory(state, 2, "м.Сімферополь. Київський район міста", "Барський район");
}
BENCHMARK(BM_TerritoryChangeDistrict)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_TerritoryChangeRegion(benchmark::State& state) {
    ChangeTerritory(state, 1, "Вінницька область", "Харківська область");
}
BENCHMARK(BM_TerritoryChangeRegion)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kord

BENCHMARK_MAIN();
