// Locate, lookup and KeyRecNo: which records keys match, with and without options and filters.
#include <gtest/gtest.h>

#include "platform/core/exceptions.h"
#include "tests/memtable/table_fixtures.h"

namespace kord {
namespace {

using testing::Ansi;

// Looks records up by key values in three ways: Lookup returns field values and leaves the cursor,
// Locate moves the cursor and reports success, and KeyRecNo returns a position or -1. They share
// their matching rules, so null, empty, partial, multi-field and numeric keys are tried through
// whichever shows the result best. Expected numbers are positions among the six territory records
// from SetUp, except under a filter, where they are positions in the view.
class KeySearchTest : public ::testing::Test {
protected:
    void SetUp() override { testing::LoadTerritories(table); }
    TdxMemData table{"mdRegions"};
};

TEST_F(KeySearchTest, LookupGivesTheFieldOfTheFirstMatchAndLeavesTheCursor) {
    table.SetRecNo(4);
    EXPECT_EQ(table.Lookup("ID", Variant("0500000000"), "TerName"), Ansi("Вінницька область"));
    EXPECT_TRUE(table.Lookup("ID", Variant("9999999999"), "TerName").IsNull());
    EXPECT_EQ(table.RecNo(), 4);
    // Several result fields come back as an array in the order named. A name no field has yields a
    // null element, unlike an unknown key field, which raises.
    const Variant both = table.Lookup("ID", Variant("0700000000"), "TerName;NoSuchField");
    ASSERT_EQ(both.ElementCount(), 2u);
    EXPECT_EQ(both.Elements()[0], Ansi("Волинська область"));
    EXPECT_TRUE(both.Elements()[1].IsNull());
    EXPECT_EQ(table.Lookup("ID", Variant("0700000000"), "RecId"), Variant(5));
}

TEST_F(KeySearchTest, LocateMatchesByTheOptions) {
    struct Case {
        const char* key;
        TLocateOptions options;
        int recNo;  // -1: not found
    } cases[] = {
        {"м.жмеринка", {}, -1},
        {"м.жмеринка", {TLocateOption::loCaseInsensitive}, 3},
        {"м.Ж", {TLocateOption::loPartialKey}, 3},
        {"м.ж", {TLocateOption::loPartialKey}, -1},
        {"м.ж", {TLocateOption::loPartialKey, TLocateOption::loCaseInsensitive}, 3},
        {"Барський район", {}, 4},
        {"Барський", {}, -1},
        {"", {TLocateOption::loPartialKey}, -1},
        {"Вінницька область та інше", {TLocateOption::loPartialKey}, -1},
    };
    for (const Case& c : cases) {
        // Starting at the last record shows that the search also covers records before the cursor:
        // a match at 3 is found from 6.
        table.SetRecNo(6);
        const bool found = table.Locate("TerName", Ansi(c.key), c.options);
        EXPECT_EQ(found, c.recNo > 0) << c.key;
        EXPECT_EQ(table.RecNo(), c.recNo > 0 ? c.recNo : 6)
            << c.key << ": the cursor stays when nothing is found";
    }
}

TEST_F(KeySearchTest, AnEmptyKeyMatchesOnlyAnEmptyValue) {
    TdxMemData names("mdNames");
    names.AddField<TStringField>("N", 10);
    TMemoryStream stream = testing::WriteStream(
        {{"N", TFieldType::ftString, 10}}, {{Variant("ab")}, {Variant("")}, {Variant::Null()}});
    names.LoadFromStream(stream);
    // The empty text at 2 and the null at 3 are kept apart: a null key passes over record 2. Even
    // with partial matching, the empty key skips "ab" and stops at 2.
    EXPECT_EQ(names.KeyRecNo(Variant(""), "N"), 2);
    EXPECT_TRUE(names.Locate("N", Variant(""), {TLocateOption::loPartialKey}));
    EXPECT_EQ(names.RecNo(), 2);
    EXPECT_EQ(names.KeyRecNo(Variant::Null(), "N"), 3) << "a null key matches only a null value";
}

TEST_F(KeySearchTest, ANullKeyFindsTheRootTerritory) {
    EXPECT_EQ(table.KeyRecNo(Variant::Null(), "ParentID"), 1);
    EXPECT_EQ(table.Lookup("ParentID", Variant::Null(), "TerName"), Ansi("УКРАЇНА"));
}

TEST_F(KeySearchTest, SeveralKeyFieldsMatchTogether) {
    // Values pair with field names by position. Records 3 and 4 share the parent 0500000000, so
    // the name decides, and the result is 4.
    const Variant keys(std::vector<Variant>{Variant("0500000000"), Ansi("Барський район")});
    EXPECT_EQ(table.KeyRecNo(keys, "ParentID;TerName"), 4);
    // A single value for two fields is answered with "not found" and does not raise.
    EXPECT_EQ(table.KeyRecNo(Variant("0500000000"), "ParentID;TerName"), -1)
        << "several fields need an array";
    // An array of one is accepted for a single field, and the first of the two children is
    // returned.
    EXPECT_EQ(table.KeyRecNo(Variant(std::vector<Variant>{Variant("0500000000")}), "ParentID"), 3);
}

TEST_F(KeySearchTest, OnAFilteredTableOnlyVisibleRecordsAreFoundAtTheirViewPositions) {
    // The view holds the root and the two children of 0500000000, stored as 1, 3 and 4 and seen at
    // 1, 2 and 3. Hence 0520200000 is at 3 and 0510400000 at 2.
    table.SetOnFilterRecord([](TDataSet& d, bool& accept) {
        accept = d.FieldByName("ParentID").AsString() == "0500000000" ||
                 d.FieldByName("ParentID").IsNull();
    });
    table.SetFiltered(true);
    EXPECT_TRUE(table.Locate("ID", Variant("0520200000"), {}));
    EXPECT_EQ(table.RecNo(), 3);
    EXPECT_FALSE(table.Locate("ID", Variant("0700000000"), {}));
    EXPECT_EQ(table.KeyRecNo(Variant("0510400000"), "ID"), 2);
}

TEST_F(KeySearchTest, NumbersAndDecimalsAreKeysOfTheirFieldType) {
    TdxMemData results("mdUKR");
    results.AddField<TIntegerField>("C");
    results.AddField<TBCDField>("C1Per", 12);
    // Currency holds ten-thousandths, so 104727 stands for 10.4727. The text "1079", the float
    // 10.4727 and the integer 0 below must be converted to the field's type before they are
    // compared.
    TMemoryStream stream = testing::WriteStream(
        {{"C", TFieldType::ftInteger, 4}, {"C1Per", TFieldType::ftBCD, 34}},
        {{Variant(5), Variant(Currency{104727})}, {Variant(1079), Variant(Currency{0})}});
    results.LoadFromStream(stream);
    EXPECT_EQ(results.KeyRecNo(Variant("1079"), "C"), 2);
    EXPECT_EQ(results.KeyRecNo(Variant(10.4727), "C1Per"), 1);
    EXPECT_EQ(results.KeyRecNo(Variant(0), "C1Per"), 2);
    EXPECT_EQ(results.Lookup("C", Variant(5), "C1Per"), Variant(Currency{104727}));
}

TEST_F(KeySearchTest, KeyFieldErrors) {
    try {
        table.Locate("", Variant("x"), {});
        // Reached only if nothing was raised. It ends the test there, so the later cases would not
        // run.
        FAIL();
    } catch (const EdxException& error) {
        EXPECT_STREQ(error.what(), "Field '' not found");
    }
    try {
        table.Lookup("Nope", Variant("x"), "TerName");
        FAIL();
    } catch (const EDatabaseError& error) {
        EXPECT_STREQ(error.what(), "Field 'Nope' not found");
    }
    TdxMemData blobs("mdBlobs");
    blobs.AddField<TMemoField>("Notes");
    // The table is open but has no records, so the error has to come from checking the key field
    // and not from comparing a value.
    blobs.Open();
    try {
        blobs.KeyRecNo(Variant("x"), "Notes");
        FAIL();
    } catch (const EDatabaseError& error) {
        EXPECT_STREQ(error.what(), "Field 'Notes' is of an unsupported type");
    }
}

}  // namespace
}  // namespace kord
