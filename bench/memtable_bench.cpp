// Loading a per-school result stream and re-running a territory filter over it, beside memcpy of
// the same bytes: the figures the viewer's start-up and each territory change depend on; and a
// field found by name among few and very many fields.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/result_table_sample.h"

namespace kord::bench {
namespace {

constexpr int kSchools = 12076;

const std::vector<uint8_t>& Sample() {
    static const std::vector<uint8_t> bytes = ResultStream(kSchools);
    return bytes;
}

void BM_MemcpyOfTheStream(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = Sample();
    std::vector<uint8_t> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MemcpyOfTheStream)->Unit(benchmark::kMillisecond);

void BM_LoadFromStream(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = Sample();
    TdxMemData table("mdUKR");
    DeclareResultFields(table);
    for (auto _ : state) {
        TCustomMemoryStream stream(bytes);
        table.LoadFromStream(stream);
        benchmark::DoNotOptimize(table.RecordCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["records"] = table.RecordCount();
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_LoadFromStream)->Unit(benchmark::kMillisecond);

// A handler reading two text fields by name, as a form's handler reads them: building each
// value's variant, or comparing the values where they lie.
template <bool kInPlace>
void RefreshFilterReadingTwoTexts(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = Sample();
    TdxMemData table("mdUKR");
    DeclareResultFields(table);
    TCustomMemoryStream stream(bytes);
    table.LoadFromStream(stream);
    const Variant region("0500000000");
    const Variant district("0507000000");
    table.SetOnFilterRecord([&](TDataSet& dataSet, bool& accept) {
        const TField& parent = dataSet.FieldByName("ParentID");
        const TField& id = dataSet.FieldByName("ID");
        if constexpr (kInPlace)
            accept = parent.ValueEquals(region) && id.ValueEquals(district);
        else
            accept = parent.Value() == region && id.Value() == district;
    });
    table.SetFiltered(true);
    for (auto _ : state) {
        table.RefreshFilter();
        benchmark::DoNotOptimize(table.RecordCount());
    }
    state.counters["ns_per_record"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kSchools,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    state.counters["admitted"] = table.RecordCount();
}

void BM_RefreshFilterReadingTwoTexts(benchmark::State& state) {
    RefreshFilterReadingTwoTexts<false>(state);
}
BENCHMARK(BM_RefreshFilterReadingTwoTexts)->Unit(benchmark::kMicrosecond);

// Finding a field by name, written in another letter case, among a table's fields: the time must
// not grow with the count.
void BM_FindFieldByName(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    TdxMemData table("mdFields");
    for (int i = 0; i < count; ++i) table.AddField<TIntegerField>("Field" + std::to_string(i));
    const std::string last = "FIELD" + std::to_string(count - 1);
    for (auto _ : state) benchmark::DoNotOptimize(table.FindField(last));
}
BENCHMARK(BM_FindFieldByName)->Arg(16)->Arg(1000)->Arg(50000);

void BM_RefreshFilterComparingTwoTextsInPlace(benchmark::State& state) {
    RefreshFilterReadingTwoTexts<true>(state);
}
BENCHMARK(BM_RefreshFilterComparingTwoTextsInPlace)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kord::bench

BENCHMARK_MAIN();
