// The table's cursor, bookmarks, numbering and field data over loaded records.
#include <gtest/gtest.h>

#include "platform/core/exceptions.h"
#include "tests/memtable/table_fixtures.h"

namespace kord {
namespace {

using testing::Ansi;
using testing::Column;

// Each test has its own table holding the same six territories, with RecIds 1 to 6 equal to their
// positions. There are four fields: RecId, which the table adds itself, and the three declared
// ones.
class MemDataTest : public ::testing::Test {
protected:
    void SetUp() override { testing::LoadTerritories(table); }
    TdxMemData table{"mdRegions"};
};

TEST_F(MemDataTest, RecIdIsTheFirstHiddenCalculatedField) {
    TField& recId = table.Field(0);
    EXPECT_EQ(recId.FieldName(), "RecId");
    // The component name is the table's name followed by the field's name.
    EXPECT_EQ(recId.Name(), "mdRegionsRecId");
    EXPECT_TRUE(recId.Calculated());
    EXPECT_FALSE(recId.Visible());
    EXPECT_EQ(table.RecIdField(), &recId);
}

TEST_F(MemDataTest, WalkingForwardAndBack) {
    EXPECT_EQ(Column(table, "ID").size(), 6u);
    table.Last();
    EXPECT_EQ(table.RecNo(), 6);
    EXPECT_TRUE(table.Eof());
    table.Prior();
    EXPECT_EQ(table.FieldByName("ID").AsString(), "0700000000");
    // From record 5 just four steps back are possible. MoveBy returns the distance really moved,
    // -4 and not -10, and running into the start sets Bof.
    EXPECT_EQ(table.MoveBy(-10), -4);
    EXPECT_TRUE(table.Bof());
    EXPECT_EQ(table.RecNo(), 1);
}

// A walk that only reads sees every record's stored values as a copying walk does, RecId too,
// and leaves the cursor's record in the active buffer; a table with values that only a buffer
// holds (calculated by a handler, blobs) is walked by copies.
TEST_F(MemDataTest, AReadingWalkSeesWhatACopyingWalkSees) {
    std::vector<std::string> copied;
    for (table.First(); !table.Eof(); table.Next())
        copied.push_back(table.FieldByName("TerName").AsString());
    // The walk starts from record 2, so that returning to it afterwards can be told apart from
    // simply standing on the first or last record.
    table.First();
    table.Next();
    const TBookmark start = table.GetBookmark();
    // From here until EndReadingWalk the fields may be read without each record being copied into
    // the active buffer. The answer has to be checked, because the table can refuse and must then
    // be walked by copies.
    ASSERT_TRUE(table.BeginReadingWalk());
    std::vector<std::string> read;
    std::vector<int> recIds;
    for (table.First(); !table.Eof(); table.Next()) {
        read.push_back(table.FieldByName("TerName").AsString());
        recIds.push_back(table.FieldByName("RecId").AsInteger());
    }
    // The walk is ended before going back to the bookmark, so that the cursor's record is in the
    // active buffer again when ID is read below.
    table.EndReadingWalk();
    table.GotoBookmark(start);
    EXPECT_EQ(read, copied);
    EXPECT_EQ(recIds, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(table.FieldByName("ID").AsString(), "0500000000");
    // The edited text exists just in the buffer until Post. A walk reading the stored values would
    // miss it, so the table refuses.
    table.Edit();
    table.FieldByName("TerName").SetAsString("Vinnytsia");
    EXPECT_FALSE(table.BeginReadingWalk()) << "an edit in progress is read from its buffer";
    table.Cancel();

    TdxMemData calculated("mdCalculated");
    testing::DeclareTerritoryFields(calculated);
    // The handler does nothing, but having one is enough for a refusal.
    calculated.OnCalcFields = [](TDataSet&) {};
    TMemoryStream stream = testing::WriteStream(testing::TerritoryDefs(), testing::TerritoryRows());
    calculated.LoadFromStream(stream);
    EXPECT_FALSE(calculated.BeginReadingWalk());
}

TEST_F(MemDataTest, RecordNumberOutsideTheRangeChangesNothing) {
    table.SetRecNo(3);
    // Six records are loaded, so 0 and 7 are the numbers just outside the range on either side.
    // None of the four raises, and the cursor stays on record 3.
    for (int n : {0, -1, 7, 100}) {
        table.SetRecNo(n);
        EXPECT_EQ(table.RecNo(), 3) << n;
        EXPECT_EQ(table.FieldByName("ID").AsString(), "0510400000") << n;
    }
}

TEST_F(MemDataTest, BookmarksFindTheirRecordAgain) {
    table.SetRecNo(4);
    const TBookmark mark = table.GetBookmark();
    table.First();
    table.GotoBookmark(mark);
    EXPECT_EQ(table.RecNo(), 4);
    EXPECT_TRUE(table.BookmarkValid(mark));
    table.SetRecNo(2);
    const TBookmark earlier = table.GetBookmark();
    // Bookmarks compare by the place of their records: 2 comes before 4, which gives -1. An empty
    // bookmark sorts after one that has a record, and two empty ones are equal.
    EXPECT_EQ(table.CompareBookmarks(earlier, mark), -1);
    EXPECT_EQ(table.CompareBookmarks(mark, earlier), 1);
    EXPECT_EQ(table.CompareBookmarks(mark, mark), 0);
    EXPECT_EQ(table.CompareBookmarks({}, mark), 1);
    EXPECT_EQ(table.CompareBookmarks(mark, {}), -1);
    EXPECT_EQ(table.CompareBookmarks({}, {}), 0);
}

TEST_F(MemDataTest, ABookmarkNoRecordHasIsRefused) {
    // Four bytes, the size of an identifier, holding a number that none of the six records has.
    // BookmarkValid answers false quietly, while GotoBookmark raises.
    const TBookmark missing = {99, 0, 0, 0};
    EXPECT_FALSE(table.BookmarkValid(missing));
    try {
        table.GotoBookmark(missing);
        FAIL();
    } catch (const EDatabaseError& error) {
        EXPECT_STREQ(error.what(), "Bookmark not found");
    }
}

TEST_F(MemDataTest, WritingAFieldOutsideTheEditingStatesIsRefused) {
    try {
        // The table is only browsing, as neither Edit nor Insert was called, so the write is
        // refused before any value changes.
        table.FieldByName("TerName").SetAsString("x");
        FAIL();
    } catch (const EDatabaseError& error) {
        EXPECT_STREQ(error.what(), "Dataset not in edit or insert mode");
    }
}

// Closing drops the records but not the fields, RecId among the four. Opening again does not bring
// the records back; they would have to be loaded once more.
TEST_F(MemDataTest, ClosingEmptiesTheTableAndKeepsItsFields) {
    table.Close();
    EXPECT_EQ(table.RecordCount(), 0);
    EXPECT_EQ(table.FieldCount(), 4);
    table.Open();
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_TRUE(table.Eof());
}

TEST(MemData, FieldsOfTypesWithoutStorageKeepTheTableClosed) {
    for (TFieldType type : {TFieldType::ftVariant}) {
        TdxMemData table("mdBad");
        table.AddField<TStringField>("ID", 10);
        auto field = CreateField(type, 0);
        field->SetFieldName("Anything");
        table.AddField(std::move(field));
        try {
            // The type is checked on opening, not when the field is added. The message names the
            // field at fault, and the table must stay inactive after the error.
            table.Open();
            FAIL();
        } catch (const EDatabaseError& error) {
            EXPECT_STREQ(error.what(), "Unsupported field type: Anything");
        }
        EXPECT_FALSE(table.Active());
    }
}

TEST(MemData, EveryTypeWithAStreamCodeIsStoredAndReadBack) {
    TdxMemData table("mdAll");
    // Each entry gives a type, the value to store and the text it must read back as. The Currency
    // counts ten-thousandths, so 104727 reads as 10.4727. A TDateTime counts days from 30 December
    // 1899, so 40330 is 1 June 2010 and the added .5 is noon. Inside this test the name hides the
    // Column helper.
    struct Column {
        TFieldType type;
        Variant value;
        const char* text;
    } columns[] = {
        {TFieldType::ftSmallint, Variant(int16_t{-7}), "-7"},
        {TFieldType::ftWord, Variant(uint16_t{65000}), "65000"},
        {TFieldType::ftInteger, Variant(123456), "123456"},
        {TFieldType::ftLargeint, Variant(int64_t{1} << 40), "1099511627776"},
        {TFieldType::ftBoolean, Variant(true), "True"},
        {TFieldType::ftFloat, Variant(2.5), "2.5"},
        {TFieldType::ftCurrency, Variant(-0.125), "-0.125"},
        {TFieldType::ftBCD, Variant(Currency{104727}), "10.4727"},
        {TFieldType::ftDate, Variant(TDateTime{40330}), "2010-06-01"},
        {TFieldType::ftDateTime, Variant(TDateTime{40330.5}), "2010-06-01 12:00:00"},
        {TFieldType::ftWideString, Variant(u"Київ"), "Київ"},
    };
    std::vector<TdxStreamFieldDef> defs;
    std::vector<Variant> row;
    for (size_t i = 0; i < std::size(columns); ++i) {
        const std::string name = "F" + std::to_string(i);
        auto field = CreateField(columns[i].type, 20);
        field->SetFieldName(name);
        // A wide string is declared in the stream with the same 20 that its field was created
        // with. The other types are declared with the size of their data.
        const int size = columns[i].type == TFieldType::ftWideString ? 20 : field->DataSize();
        table.AddField(std::move(field));
        defs.push_back({name, columns[i].type, size});
        row.push_back(columns[i].value);
    }
    TMemoryStream stream = testing::WriteStream(defs, {row});
    table.LoadFromStream(stream);
    for (size_t i = 0; i < std::size(columns); ++i) {
        // AsString gives ANSI text, while the expected texts are UTF-8 literals, so the result is
        // converted first. This matters for the Cyrillic one.
        EXPECT_EQ(AnsiToUtf8(table.FieldByName("F" + std::to_string(i)).AsString()),
                  columns[i].text)
            << i;
    }
}

// An integer field takes both ends of its range and keeps them; one beyond either end is refused
// with a message naming the value, the field and the range, and the record keeps its value.
TEST(MemData, IntegerFieldsTakeBothEndsOfTheirRangeAndRefuseWhatLiesBeyond) {
    struct Range {
        TFieldType type;
        const char* name;
        int64_t low, high;
        // False for the 64-bit type: the limits are kept in int64_t themselves, so one step beyond
        // them would overflow.
        bool bounded;  // values beyond the range exist at all
    } ranges[] = {
        {TFieldType::ftSmallint, "S", INT16_MIN, INT16_MAX, true},
        {TFieldType::ftWord, "W", 0, UINT16_MAX, true},
        {TFieldType::ftInteger, "I", INT32_MIN, INT32_MAX, true},
        {TFieldType::ftLargeint, "L", INT64_MIN, INT64_MAX, false},
    };
    TdxMemData table("mdRanges");
    std::vector<TdxStreamFieldDef> defs;
    std::vector<Variant> row;
    for (const Range& range : ranges) {
        auto field = CreateField(range.type, 0);
        field->SetFieldName(range.name);
        defs.push_back({range.name, range.type, field->DataSize()});
        table.AddField(std::move(field));
        row.push_back(Variant(1));
    }
    TMemoryStream stream = testing::WriteStream(defs, {row});
    table.LoadFromStream(stream);
    for (const Range& range : ranges) {
        SCOPED_TRACE(range.name);
        TField& field = table.FieldByName(range.name);
        // The low end is written first and the high end last, so the record holds the high end
        // when the refusals below begin.
        for (const int64_t end : {range.low, range.high}) {
            table.Edit();
            field.SetValue(Variant(end));
            table.Post();
            EXPECT_EQ(field.AsString(), std::to_string(end));
        }
        if (!range.bounded) continue;
        // For the Smallint field these are -32769 and 32768. The second must give "32768 is not a
        // valid value for field 'S'. The allowed range is -32768 to 32767".
        for (const int64_t beyond : {range.low - 1, range.high + 1}) {
            table.Edit();
            try {
                field.SetValue(Variant(beyond));
                // Reports without leaving the test, so the edit is still cancelled and the
                // remaining values are tried too.
                ADD_FAILURE() << beyond << " was taken";
            } catch (const EDatabaseError& error) {
                EXPECT_EQ(std::string(error.what()),
                          std::to_string(beyond) + " is not a valid value for field '" +
                              range.name + "'. The allowed range is " + std::to_string(range.low) +
                              " to " + std::to_string(range.high));
            }
            // The refusal comes from SetValue and leaves the edit open. Cancel ends it before the
            // next Edit, and the field must then still read the high end stored above.
            table.Cancel();
            EXPECT_EQ(field.AsString(), std::to_string(range.high));
        }
    }
}

}  // namespace
}  // namespace kord
