// Sorting a result table by its school names and searching the sorted field: ApplySort over
// 1,000 to 100,000 records with the collation of the user's locale, the same quicksort collating
// the texts in every comparison (what the cached sort keys save), and locate on the sorted field
// beside a scan of the same records, and keying the names from byte weights beside the collator's
// own keys. bench/sort_ratios.bench.sh prints the ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <numeric>

#include "bench/result_table_sample.h"
#include "memtable/sort.h"
#include "platform/core/code_page.h"
#include "platform/core/text_compare.h"

namespace kord::bench {
namespace {

// School names of the program's kind, nearly all different: a type of school, a number, and a
// place with the hyphens and apostrophes of Ukrainian place names, in mixed order.
std::string SchoolName(uint64_t seed) {
    static const char* const kTypes[] = {"Загальноосвітня школа І-ІІІ ступенів № ",
                                         "Гімназія № ",
                                         "Ліцей № ",
                                         "Навчально-виховний комплекс \"школа-гімназія\" № ",
                                         "Спеціалізована школа № ",
                                         "Кам'янська загальноосвітня школа № ",
                                         "ЗОШ І-ІІ ступенів № "};
    static const char* const kPlaces[] = {"Кам'янця-Подільського",
                                          "Білої Церкви",
                                          "Ірпеня",
                                          "Ґорган",
                                          "Жовкви",
                                          "Хмільника",
                                          "Пам'ятного",
                                          "Мар'янівки",
                                          "Ясінь",
                                          "Щорса",
                                          "Івано-Франківська",
                                          "Єнакієвого",
                                          "Їжакевичів",
                                          "Чернігова",
                                          "Сімферополя",
                                          "Святошинського району",
                                          "Вінниці",
                                          "Луцька",
                                          "Ужгорода",
                                          "Яремчі"};
    const uint64_t a = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    const uint64_t b = a * 6364136223846793005ULL + 1442695040888963407ULL;
    return Utf8ToAnsi(std::string(kTypes[(a >> 33) % std::size(kTypes)]) +
                      std::to_string(1 + (a >> 40) % 300) + " м. " +
                      kPlaces[(b >> 33) % std::size(kPlaces)] + ", " +
                      kPlaces[(b >> 45) % std::size(kPlaces)]);
}

std::vector<uint8_t> SchoolStream(int rows) {
    TMemoryStream stream;
    TdxMemDataStreamWriter writer(stream);
    writer.WriteHeader();
    writer.WriteFieldDefinitions(ResultDefs());
    for (int row = 0; row < rows; ++row) {
        writer.WriteValue(Variant("0500000000"));
        writer.WriteValue(Variant("0500000000"));
        writer.WriteValue(Variant(SchoolName(static_cast<uint64_t>(row))));
        writer.WriteValue(Variant(1 + row % 6));
        for (int band = 1; band <= 10; ++band) writer.WriteValue(Variant(Currency{row * band}));
        writer.WriteValue(Variant(row % 300));
    }
    return stream.TakeBytes();
}

const std::vector<uint8_t>& Sample(int rows) {
    static std::map<int, std::vector<uint8_t>> samples;
    auto [it, added] = samples.try_emplace(rows);
    if (added) it->second = SchoolStream(rows);
    return it->second;
}

void Load(TdxMemData& table, int rows) {
    TCustomMemoryStream stream(Sample(rows));
    table.LoadFromStream(stream);
}

void BM_ApplySortOnSchoolNames(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    TdxMemData table("mdUKR");
    DeclareResultFields(table);
    for (auto _ : state) {
        state.PauseTiming();
        table.SetSortedField("");
        Load(table, rows);  // the records in stream order again
        state.ResumeTiming();
        table.SetSortedField("SCName");
        benchmark::DoNotOptimize(table.RecNo());
    }
    state.SetComplexityN(rows);
    state.counters["ns_per_record"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * rows,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_ApplySortOnSchoolNames)
    ->Arg(1000)
    ->Arg(12076)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// Region codes: 27 different ParentID values over a per-school table.
void BM_ApplySortOnRegionCodes(benchmark::State& state) {
    static const std::vector<uint8_t> bytes = ResultStream(12076);
    TdxMemData table("mdUKR");
    DeclareResultFields(table);
    for (auto _ : state) {
        state.PauseTiming();
        table.SetSortedField("");
        TCustomMemoryStream stream(bytes);
        table.LoadFromStream(stream);
        state.ResumeTiming();
        table.SetSortedField("ParentID");
        benchmark::DoNotOptimize(table.RecNo());
    }
}
BENCHMARK(BM_ApplySortOnRegionCodes)->Unit(benchmark::kMillisecond);

// Keying 12,076 school names for a sort: from the byte weights, as the program keys them, and with
// the collator's own keys of the same texts; x_collator_keys compares the two in the same run.
void BM_SortKeysOfSchoolNames(benchmark::State& state) {
    std::vector<std::string> names;
    for (int row = 0; row < 12076; ++row) names.push_back(SchoolName(static_cast<uint64_t>(row)));
    double weightSeconds = 0;
    double collatorSeconds = 0;
    const auto timed = [](auto&& body) {
        const auto start = std::chrono::steady_clock::now();
        body();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        weightSeconds += timed([&] {
            for (const std::string& name : names)
                benchmark::DoNotOptimize(AnsiWordSortKey(name, false));
        });
        state.PauseTiming();
        collatorSeconds += timed([&] {
            for (const std::string& name : names)
                benchmark::DoNotOptimize(WideWordSortKey(AnsiToWide(name), false));
        });
        state.ResumeTiming();
    }
    const auto perName = [&](double seconds) {
        return 1e9 * seconds / static_cast<double>(state.iterations() * names.size());
    };
    state.counters["ns_per_name"] = perName(weightSeconds);
    state.counters["collator_ns_per_name"] = perName(collatorSeconds);
    state.counters["x_collator_keys"] = weightSeconds / collatorSeconds;
}
BENCHMARK(BM_SortKeysOfSchoolNames)->Unit(benchmark::kMillisecond);

// The same quicksort over the same records, collating both texts in every comparison.
void BM_QuickSortCollatingEachComparison(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    TdxMemData table("mdUKR");
    DeclareResultFields(table);
    Load(table, rows);
    const TdxMemField& field = *table.MemFields().Find(table.FieldByName("SCName"));
    std::vector<const uint8_t*> records;
    for (int i = 0; i < table.StoredRecordCount(); ++i) records.push_back(table.StoredRecord(i));
    std::vector<int32_t> order(records.size());
    for (auto _ : state) {
        std::iota(order.begin(), order.end(), 0);
        QuickSort(order, [&](int32_t a, int32_t b) {
            return CompareInOrder(field, field.ValueOrNull(records[static_cast<size_t>(a)]),
                                  field.ValueOrNull(records[static_cast<size_t>(b)]), {});
        });
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_QuickSortCollatingEachComparison)->Arg(12076)->Unit(benchmark::kMillisecond);

// Locate of 64 names spread over the table, on a table sorted by them: by binary search, and by
// a scan of the same sorted records (a filter that admits everything makes every search scan).
void LocateNames(benchmark::State& state, bool scan) {
    constexpr int kRows = 12076;
    TdxMemData table("mdUKR");
    DeclareResultFields(table);
    Load(table, kRows);
    table.SetSortedField("SCName");
    if (scan) {
        table.SetOnFilterRecord([](TDataSet&, bool&) {});
        table.SetFiltered(true);
    }
    std::vector<Variant> keys;
    for (int i = 0; i < 64; ++i) keys.emplace_back(SchoolName(static_cast<uint64_t>(i * 181 + 7)));
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.Locate("SCName", keys[next], {}));
        next = (next + 1) % keys.size();
    }
    state.counters["records"] = kRows;
}

void BM_LocateOnTheSortedField(benchmark::State& state) {
    LocateNames(state, false);
}
BENCHMARK(BM_LocateOnTheSortedField)->Unit(benchmark::kMicrosecond);

void BM_LocateByScan(benchmark::State& state) {
    LocateNames(state, true);
}
BENCHMARK(BM_LocateByScan)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kord::bench

BENCHMARK_MAIN();
