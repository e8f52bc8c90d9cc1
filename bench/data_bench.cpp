// The results data at start-up and on a change of territory: loading the embedded tables as the
// start-up does, with 1, 2 and 4 times their records (and a memcpy of the same bytes in the same
// run for comparison), and one territory change without the grids: the 11 per-school tables
// re-filtered for a district, or the 11 per-district tables for a region.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/grown_tables.h"
#include "data/data_module.h"
#include "platform/core/code_page.h"

namespace kord {
namespace {

// What the main window's creation does with the data: load every table from its resource and
// switch filtering on for the result tables.
void LoadAsTheStartUpDoes(TDataM& module, const ResourceDirectory& resources = ProgramResources()) {
    for (TdxMemData* table : module.Tables())
        TDataM::LoadTableFromResource(table->Name(), *table, resources);
    for (TSubjectTables subject : module.Subjects()) {
        subject.perSchool.SetFiltered(true);
        subject.perDistrict.SetFiltered(true);
    }
}

// The start-up's loads, with the data 1, 2 or 4 times as large; x_memcpy compares with copying
// the same bytes in the same run.
void BM_LoadAllTables(benchmark::State& state) {
    const bench::GrownTables tables(static_cast<int>(state.range(0)));
    std::vector<uint8_t> copy(tables.Bytes());
    double loadSeconds = 0;
    double copySeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TDataM module;
        LoadAsTheStartUpDoes(module, tables.Resources());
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
BENCHMARK(BM_LoadAllTables)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// Focuses two territories of the level in turn and re-filters the tables of that level, as the
// tree's focus handler does.
void ChangeTerritory(benchmark::State& state, int level, const char* first, const char* second) {
    TDataM module;
    LoadAsTheStartUpDoes(module);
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
    TerLevel = 0;
}

void BM_TerritoryChangeDistrict(benchmark::State& state) {
    ChangeTerritory(state, 2, "м.Сімферополь. Київський район міста", "Барський район");
}
BENCHMARK(BM_TerritoryChangeDistrict)->Unit(benchmark::kMillisecond);

void BM_TerritoryChangeRegion(benchmark::State& state) {
    ChangeTerritory(state, 1, "Вінницька область", "Харківська область");
}
BENCHMARK(BM_TerritoryChangeRegion)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kord

BENCHMARK_MAIN();
