// The territory filter shared by the result tables: nothing at the country, a region's rows at
// level 1, a district's rows at level 2, and NVL's null handling that keeps nulls from matching.
#include <gtest/gtest.h>

#include <set>

#include "data/data_module.h"
#include "memtable/table_stream_writer.h"
#include "platform/core/code_page.h"
#include "tests/data/result_rows.h"

namespace kord {
namespace {

using testing::ReadResultRows;
using testing::ResultStreamOf;

// An empty string and a zero are values, not nulls, and must come back unchanged even though a
// default is offered.
TEST(NVL, GivesTheDefaultOnlyForNull) {
    struct Case {
        Variant value;
        Variant defaultValue;
        Variant expected;
    };
    const Case cases[] = {
        {Variant::Null(), Variant("-1"), Variant("-1")},
        {Variant(""), Variant("-1"), Variant("")},
        {Variant("0500000000"), Variant("0"), Variant("0500000000")},
        {Variant(int32_t{0}), Variant("-1"), Variant(int32_t{0})},
    };
    for (const Case& c : cases) {
        const Variant result = NVL(c.value, c.defaultValue);
        // The type is checked apart from the value, so a result that merely compares equal to the
        // expected one does not pass.
        EXPECT_EQ(result.Type(), c.expected.Type());
        EXPECT_TRUE(result == c.expected);
    }
}

// Writes a territory table from pairs of code and parent code; a null parent pointer is stored as
// a null field, not as an empty string. Each name is "T" plus the code, for example "T0500000000".
std::vector<uint8_t> TerritoryStreamOf(
    const std::vector<std::pair<const char*, const char*>>& codeAndParent) {
    TMemoryStream stream;
    TdxMemDataStreamWriter writer(stream);
    writer.WriteHeader();
    writer.WriteFieldDefinitions({{"ID", TFieldType::ftString, 10},
                                  {"ParentID", TFieldType::ftString, 10},
                                  {"TerName", TFieldType::ftString, 150}});
    for (const auto& [code, parent] : codeAndParent) {
        writer.WriteValue(Variant(code));
        writer.WriteValue(parent ? Variant(parent) : Variant::Null());
        writer.WriteValue(Variant(std::string("T") + code));
    }
    return stream.TakeBytes();
}

// Two regions; the first with two districts, the first of which has schools of two types; and a
// row of that district whose region code is missing.
class TerritoryFilter : public ::testing::Test {
protected:
    // Both tables are loaded before the filter is switched on, because the filter compares the
    // rows of mdUKR with the territory focused in mdRegions. TerLevel is 0 at that moment, so the
    // table starts with no visible rows.
    void SetUp() override {
        territories_ = TerritoryStreamOf({{"0000000000", nullptr},
                                          {"0500000000", "0000000000"},
                                          {"0700000000", "0000000000"},
                                          {"0520200000", "0500000000"},
                                          {"0520400000", "0500000000"},
                                          {"0720200000", "0700000000"}});
        schools_ = ResultStreamOf({{"0520200000", "0500000000", "Барська школа", 1, 30},
                                   {"0720200000", "0700000000", "Горохівська школа", 1, 20},
                                   {"0520200000", "0500000000", "Барська гімназія", 8, 50},
                                   {"0520400000", "0500000000", "Бершадська школа", 1, 25},
                                   {"0520200000", nullptr, "Школа без регіону", 1, 5}});
        const ResourceDirectory resources(
            {{"MDREGIONS", RT_RCDATA, 1058, territories_}, {"MDUKR", RT_RCDATA, 1058, schools_}});
        TDataM::LoadTableFromResource("MDREGIONS", module_.mdRegions, resources);
        TDataM::LoadTableFromResource("MDUKR", module_.mdUKR, resources);
        module_.mdUKR.SetFiltered(true);
    }
    // TerLevel is a global that outlives the fixture's module, so a level left over would change
    // what the next test's filter admits.
    void TearDown() override { TerLevel = 0; }

    // The names of the rows the filter admits with `code` focused at `level`.
    std::set<std::string> Admitted(int level, const char* code) {
        // Level and focus are set first, since the refresh decides every row by them. A code that
        // Locate cannot find is reported, as the names returned would then belong to some other
        // focus.
        TerLevel = level;
        EXPECT_TRUE(module_.mdRegions.Locate("ID", Variant(code), {}));
        module_.mdUKR.RefreshFilter();
        std::set<std::string> names;
        for (const testing::ResultRow& row : ReadResultRows(module_.mdUKR))
            names.insert(AnsiToUtf8(row.name));
        // A set merges equal names, so this comparison catches a row admitted twice and also
        // checks RecordCount against the rows actually walked.
        EXPECT_EQ(static_cast<int>(names.size()), module_.mdUKR.RecordCount());
        return names;
    }

    TDataM module_;
    // The streams are members because the resource directory only views their bytes; they must
    // stay alive while SetUp loads from them.
    std::vector<uint8_t> territories_;
    std::vector<uint8_t> schools_;
};

TEST_F(TerritoryFilter, CountryAdmitsNothing) {
    EXPECT_EQ(module_.mdUKR.RecordCount(), 0);  // switched on while the country is focused
    // A region is focused here, yet level 0 alone settles the result.
    EXPECT_TRUE(Admitted(0, "0500000000").empty());
}

TEST_F(TerritoryFilter, RegionAdmitsTheRowsOfItsDistricts) {
    // Four rows have district codes of this region, but the one with a null ParentID is left out:
    // at level 1 a row is matched by its parent code, not by the leading digits of its own.
    EXPECT_EQ(Admitted(1, "0500000000"),
              (std::set<std::string>{"Барська школа", "Барська гімназія", "Бершадська школа"}));
    EXPECT_EQ(Admitted(1, "0700000000"), (std::set<std::string>{"Горохівська школа"}));
}

TEST_F(TerritoryFilter, DistrictAdmitsItsOwnSchoolsOfEveryType) {
    // Three rows carry this ID. The one without a region code stays out, so level 2 needs the
    // parent code to match as well as the district's own.
    EXPECT_EQ(Admitted(2, "0520200000"),
              (std::set<std::string>{"Барська школа", "Барська гімназія"}));
    EXPECT_EQ(Admitted(2, "0520400000"), (std::set<std::string>{"Бершадська школа"}));
}

TEST_F(TerritoryFilter, UnknownLevelKeepsEveryRow) {
    // All five rows pass, including the one without a region code.
    EXPECT_EQ(Admitted(3, "0520200000").size(), 5u);
}

TEST_F(TerritoryFilter, ServesATableWithWiderCodeFields) {
    // Codes are 40 wide in this table but 10 in the stream, and the table lacks the stream's type,
    // percentage and count fields. The filter must still match the codes as equal.
    TdxMemData wide("mdWide");
    wide.AddField<TStringField>("ID", 40);
    wide.AddField<TStringField>("ParentID", 40);
    wide.AddField<TStringField>("SCName", 255);
    const ResourceDirectory resources({{"MDWIDE", RT_RCDATA, 1058, schools_}});
    TDataM::LoadTableFromResource("MDWIDE", wide, resources);
    // The handler belongs to the module but judges whichever table it is passed, so another table
    // can borrow it. The lambda captures the fixture, which outlives this local table.
    wide.SetOnFilterRecord(
        [this](TDataSet& dataSet, bool& accept) { module_.mdUKRFilterRecord(dataSet, accept); });
    wide.SetFiltered(true);
    TerLevel = 2;
    ASSERT_TRUE(module_.mdRegions.Locate("ID", Variant("0520200000"), {}));
    wide.RefreshFilter();
    // The same two rows as in the district test for this code.
    EXPECT_EQ(wide.RecordCount(), 2);
}

TEST_F(TerritoryFilter, LeavesTheFocusedTerritoryWhereItIs) {
    // The filter reads the focused territory while passing over the school rows; moving that
    // cursor would change the focus for the rows still to be judged.
    Admitted(2, "0520400000");
    EXPECT_EQ(module_.mdRegions.FieldByName("ID").AsString(), "0520400000");
}

// The same on the embedded tables: a region's per-district rows and a city's schools.
TEST(TerritoryFilterOnEmbeddedTables, AdmitsExactlyTheFocusedTerritorysRows) {
    TDataM module;
    TDataM::LoadTableFromResource("mdRegions", module.mdRegions);
    TDataM::LoadTableFromResource("mdUKR_A", module.mdUKR_A);
    TDataM::LoadTableFromResource("mdUKR", module.mdUKR);
    // Both tables are read whole before any filter is switched on; the expected rows are picked
    // from these lists.
    const std::vector<testing::ResultRow> districtRows = ReadResultRows(module.mdUKR_A);
    const std::vector<testing::ResultRow> schoolRows = ReadResultRows(module.mdUKR);
    const Variant city =
        module.mdRegions.Lookup("TerName", Variant(Utf8ToAnsi("м.Жмеринка")), "ID");
    // The code is used for the focus and the comparison below, so the test goes on only if the
    // lookup gave a text.
    ASSERT_TRUE(city.IsText());

    module.mdUKR_A.SetFiltered(true);
    module.mdUKR.SetFiltered(true);
    TerLevel = 1;
    ASSERT_TRUE(module.mdRegions.Locate("ID", Variant("0500000000"), {}));
    module.mdUKR_A.RefreshFilter();
    std::vector<int> expected;
    for (const testing::ResultRow& row : districtRows) {
        // Record numbers are gathered in table order, so comparing the vectors checks the order of
        // the admitted rows as well as their choice.
        if (row.parentId == "0500000000") expected.push_back(row.recId);
    }
    std::vector<int> admitted;
    for (const testing::ResultRow& row : ReadResultRows(module.mdUKR_A))
        admitted.push_back(row.recId);
    // Two empty lists would compare equal, so the expected one must hold something.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(admitted, expected);

    TerLevel = 2;
    ASSERT_TRUE(module.mdRegions.Locate("ID", city, {}));
    module.mdUKR.RefreshFilter();
    expected.clear();
    for (const testing::ResultRow& row : schoolRows) {
        if (row.id == city.AsAnsiString()) expected.push_back(row.recId);
    }
    admitted.clear();
    for (const testing::ResultRow& row : ReadResultRows(module.mdUKR))
        admitted.push_back(row.recId);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(admitted, expected);
    TerLevel = 0;
}

// The records a table's filter admits now, decided once for the pass and, with the preparation
// removed, by the record handler for each record.
std::pair<std::vector<int32_t>, std::vector<int32_t>> ViewsOfBothPasses(TdxMemData& table) {
    // Installed here by hand, so the first pass is decided by the preparation whatever the table
    // had before. The result is copied before the preparation is removed, and the table is left
    // without one; each call therefore installs it anew.
    table.SetOnPrepareFilterPass(
        [](const TdxCustomMemData& results) { return TDataM::PrepareTerritoryFilter(results); });
    const std::vector<int32_t> prepared = table.VisibleRecords();
    table.SetOnPrepareFilterPass({});
    return {prepared, table.VisibleRecords()};
}

// Every territory focused at every level, on the fixture's rows and on codes that only NVL's
// fallbacks match: a territory coded "-1" and one without codes against rows without them.
TEST_F(TerritoryFilter, DecidedOncePerPassAdmitsWhatTheHandlerAdmits) {
    // The territory "0" has a null parent and "-1" is a real code here, so values that NVL puts in
    // place of nulls can meet codes that look the same.
    const std::vector<uint8_t> territories = TerritoryStreamOf(
        {{"0500000000", "0000000000"}, {"0520200000", "0500000000"}, {"-1", "-1"}, {"0", nullptr}});
    // The last row's codes are one zero short: "052020000" is a prefix of "0520200000" but not
    // equal to it, so both ways of filtering must treat it alike.
    const std::vector<uint8_t> schools =
        ResultStreamOf({{"0520200000", "0500000000", "Барська школа", 1, 30},
                        {"0520200000", nullptr, "Школа без регіону", 1, 5},
                        {"-1", "-1", "Школа з кодом -1", 1, 5},
                        {"052020000", "050000000", "Школа з коротким кодом", 1, 5}});
    const ResourceDirectory resources(
        {{"MDREGIONS", RT_RCDATA, 1058, territories}, {"MDUKR", RT_RCDATA, 1058, schools}});
    // These loads replace the fixture's rows; the filter on mdUKR stays switched on from SetUp.
    TDataM::LoadTableFromResource("MDREGIONS", module_.mdRegions, resources);
    TDataM::LoadTableFromResource("MDUKR", module_.mdUKR, resources);
    int admittedSomewhere = 0;
    for (int level = 0; level <= 3; ++level) {
        TerLevel = level;
        // Moving the cursor of mdRegions is what changes the focus. Four levels by four
        // territories give 16 comparisons.
        for (module_.mdRegions.First(); !module_.mdRegions.Eof(); module_.mdRegions.Next()) {
            const auto [prepared, byHandler] = ViewsOfBothPasses(module_.mdUKR);
            EXPECT_EQ(prepared, byHandler) << level << " " << module_.mdRegions.RecNo();
            admittedSomewhere += static_cast<int>(prepared.size());
        }
    }
    // Views that are empty everywhere would also agree, so the total shows that rows were really
    // compared.
    EXPECT_GT(admittedSomewhere, 4);
}

TEST(TerritoryFilterOnEmbeddedTables, DecidedOncePerPassAdmitsWhatTheHandlerAdmits) {
    TDataM module;
    // Each table's own name serves as its resource name; letter case does not matter to the
    // search.
    for (TdxMemData* table : module.Tables()) TDataM::LoadTableFromResource(table->Name(), *table);
    module.mdUKR.SetFiltered(true);
    module.mdMAT_A.SetFiltered(true);
    for (int level = 0; level <= 2; ++level) {
        TerLevel = level;
        size_t admitted = 0;
        for (module.mdRegions.First(); !module.mdRegions.Eof(); module.mdRegions.Next()) {
            for (TdxMemData* table : {&module.mdUKR, &module.mdMAT_A}) {
                const auto [prepared, byHandler] = ViewsOfBothPasses(*table);
                // An assertion rather than an expectation: the first difference ends the test
                // instead of repeating for every territory that follows.
                ASSERT_EQ(prepared, byHandler) << table->Name() << " " << level;
                admitted += prepared.size();
            }
        }
        // The country level admits no rows, so a count is asked for only at levels 1 and 2, summed
        // over all territories and both tables.
        if (level > 0) {
            EXPECT_GT(admitted, 0u);
        }
    }
    TerLevel = 0;
}

}  // namespace
}  // namespace kord
