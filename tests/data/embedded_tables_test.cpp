// The tables embedded in the program, loaded as the start-up loads them: the territory and
// school-type tables, the content of every subject's two tables, the invariants the viewer relies
// on, and the district rows as they follow from the school rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "data/data_module.h"
#include "data/table_declarations.h"
#include "data/table_source.h"
#include "memtable/load_comparison.h"
#include "memtable/table_stream_reader.h"
#include "platform/core/code_page.h"
#include "tests/data/result_rows.h"

namespace kord {
namespace {

using testing::ReadResultRows;
using testing::ResultRow;

// One row of the territory table, copied out so that tests can look rows up without moving the
// table's cursor. The parent is a Variant because the country has none: it is Null there, and a
// ten-digit code in regions and districts.
struct Territory {
    std::string id;
    Variant parentId;
    std::string name;  // UTF-8
};

// Each test gets its own module with every table loaded afresh, so a test may move cursors, set
// filters or take handlers off without disturbing the next one.
class EmbeddedTables : public ::testing::Test {
protected:
    void SetUp() override {
        // Loading comes first: the walk below reads mdRegions, which has no records before this.
        for (TdxMemData* table : module_.Tables())
            TDataM::LoadTableFromResource(table->Name(), *table);
        // The walk ends at Eof with the cursor still on the last record.
        // TerritoryTableHoldsTheCountryRegionsAndDistricts relies on that when it reads RecId
        // without positioning the table.
        for (module_.mdRegions.First(); !module_.mdRegions.Eof(); module_.mdRegions.Next()) {
            territories_.push_back(
                {module_.mdRegions.FieldByName("ID").AsString(),
                 module_.mdRegions.FieldByName("ParentID").Value(),
                 AnsiToUtf8(module_.mdRegions.FieldByName("TerName").AsString())});
        }
        // A second loop, because push_back may reallocate the vector: pointers taken while it
        // still grows would dangle. Were a code to repeat, the later row would replace the earlier
        // one here.
        for (const Territory& territory : territories_) byCode_[territory.id] = &territory;
    }

    // Null for a code that no territory has, so callers assert on the result before they
    // dereference it.
    const Territory* TerritoryOf(const std::string& code) const {
        const auto it = byCode_.find(code);
        return it == byCode_.end() ? nullptr : it->second;
    }
    // The level follows from the parent alone: none for the country, the country's code for a
    // region, anything else for a district. "0110136600" with parent "0100000000" is a district;
    // "0500000000" with parent "0000000000" is not. The null test has to come first, as the
    // country has no code to compare.
    static bool IsDistrict(const Territory& territory) {
        return !territory.parentId.IsNull() && territory.parentId.AsAnsiString() != "0000000000";
    }

    TDataM module_;
    std::vector<Territory> territories_;
    // Points into territories_, so that vector must not change once SetUp has filled the map.
    std::map<std::string, const Territory*> byCode_;
};

TEST_F(EmbeddedTables, AreTheProgramsRcdataResourcesInCapitals) {
    std::vector<std::string> names;
    for (const ResourceEntry& entry : ProgramResources().Entries()) {
        // Beside the tables, their description: a text, not a stream.
        if (entry.name == kTablesDescriptionName) continue;
        // Kept in directory order and compared as a vector, so the order of the resources has to
        // match that of Tables() as well as their names.
        names.emplace_back(entry.name);
        EXPECT_EQ(entry.type, RT_RCDATA);
        EXPECT_EQ(entry.language, 1058);
        // Only the definitions at the head of the stream are read here; the records themselves are
        // covered by the tests below.
        TCustomMemoryStream stream(entry.bytes);
        EXPECT_DOUBLE_EQ(ReadStreamDefinitions(stream).version, 1.91) << entry.name;
    }
    std::vector<std::string> expected;
    for (TdxMemData* table : module_.Tables()) expected.push_back(AnsiUpperCase(table->Name()));
    EXPECT_EQ(names, expected);
}

// The embedded tables are made-up samples unless a build embeds others: they say which, so
// that the window can say it too.
TEST_F(EmbeddedTables, SayWhetherTheyAreSamples) {
    const TTableSource tables;
    if (!tables.Description()) GTEST_SKIP() << "tables embedded without their description";
    // Only tables written by kord-gen are held to be samples. A description by another writer
    // passes whatever its kind, so a build with imported results does not fail here.
    if (tables.Description()->writer == "kord-gen") {
        EXPECT_EQ(tables.Description()->kind, TTablesKind::Samples);
    }
}

TEST_F(EmbeddedTables, TerritoryTableHoldsTheCountryRegionsAndDistricts) {
    // 789 is the country, 27 regions and 761 districts; the loop below counts the last two
    // separately.
    ASSERT_EQ(territories_.size(), 789u);
    EXPECT_EQ(module_.mdRegions.FieldByName("RecId").AsInteger(), 789);
    EXPECT_EQ(territories_[0].id, "0000000000");
    EXPECT_TRUE(territories_[0].parentId.IsNull());
    EXPECT_EQ(territories_[0].name, "УКРАЇНА");
    // All codes are ten characters long, as checked below, so text order is also numeric order and
    // the country's zeros come first. Equal neighbours would still count as sorted.
    EXPECT_TRUE(std::is_sorted(territories_.begin(), territories_.end(),
                               [](const Territory& a, const Territory& b) { return a.id < b.id; }));

    const std::map<std::string, std::string> regions = {{"01", "Автономна Республіка Крим"},
                                                        {"05", "Вінницька область"},
                                                        {"07", "Волинська область"},
                                                        {"12", "Дніпропетровська область"},
                                                        {"14", "Донецька область"},
                                                        {"18", "Житомирська область"},
                                                        {"21", "Закарпатська область"},
                                                        {"23", "Запорізька область"},
                                                        {"26", "Івано-Франківська область"},
                                                        {"32", "Київська область"},
                                                        {"35", "Кіровоградська область"},
                                                        {"44", "Луганська область"},
                                                        {"46", "Львівська область"},
                                                        {"48", "Миколаївська область"},
                                                        {"51", "Одеська область"},
                                                        {"53", "Полтавська область"},
                                                        {"56", "Рівненська область"},
                                                        {"59", "Сумська область"},
                                                        {"61", "Тернопільська область"},
                                                        {"63", "Харківська область"},
                                                        {"65", "Херсонська область"},
                                                        {"68", "Хмельницька область"},
                                                        {"71", "Черкаська область"},
                                                        {"73", "Чернівецька область"},
                                                        {"74", "Чернігівська область"},
                                                        {"80", "м.Київ"},
                                                        {"85", "м.Севастополь"}};
    // Keyed by the first two digits of the code, which is what a region's code consists of before
    // its zeros. Comparing the whole map afterwards finds a missing, an extra and a misnamed
    // region alike.
    std::map<std::string, std::string> regionRows;
    size_t districts = 0;
    size_t longest = 0;
    for (const Territory& territory : territories_) {
        SCOPED_TRACE(territory.id);
        ASSERT_EQ(territory.id.size(), 10u);
        // Measured in characters, not in the bytes of the UTF-8 name, where a Cyrillic letter
        // takes two: "УКРАЇНА" is 14 bytes but 7 characters. The longest, 54, is the bound that
        // ResultRowsKeepTheInvariants sets on the names of district rows.
        longest = std::max(longest, AnsiToWide(Utf8ToAnsi(territory.name)).size());
        if (territory.parentId.IsNull()) continue;
        const std::string parent = territory.parentId.AsAnsiString();
        if (parent == "0000000000") {
            EXPECT_EQ(territory.id.substr(2), "00000000");
            regionRows[territory.id.substr(0, 2)] = territory.name;
            continue;
        }
        ++districts;
        // Invariant 3: every district lies in an existing region, the one its code names.
        const Territory* region = TerritoryOf(parent);
        // Fatal, since the next check dereferences the region.
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(region->parentId.AsAnsiString(), "0000000000");
        // The region's code is the district's first two digits followed by eight zeros:
        // "0110136600" lies in "0100000000".
        EXPECT_EQ(parent, territory.id.substr(0, 2) + "00000000");
        EXPECT_TRUE(territory.name.starts_with("м.") || territory.name.ends_with(" район"))
            << territory.name;
    }
    EXPECT_EQ(regionRows, regions);
    EXPECT_EQ(districts, 761u);
    EXPECT_EQ(longest, 54u);

    const Territory* simferopol = TerritoryOf("0110136600");
    ASSERT_NE(simferopol, nullptr);
    EXPECT_EQ(simferopol->name, "м.Сімферополь. Київський район міста");
    // The table holds its text in the ANSI code page, so the name sought has to be converted
    // first; a UTF-8 key would match no row.
    const Variant zhmerynka =
        module_.mdRegions.Lookup("TerName", Variant(Utf8ToAnsi("м.Жмеринка")), "ParentID");
    EXPECT_TRUE(zhmerynka == Variant("0500000000"));
}

// The IDs are not positions: 14 is skipped and the last type is 15, so a type has to be found by
// its TypeID and not by its row number.
TEST_F(EmbeddedTables, SchoolTypeTableNamesTheFourteenTypes) {
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "середня загальноосвітня школа"},
        {2, "середня загальноосвітня школа-інтернат"},
        {3, "спеціалізована школа"},
        {4, "спеціалізована школа-інтернат"},
        {5, "спеціальна загальноосвітня школа"},
        {6, "спеціальна загальноосвітня школа-інтернат"},
        {7, "загальноосвітня санаторна школа"},
        {8, "гімназія"},
        {9, "ліцей"},
        {10, "колегіум"},
        {11, "навчально-виховний комплекс"},
        {12, "школа соціальної реабілітації"},
        {13, "вечірня (змінна) школа"},
        {15, "колеж"}};
    std::vector<std::pair<int, std::string>> rows;
    TdxMemData& types = module_.mdSCType;
    for (types.First(); !types.Eof(); types.Next()) {
        rows.push_back({types.FieldByName("TypeID").AsInteger(),
                        AnsiToUtf8(types.FieldByName("TypeName").AsString())});
    }
    EXPECT_EQ(rows, expected);
}

// What one subject's tables must count. districtRows is the number of different pairs of district
// and school type, not of districts: the 12076 school rows of UKR fall into 1615 pairs over 760
// districts.
struct Content {
    size_t schoolRows;
    size_t districtRows;
    size_t districts;
    size_t regions;
};

TEST_F(EmbeddedTables, ResultTablesHoldTheShippedContent) {
    const std::map<std::string_view, Content> expected = {
        {"UKR", {12076, 1615, 760, 27}}, {"UHT", {11904, 1614, 760, 27}},
        {"MAT", {11706, 1602, 760, 27}}, {"PHY", {7716, 1525, 757, 27}},
        {"CHM", {6805, 1468, 755, 27}},  {"BIO", {11271, 1596, 760, 27}},
        {"GEO", {9843, 1568, 758, 27}},  {"ENG", {7896, 1564, 760, 27}},
        {"FRE", {383, 290, 227, 27}},    {"GER", {1086, 625, 450, 27}},
        {"SPA", {70, 61, 51, 19}}};
    for (TSubjectTables subject : module_.Subjects()) {
        SCOPED_TRACE(subject.code);
        const std::vector<ResultRow> schools = ReadResultRows(subject.perSchool);
        const std::vector<ResultRow> districts = ReadResultRows(subject.perDistrict);
        // Sets, so that the many schools sharing a district, a type or a region count once.
        std::set<std::pair<std::string, int>> pairs;
        std::set<std::string> districtCodes;
        std::set<std::string> regionCodes;
        for (const ResultRow& row : schools) {
            pairs.insert({row.id, row.type});
            districtCodes.insert(row.id);
            regionCodes.insert(row.parentId);
        }
        // at() throws for a subject code that the table above does not list, which fails the test
        // instead of passing over the subject.
        const Content& content = expected.at(subject.code);
        EXPECT_EQ(schools.size(), content.schoolRows);
        EXPECT_EQ(districts.size(), content.districtRows);
        // Counted from the school rows but expected to equal the number of district rows: the two
        // tables must agree on how many pairs there are.
        EXPECT_EQ(pairs.size(), content.districtRows);
        EXPECT_EQ(districtCodes.size(), content.districts);
        EXPECT_EQ(regionCodes.size(), content.regions);
    }
}

TEST_F(EmbeddedTables, ResultRowsKeepTheInvariants) {
    // Six of the fourteen types in the school-type table; a row of another type would be an error
    // here even though that type has a name.
    const std::set<int> resultTypes = {1, 3, 5, 8, 9, 10};
    for (TSubjectTables subject : module_.Subjects()) {
        for (TdxMemData* table : {&subject.perSchool, &subject.perDistrict}) {
            SCOPED_TRACE(table->Name());
            const bool perDistrict = table == &subject.perDistrict;
            for (const ResultRow& row : ReadResultRows(*table)) {
                SCOPED_TRACE(row.recId);
                ASSERT_FALSE(row.anyNull);
                EXPECT_TRUE(resultTypes.contains(row.type)) << row.type;
                // A row without candidates would also break the weighted mean in
                // DistrictRowsFollowFromTheSchoolRows, which divides by their sum.
                EXPECT_GE(row.candidates, 1);
                int64_t sum = 0;
                for (int64_t percent : row.percent) {
                    EXPECT_GE(percent, 0);
                    sum += percent;
                }
                // Percentages are integers in units of 0.0001 %, so 1000000 is 100 %. Ten
                // separately rounded bands need not add up exactly; a sum from 999996 to 1000004
                // is accepted.
                EXPECT_NEAR(sum, 1000000, 4);
                // Invariants 1 and 2: the row's ID is a district, and ParentID its region.
                const Territory* district = TerritoryOf(row.id);
                ASSERT_NE(district, nullptr);
                // Fatal, because a region or the country here would make the parent comparison
                // below meaningless.
                ASSERT_TRUE(IsDistrict(*district));
                EXPECT_EQ(district->parentId.AsAnsiString(), row.parentId);
                // Invariant 4, and a district row names its district.
                EXPECT_LE(row.name.size(), perDistrict ? 54u : 254u);
                // School rows carry the school's own name, so only district rows can be compared
                // with the territory table. Their ANSI text is converted because Territory keeps
                // UTF-8.
                if (perDistrict) {
                    EXPECT_EQ(AnsiToUtf8(row.name), district->name);
                }
            }
        }
    }
}

TEST_F(EmbeddedTables, DistrictRowsFollowFromTheSchoolRows) {
    for (TSubjectTables subject : module_.Subjects()) {
        SCOPED_TRACE(subject.code);
        // 64 bits are needed: 1079 candidates, all in one band, weigh 1079 × 1000000, and doubling
        // that for the rounding below already exceeds a signed 32-bit integer.
        struct Sums {
            int64_t candidates = 0;
            std::array<int64_t, 10> weighted{};
        };
        std::map<std::pair<std::string, int>, Sums> sums;
        for (const ResultRow& row : ReadResultRows(subject.perSchool)) {
            // The first school of a pair creates its entry with zero sums; later ones add to it.
            Sums& pair = sums[{row.id, row.type}];
            pair.candidates += row.candidates;
            for (size_t band = 0; band < 10; ++band)
                pair.weighted[band] += row.candidates * row.percent[band];
        }
        std::set<std::pair<std::string, int>> seen;
        for (const ResultRow& row : ReadResultRows(subject.perDistrict)) {
            SCOPED_TRACE(row.id + " " + std::to_string(row.type));
            // No repeats here, a match in sums for each row, and equal sizes at the end together
            // make the district rows and the pairs correspond one to one.
            ASSERT_TRUE(seen.insert({row.id, row.type}).second) << "the pair repeats";
            const auto it = sums.find({row.id, row.type});
            ASSERT_NE(it, sums.end());
            const Sums& pair = it->second;
            EXPECT_EQ(row.candidates, pair.candidates);
            // The candidate-weighted mean, rounded half up to four decimals; where all ten bands
            // lie half way, which would add up to 100.0005 %, the last is rounded down.
            std::array<int64_t, 10> mean{};
            // Adding half the divisor before the integer division rounds half up. Two schools of
            // one candidate each with 500001 and 500000 weigh 1000001; (2000002 + 2) / 4 gives
            // 500001 for the exact 500000.5.
            for (size_t band = 0; band < 10; ++band)
                mean[band] = (2 * pair.weighted[band] + pair.candidates) / (2 * pair.candidates);
            // Ten halves rounded up add 5 to a total of 1000000; lowering the last band brings
            // 1000005 back to 1000004, the most that ResultRowsKeepTheInvariants accepts.
            if (std::accumulate(mean.begin(), mean.end(), int64_t{0}) > 1000004) --mean[9];
            for (size_t band = 0; band < 10; ++band)
                EXPECT_EQ(row.percent[band], mean[band]) << "band " << band + 1;
        }
        EXPECT_EQ(seen.size(), sums.size());
    }
}

TEST_F(EmbeddedTables, FirstUkrainianDistrictRowIsTheQuotedOne) {
    const std::vector<ResultRow> rows = ReadResultRows(module_.mdUKR_A);
    ASSERT_FALSE(rows.empty());
    const ResultRow& first = rows.front();
    EXPECT_EQ(first.recId, 1);
    EXPECT_EQ(first.id, "0110136600");
    EXPECT_EQ(first.parentId, "0100000000");
    EXPECT_EQ(AnsiToUtf8(first.name), "м.Сімферополь. Київський район міста");
    EXPECT_EQ(first.type, 1);
    // 10.4727 % in units of 0.0001 %.
    EXPECT_EQ(first.percent[0], 104727);
    EXPECT_EQ(first.percent[9], 0);
    EXPECT_EQ(first.candidates, 1079);
}

TEST_F(EmbeddedTables, SchoolStreamsDeclareLongNamesAndDistrictStreamsShortOnes) {
    for (TSubjectTables subject : module_.Subjects()) {
        for (TdxMemData* table : {&subject.perSchool, &subject.perDistrict}) {
            const ResourceEntry* entry =
                ProgramResources().Find(AnsiUpperCase(table->Name()), RT_RCDATA);
            ASSERT_NE(entry, nullptr) << table->Name();
            TCustomMemoryStream stream(entry->bytes);
            const TdxStreamDefinitions definitions = ReadStreamDefinitions(stream);
            ASSERT_EQ(definitions.fields.size(), 15u);
            EXPECT_EQ(definitions.fields[2].name, "SCName");
            // Declared sizes, not lengths in use: the names themselves stay within 254 and 54
            // bytes, as ResultRowsKeepTheInvariants checks.
            EXPECT_EQ(definitions.fields[2].size, table == &subject.perSchool ? 255 : 100);
        }
    }
}

// The sample tables are as large as the real ones: school names of official length, about
// 44.5 MB in all and 5.8 MB for the largest.
TEST_F(EmbeddedTables, TakeAsMuchRoomAsTheRealTables) {
    size_t total = 0;
    size_t largest = 0;
    // Every entry counts towards the total, the description too where there is one; it is text and
    // tiny beside the tolerance of a million bytes.
    for (const ResourceEntry& entry : ProgramResources().Entries()) {
        total += entry.bytes.size();
        largest = std::max(largest, entry.bytes.size());
    }
    EXPECT_NEAR(static_cast<double>(total), 44.5e6, 1.0e6);
    EXPECT_NEAR(static_cast<double>(largest), 5.8e6, 0.2e6);
    // Sizes alone could be met by padding, so the mean length of the school names is checked too:
    // 82 to 98 bytes, one byte to a character in the ANSI code page.
    size_t nameLengths = 0;
    const std::vector<ResultRow> schools = ReadResultRows(module_.mdUKR);
    for (const ResultRow& row : schools) nameLengths += row.name.size();
    EXPECT_NEAR(static_cast<double>(nameLengths) / static_cast<double>(schools.size()), 90, 8);
}

// Every embedded table decoded in one pass from memory holds, byte for byte, what reading its
// stream value by value leaves.
TEST_F(EmbeddedTables, DecodeInOnePassWhatReadingValueByValueReads) {
    for (TdxMemData* table : module_.Tables()) {
        const ResourceEntry* entry =
            ProgramResources().Find(AnsiUpperCase(table->Name()), RT_RCDATA);
        ASSERT_NE(entry, nullptr) << table->Name();
        // The fields to declare depend on whose stream it is, told by the table's address: the
        // territory and school-type tables have their own, and all the others share the result
        // fields.
        const auto declare = [&](TdxMemData& copy) {
            if (table == &module_.mdRegions)
                DeclareTerritoryFields(copy);
            else if (table == &module_.mdSCType)
                DeclareSchoolTypeFields(copy);
            else
                DeclareResultFields(copy);
        };
        const auto [inMemory, piecewise] = LoadBothWays(entry->bytes, declare);
        // Checked against the table SetUp loaded, so two copies that both came out empty could not
        // pass by being equal.
        EXPECT_EQ(inMemory.records.size(), static_cast<size_t>(table->StoredRecordCount()));
        EXPECT_TRUE(inMemory == piecewise) << table->Name();
    }
}

// After the start-up's loads and its switching on of the filters, with nothing focused: every
// territory and school type shown, no result row, whether the pass was prepared or not.
TEST_F(EmbeddedTables, ShowNoResultRowUntilATerritoryIsFocused) {
    // A global that outlives the fixture, so an earlier test may have left a territory focused.
    // Reset before the filters go on, since it bears on which rows they admit.
    TerLevel = 0;
    for (TSubjectTables subject : module_.Subjects()) {
        for (TdxMemData* table : {&subject.perSchool, &subject.perDistrict}) {
            table->SetFiltered(true);
            EXPECT_EQ(table->RecordCount(), 0) << table->Name();
            EXPECT_TRUE(table->IsEmpty()) << table->Name();
            // Without the preparing handler the filter has to judge the records unaided, and must
            // come to the same empty result.
            table->SetOnPrepareFilterPass({});
            EXPECT_EQ(table->RecordCount(), 0) << table->Name();
            // The stored count ignores the filter: the zeros above come from filtering, not from a
            // table that failed to load.
            EXPECT_GT(table->StoredRecordCount(), 0) << table->Name();
        }
    }
    // No filter was switched on for these two, so they show every record they store.
    EXPECT_EQ(module_.mdRegions.RecordCount(), module_.mdRegions.StoredRecordCount());
    EXPECT_EQ(module_.mdSCType.RecordCount(), 14);
}

}  // namespace
}  // namespace kord
