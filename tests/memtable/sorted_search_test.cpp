// Key searches through an ordering: the binary search itself against a reference, and locate,
// lookup and KeyRecNo through the sort field or an index giving exactly the answers of a scan.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "memtable/compare_values.h"
#include "memtable/sort.h"
#include "tests/memtable/table_fixtures.h"

namespace kord {
namespace {

constexpr TdxSortOption kDesc = TdxSortOption::soDesc;
constexpr TdxSortOption kCase = TdxSortOption::soCaseInsensitive;
constexpr TLocateOption kLocateCase = TLocateOption::loCaseInsensitive;
constexpr TLocateOption kPartial = TLocateOption::loPartialKey;

// An integer table whose records are already in the order of `options`.
struct OrderedNumbers {
    TdxMemData table{"mdNumbers"};
    std::vector<uint8_t*> records;
    const TdxMemField* field = nullptr;

    explicit OrderedNumbers(const std::vector<std::optional<int32_t>>& values) {
        table.AddField<TIntegerField>("N");
        std::vector<std::vector<Variant>> rows;
        for (const auto& value : values)
            rows.push_back({value ? Variant(*value) : Variant::Null()});
        TMemoryStream stream = testing::WriteStream({{"N", TFieldType::ftInteger, 4}}, rows);
        table.LoadFromStream(stream);
        for (int i = 0; i < table.StoredRecordCount(); ++i)
            records.push_back(const_cast<uint8_t*>(table.StoredRecord(i)));
        field = table.MemFields().Find(table.FieldByName("N"));
    }
};

TEST(SortSearch, FindsTheFirstRecordNotBeforeTheKeyInEitherDirection) {
    const std::vector<std::optional<int32_t>> ascending = {
        std::nullopt, std::nullopt, 1, 3, 3, 3, 5, 8, 8};
    const std::vector<std::optional<int32_t>> descending = {
        std::nullopt, std::nullopt, 8, 8, 5, 3, 3, 3, 1};
    for (const TdxSortOptions options : {TdxSortOptions{}, TdxSortOptions{kDesc}}) {
        OrderedNumbers numbers(options.Contains(kDesc) ? descending : ascending);
        const int last = static_cast<int>(numbers.records.size()) - 1;
        std::vector<std::optional<int32_t>> keys = {std::nullopt};
        for (int32_t k = 0; k <= 9; ++k) keys.push_back(k);
        for (const auto& key : keys) {
            const std::vector<uint8_t> keyBytes =
                key ? KeyToFieldFormat(TFieldType::ftInteger, Variant(*key), 4)
                    : std::vector<uint8_t>{};
            const uint8_t* keyValue = key ? keyBytes.data() : nullptr;
            // Every range a repositioning may search: the whole list, a head and a tail.
            for (const auto& [lower, upper] :
                 {std::pair{-1, -1}, std::pair{-1, 4}, std::pair{4, -1}, std::pair{2, 6}}) {
                const int first = lower < 0 ? 0 : lower;
                const int end = upper < 0 ? last : upper;
                int expected = end;
                for (int p = end; p >= first; --p) {
                    const uint8_t* value = numbers.field->ValueOrNull(numbers.records[p]);
                    if (CompareInOrder(*numbers.field, keyValue, value, options) <= 0) expected = p;
                }
                const uint8_t* there = numbers.field->ValueOrNull(numbers.records[expected]);
                const bool equal = CompareInOrder(*numbers.field, keyValue, there, options) == 0;
                const TdxSortSearchResult result =
                    SortSearch(numbers.records, numbers.field, keyValue, {}, options, lower, upper);
                const std::string where = "key " + (key ? std::to_string(*key) : "null") +
                                          (options.Contains(kDesc) ? " desc" : " asc") + " in " +
                                          std::to_string(lower) + ".." + std::to_string(upper);
                EXPECT_EQ(result.found, equal) << where;
                EXPECT_EQ(result.position, expected) << where;
            }
        }
    }
}

TEST(SortSearch, NothingToSearchFindsNothing) {
    OrderedNumbers none({});
    const TdxSortSearchResult result = SortSearch(none.records, none.field, nullptr, {}, {});
    EXPECT_EQ(result.position, -1);
    EXPECT_FALSE(result.found);
    OrderedNumbers some({1});
    EXPECT_EQ(SortSearch(some.records, nullptr, nullptr, {}, {}).position, -1);
}

// The texts of the searches below: duplicates, case variants, prefixes of one another, an
// apostrophe and a hyphen, empty texts and nulls.
std::vector<std::optional<std::string>> NameValues() {
    return {"Кам'янка",       "Камінь",        "Каменка",   "ка", "Ка",        "Бар",
            "Барський район", "бар",           "Б",         "",   "Київ",      "київ",
            "КИЇВ",           "Київ-Святошин", "Ярмолинці", "яр", std::nullopt};
}

std::vector<Variant> NameKeys() {
    std::vector<Variant> keys = {Variant::Null()};
    for (const auto& value : NameValues()) {
        if (value) keys.push_back(testing::Ansi(value->c_str()));
    }
    for (const char* key : {"К", "Ка", "Кам", "ка", "Б", "Бар", "ба", "Ки", "КИ", "Я", "Яр", "Ярм",
                            "Zzz", "Барськ"}) {
        keys.push_back(testing::Ansi(key));
    }
    return keys;
}

// A table of names and numbers with many duplicates, in a scrambled order.
void LoadScrambled(TdxMemData& table, uint32_t seed) {
    const std::vector<std::optional<std::string>> names = NameValues();
    std::mt19937 random(seed);
    std::vector<std::vector<Variant>> rows;
    for (int i = 0; i < 60; ++i) {
        const auto& name = names[random() % names.size()];
        const uint32_t number = random() % 12;
        rows.push_back({name ? Variant(*name) : Variant::Null(),
                        number == 11 ? Variant::Null() : Variant(static_cast<int32_t>(number))});
    }
    testing::LoadNamesAndNumbers(table, rows);
}

// The same table, filtered with a handler that admits everything: its view is active, so every
// key search scans, over the same records at the same positions.
void ScanOnly(TdxMemData& table) {
    table.SetOnFilterRecord([](TDataSet&, bool&) {});
    table.SetFiltered(true);
    ASSERT_TRUE(table.ViewActive());
}

// The locate options whose searches through an ordering of `orderingOptions` answer exactly as a
// scan. An ordering that minds case interleaves values that differ only in case (Б, бар, Бар), so
// the records a partial key matches need not lie together there; a partial-key search through
// such an ordering takes the first candidate the binary search finds, and is checked on data
// without such values (FirstOfEqualKeysPartialKeysAndCaseOptionsOnASortedTable).
std::vector<TLocateOptions> LocateOptionsFor(TdxSortOptions orderingOptions) {
    if (!orderingOptions.Contains(kCase)) return {{}, {kLocateCase}, {kLocateCase, kPartial}};
    return {{}, {kLocateCase}, {kPartial}, {kLocateCase, kPartial}};
}

std::vector<Variant> NumberKeys() {
    std::vector<Variant> keys = {Variant::Null()};
    for (int32_t k = -1; k <= 12; ++k) keys.push_back(Variant(k));
    return keys;
}

const std::vector<TdxSortOptions>& AllOrderings() {
    static const std::vector<TdxSortOptions> all = {{}, {kCase}, {kDesc}, {kDesc, kCase}};
    return all;
}

// Every key of the field's kind, with every locate option that answers as a scan through an
// ordering of `orderingOptions`, searched in both tables.
void ExpectTheAnswersOfTheScan(TdxMemData& ordered, TdxMemData& scanned, const char* fieldName,
                               TdxSortOptions orderingOptions) {
    const std::vector<Variant> keys = std::string(fieldName) == "Name" ? NameKeys() : NumberKeys();
    for (const Variant& key : keys) {
        for (const TLocateOptions options : LocateOptionsFor(orderingOptions)) {
            EXPECT_EQ(ordered.FindRecordPosition(fieldName, key, options),
                      scanned.FindRecordPosition(fieldName, key, options))
                << fieldName << " ordered " << orderingOptions.Bits() << ", locate "
                << options.Bits() << ", key "
                << (key.IsNull() ? "null" : AnsiToUtf8(key.AsAnsiString()));
        }
    }
}

TEST(SortedSearch, TheSortFieldAnswersAsAScanInEveryDirectionCaseAndOption) {
    for (const char* fieldName : {"Name", "N"}) {
        for (const TdxSortOptions sortOptions : AllOrderings()) {
            TdxMemData sorted("mdSorted");
            TdxMemData scanned("mdScanned");
            for (TdxMemData* table : {&sorted, &scanned}) {
                LoadScrambled(*table, 7);
                table->SetSortOptions(sortOptions);
                table->SetSortedField(fieldName);
            }
            ScanOnly(scanned);
            ExpectTheAnswersOfTheScan(sorted, scanned, fieldName, sortOptions);
        }
    }
}

TEST(SortedSearch, AnIndexAnswersAsAScanAndIsBuiltOnFirstUse) {
    for (const char* fieldName : {"Name", "N"}) {
        for (const TdxSortOptions indexOptions : AllOrderings()) {
            TdxMemData indexed("mdIndexed");
            TdxMemData scanned("mdScanned");
            TdxMemIndex& index = indexed.Indexes().Add();
            LoadScrambled(indexed, 11);
            LoadScrambled(scanned, 11);
            index.SetFieldName(fieldName);
            index.SetSortOptions(indexOptions);
            ScanOnly(scanned);
            EXPECT_TRUE(index.Dirty());
            ExpectTheAnswersOfTheScan(indexed, scanned, fieldName, indexOptions);
            EXPECT_FALSE(index.Dirty()) << "searches with agreeing case options used the index";
        }
    }
}

TEST(SortedSearch, FirstOfEqualKeysPartialKeysAndCaseOptionsOnASortedTable) {
    TdxMemData table("mdRegions");
    testing::LoadTerritories(table);
    table.SetSortedField("ParentID");
    // ParentID in sort order: null (УКРАЇНА), 0000000000 twice, 0500000000 twice, 0700000000.
    EXPECT_EQ(table.KeyRecNo(Variant("0500000000"), "ParentID"), 4);
    EXPECT_EQ(table.Lookup("ParentID", Variant("0500000000"), "TerName"),
              testing::Ansi("м.Жмеринка"))
        << "the first of equal values in RecId order";
    EXPECT_EQ(table.KeyRecNo(Variant::Null(), "ParentID"), 1);
    EXPECT_EQ(table.KeyRecNo(Variant("0600000000"), "ParentID"), -1);
    EXPECT_TRUE(table.Locate("ParentID", Variant("07"), {kPartial}));
    EXPECT_EQ(table.RecNo(), 6);

    table.SetSortedField("TerName");
    struct Case {
        const char* key;
        TLocateOptions options;
        int recNo;
    } cases[] = {
        // Барський район, Вінницька область, Волинська область, м.Жмеринка, м.Луцьк, УКРАЇНА
        {"м.", {kPartial}, 4},
        {"В", {kPartial}, 2},
        {"Волинська", {kPartial}, 3},
        {"вол", {kPartial, kLocateCase}, 3},  // the sort minds case: this one scans
        {"вол", {kPartial}, -1},
        {"УКРАЇНА", {}, 6},
        {"україна", {kLocateCase}, 6},
        {"україна", {}, -1},
    };
    for (const Case& c : cases) {
        const bool found = table.Locate("TerName", testing::Ansi(c.key), c.options);
        EXPECT_EQ(found ? table.RecNo() : -1, c.recNo) << c.key;
    }
}

TEST(SortedSearch, ACaseOptionThatDisagreesWithTheSortScans) {
    TdxMemData table("mdNames");
    testing::LoadNamesAndNumbers(table, {{Variant("B"), Variant(1)}, {Variant("b"), Variant(2)}});
    table.SetSortOptions({kCase});
    table.SetSortedField("Name");
    // Sorted ignoring case, B and b keep RecId order: B, b. A case-sensitive binary search over
    // that order would look for b before B and miss it; the scan finds it.
    EXPECT_EQ(table.KeyRecNo(Variant("b"), "Name"), 2);
    EXPECT_EQ(table.Lookup("Name", Variant("b"), "N"), Variant(2));
    EXPECT_TRUE(table.Locate("Name", Variant("b"), {kLocateCase}));
    EXPECT_EQ(table.RecNo(), 1);
}

TEST(SortedSearch, ValuesTheCollationHoldsEqualAreEachTestedByTheScansRule) {
    // A soft hyphen weighs nothing in the collation: "аб" and "а\xADб" compare equal, and sort
    // in RecId order. The scan's rule for a case-insensitive key also wants equal lengths, so
    // the second one is the match.
    TdxMemData table("mdNames");
    table.AddField<TStringField>("Name", 20);
    TMemoryStream stream = testing::WriteStream(
        {{"Name", TFieldType::ftString, 20}},
        {{Variant(Utf8ToAnsi("а") + "\xAD" + Utf8ToAnsi("б"))}, {testing::Ansi("аб")}});
    table.LoadFromStream(stream);
    table.SetSortOptions({kCase});
    table.SetSortedField("Name");
    ASSERT_EQ(table.FieldByName("RecId").AsInteger(), 1);
    EXPECT_TRUE(table.Locate("Name", testing::Ansi("аб"), {kLocateCase}));
    EXPECT_EQ(table.RecNo(), 2);
}

}  // namespace
}  // namespace kord
