// Editing a memory table: how new records are numbered and placed, what inserts and deletes do
// to a filtered view, posts on a sorted table, and the lists staying parallel through any mix of
// edits.
#include <gtest/gtest.h>

#include <random>

#include "memtable/sort.h"
#include "platform/core/exceptions.h"
#include "tests/memtable/table_fixtures.h"

namespace kord {
namespace {

using testing::Column;

// Ten records: Name "r1" … "r10", N 10, 20, … 100.
void LoadTen(TdxMemData& table) {
    // The rows give Name and N only. RecId is not among them, so loading numbers the records
    // itself, and the tests below count on those numbers being 1 to 10, the same as the positions.
    std::vector<std::vector<Variant>> rows;
    for (int i = 1; i <= 10; ++i)
        rows.push_back({Variant("r" + std::to_string(i)), Variant(i * 10)});
    testing::LoadNamesAndNumbers(table, rows);
}

// Reads the first four bytes of a bookmark as the record's identifier. The bytes are copied out
// because a pointer into the bookmark need not be aligned for an int32_t. The bookmark must hold
// at least four bytes, so an empty one must not be passed.
int32_t Identifier(const TBookmark& bookmark) {
    int32_t identifier;
    std::memcpy(&identifier, bookmark.data(), sizeof identifier);
    return identifier;
}

// Appends and posts one record, leaving the cursor on it so that a test can read its numbers
// straight away. With a null recId the field keeps the number the table proposes. A given one is
// written before Post, because Post decides whether it stands. N is never set and stays null,
// which the null sorting test relies on.
void AppendNamed(TdxMemData& table, const std::string& name, Variant recId = Variant::Null()) {
    table.Append();
    table.FieldByName("Name").SetAsString(name);
    if (!recId.IsNull()) table.FieldByName("RecId").SetValue(recId);
    table.Post();
}

// A braced list cannot stand directly in an EXPECT_EQ, because the preprocessor would split it at
// its commas. Inside this call's parentheses it is a single argument.
std::vector<int32_t> Numbers(std::initializer_list<int32_t> numbers) {
    return std::vector<int32_t>(numbers);
}

// RecId and the bookmark's identifier are two separate counters that start out equal. They run
// together to 13, then "d" brings RecId 50 while its identifier is 14. After that RecId goes on
// from the greatest number in use, so "e" gets 51.
TEST(MemEditing, NewRecordsTakeTheNextRecIdAndIdentifierUnlessTheyBringAGreaterRecId) {
    TdxMemData table("mdTen");
    LoadTen(table);
    AppendNamed(table, "a");
    EXPECT_EQ(table.FieldByName("RecId").AsInteger(), 11);
    EXPECT_EQ(Identifier(table.GetBookmark()), 11);
    AppendNamed(table, "b");
    EXPECT_EQ(table.FieldByName("RecId").AsInteger(), 12);
    // RecId 4 belongs to a loaded record and is not greater than the last number, 12, so Post puts
    // 13 in its place.
    AppendNamed(table, "c", Variant(4));
    EXPECT_EQ(table.FieldByName("RecId").AsInteger(), 13) << "a used number is replaced";
    AppendNamed(table, "d", Variant(50));
    EXPECT_EQ(table.FieldByName("RecId").AsInteger(), 50) << "a greater number stays";
    EXPECT_EQ(Identifier(table.GetBookmark()), 14) << "identifiers count on by themselves";
    AppendNamed(table, "e");
    EXPECT_EQ(table.FieldByName("RecId").AsInteger(), 51);
    EXPECT_EQ(table.RecordCount(), 15);
}

// The next number can be seen as soon as Insert is called, but it is used up only by Post. The
// cancelled insert shows 11, and the next record that is really stored gets 11 both as RecId and
// as identifier.
TEST(MemEditing, CancellingAnInsertUsesNoNumber) {
    TdxMemData table("mdTen");
    LoadTen(table);
    table.SetRecNo(4);
    table.Insert();
    EXPECT_EQ(table.FieldByName("RecId").AsInteger(), 11) << "the number it would take";
    table.FieldByName("Name").SetAsString("gone");
    table.Cancel();
    // Cancel brings the cursor back to the record it was on before Insert, not to the row the new
    // record would have taken.
    EXPECT_EQ(table.RecNo(), 4);
    EXPECT_EQ(table.FieldByName("Name").AsString(), "r4");
    AppendNamed(table, "kept");
    EXPECT_EQ(table.FieldByName("RecId").AsInteger(), 11);
    EXPECT_EQ(Identifier(table.GetBookmark()), 11);
}

TEST(MemEditing, InsertingBeforeRecordThreeKeepsEveryOtherRecordsIdentifier) {
    TdxMemData table("mdTen");
    LoadTen(table);
    table.SetRecNo(3);
    // Taken before the insert so that it can show that a bookmark follows its record and not its
    // position. Record r3 moves from position 3 to 4, and the bookmark still finds it.
    const TBookmark third = table.GetBookmark();
    table.Insert();
    table.FieldByName("Name").SetAsString("new");
    table.Post();
    EXPECT_EQ(table.RecNo(), 3);
    EXPECT_EQ(table.FieldByName("Name").AsString(), "new");
    // The new record sits at position 3 with RecId 11. The records after it move down one place
    // and keep the RecIds they had.
    EXPECT_EQ(Column(table, "RecId"),
              (std::vector<std::string>{"1", "2", "11", "3", "4", "5", "6", "7", "8", "9", "10"}));
    table.GotoBookmark(third);
    EXPECT_EQ(table.RecNo(), 4);
    EXPECT_EQ(table.FieldByName("Name").AsString(), "r3");
}

class FilteredEditing : public ::testing::Test {
protected:
    // The view of records 2, 5 and 9; a new record is admitted when its N is not 0.
    void SetUp() override {
        LoadTen(table);
        // The handler is set while filtering is still off, so the view comes into being at the
        // SetFiltered call below.
        table.SetOnFilterRecord([](TDataSet& data, bool& accept) {
            // The handler admits just these four numbers. 20, 50 and 90 belong to r2, r5 and r9,
            // while 7 belongs to no loaded record and is there for a test to insert. Any other
            // number, such as 0 or 51, keeps a record out of the view.
            const int32_t n = data.FieldByName("N").AsInteger();
            accept = n == 20 || n == 50 || n == 90 || n == 7;
        });
        table.SetFiltered(true);
        // VisibleRecords lists positions among the stored records, counted from one. The tests
        // below depend on this start, so a mismatch ends the setup with a fatal failure.
        ASSERT_EQ(table.VisibleRecords(), Numbers({2, 5, 9}));
    }
    // Under the filter SetRecNo counts visible records, so 2 means stored record 5. Insert places
    // the new record before it, at stored position 5, whether or not the handler will admit it
    // after Post.
    void InsertAtTheSecondVisibleRecord(int32_t n) {
        table.SetRecNo(2);
        table.Insert();
        table.FieldByName("N").SetValue(Variant(n));
        table.Post();
    }
    TdxMemData table{"mdTen"};
};

TEST_F(FilteredEditing, AnAdmittedNewRecordJoinsTheViewWhereItWasInserted) {
    InsertAtTheSecondVisibleRecord(7);
    // The new record is stored at 5, which pushes the former records 5 and 9 to 6 and 10. The
    // entries behind the insertion therefore grow by one, and the new entry goes between 2 and 6.
    EXPECT_EQ(table.VisibleRecords(), Numbers({2, 5, 6, 10}));
    EXPECT_EQ(table.RecNo(), 2);
    EXPECT_EQ(table.FieldByName("RecId").AsInteger(), 11);
    EXPECT_EQ(Column(table, "RecId"), (std::vector<std::string>{"2", "11", "5", "9"}));
}

TEST_F(FilteredEditing, ARejectedNewRecordLeavesTheView) {
    InsertAtTheSecondVisibleRecord(0);
    // Position 5 now holds the rejected record, so it is absent from the view. The two later
    // entries still have to grow by one, because the record takes up a place in storage.
    EXPECT_EQ(table.VisibleRecords(), Numbers({2, 6, 10}));
    EXPECT_EQ(table.FieldByName("RecId").AsInteger(), 5) << "the cursor is on the next one";
    EXPECT_EQ(table.StoredRecordCount(), 11) << "the record is stored all the same";
}

TEST_F(FilteredEditing, AnEditTheHandlerRejectsLeavesTheView) {
    table.SetRecNo(2);
    table.Edit();
    table.FieldByName("N").SetValue(Variant(51));
    table.Post();
    // An edit changes no stored position, so the entry for record 5 simply drops out and 9 stays
    // 9. The cursor moves on to the record that now has the second place in the view.
    EXPECT_EQ(table.VisibleRecords(), Numbers({2, 9}));
    EXPECT_EQ(table.FieldByName("RecId").AsInteger(), 9);
}

// Two cases of a delete under a filter. Removing stored record 9 takes away the last entry, so the
// cursor falls back to the new last one, record 5. Removing stored record 2 then shifts that
// record from position 5 to 4, while its RecId stays 5.
TEST_F(FilteredEditing, DeletingTheLastVisibleRecordLeavesTheCursorOnTheNewLast) {
    table.Last();
    table.Delete();
    EXPECT_EQ(table.VisibleRecords(), Numbers({2, 5}));
    EXPECT_EQ(table.RecNo(), 2);
    EXPECT_EQ(table.FieldByName("RecId").AsInteger(), 5);
    table.First();
    table.Delete();
    EXPECT_EQ(table.VisibleRecords(), Numbers({4})) << "later entries shrink by one";
    EXPECT_EQ(table.FieldByName("RecId").AsInteger(), 5);
}

// After r4 is deleted the cursor keeps position 4, where r5 now stands. Nine records are left, and
// deleting the last of them, r10, leaves no next record, so the cursor goes back to r9 at position
// 8.
TEST(MemEditing, DeletingInAnUnfilteredTableMovesToTheNextOrTheNewLast) {
    TdxMemData table("mdTen");
    LoadTen(table);
    table.SetRecNo(4);
    table.Delete();
    EXPECT_EQ(table.RecNo(), 4);
    EXPECT_EQ(table.FieldByName("Name").AsString(), "r5");
    table.Last();
    table.Delete();
    EXPECT_EQ(table.RecNo(), 8);
    EXPECT_EQ(table.FieldByName("Name").AsString(), "r9");
}

TEST(MemEditing, APostOnASortedTableMovesTheRecordToItsPlaceAndTheCursorFollows) {
    TdxMemData table("mdTen");
    LoadTen(table);
    table.SetSortedField("N");
    // The cursor is on r1, which has the smallest N. Changing it from 10 to 1000 sends the record
    // from the first place to the last, and RecNo has to follow it there.
    table.Edit();
    table.FieldByName("N").SetValue(Variant(1000));
    table.Post();
    EXPECT_EQ(table.RecNo(), 10);
    EXPECT_EQ(table.FieldByName("Name").AsString(), "r1");
    // On a sorted table the place where Insert is called does not decide where the record ends up.
    // It is begun at position 5, but 15 is less than the smallest remaining value, 20, so Post
    // puts it first.
    table.SetRecNo(5);
    table.Insert();
    table.FieldByName("N").SetValue(Variant(15));
    table.Post();
    EXPECT_EQ(table.RecNo(), 1);
    EXPECT_EQ(Column(table, "N"), (std::vector<std::string>{"15", "20", "30", "40", "50", "60",
                                                            "70", "80", "90", "100", "1000"}));
}

// The pending edit must be stored before the records move. Descending by the old values, r9 would
// come to position 2, where r2 was being edited. Writing the edit by position after the sort would
// therefore put 95 into r9, and the lookups at the end check both records for that.
TEST(MemEditing, SortingWithAnEditPendingStoresTheEditInTheRecordItBelongsTo) {
    TdxMemData table("mdTen");
    LoadTen(table);
    table.SetRecNo(2);
    table.Edit();
    table.FieldByName("N").SetValue(Variant(95));
    table.SetSortOptions({TdxSortOption::soDesc});
    table.SetSortedField("N");
    EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Column(table, "Name"), (std::vector<std::string>{"r10", "r2", "r9", "r8", "r7", "r6",
                                                               "r5", "r4", "r3", "r1"}));
    EXPECT_EQ(table.Lookup("Name", Variant("r2"), "N"), Variant(95));
    EXPECT_EQ(table.Lookup("Name", Variant("r9"), "N"), Variant(90));
}

TEST(MemEditing, ANullSortValueGoesFirstEvenWhenDescending) {
    TdxMemData table("mdTen");
    LoadTen(table);
    table.SetSortOptions({TdxSortOption::soDesc});
    table.SetSortedField("N");
    // In descending order the fourth record is r7 with N 70, which is why 70 is missing from the
    // expected column below.
    table.SetRecNo(4);
    table.Edit();
    table.FieldByName("N").Clear();
    table.Post();
    EXPECT_EQ(table.RecNo(), 1);
    // AppendNamed leaves N null, so this record ties with the one just cleared. It takes position
    // 1, ahead of the equal value that was stored earlier.
    AppendNamed(table, "null too");
    EXPECT_EQ(table.RecNo(), 1) << "a posted record goes before the values equal to its own";
    EXPECT_EQ(Column(table, "N"), (std::vector<std::string>{"", "", "100", "90", "80", "60", "50",
                                                            "40", "30", "20", "10"}));
}

// The new "r3" is inserted at position 1 and the loaded one moves to position 4. A search must
// return the first in record order, although the new record has the greater RecId. Once the search
// has answered, the index no longer counts as dirty.
TEST(MemEditing, AnIndexFindsTheFirstOfEqualValuesInRecordOrderAfterInserts) {
    TdxMemData table("mdTen");
    LoadTen(table);
    table.Indexes().Add().SetFieldName("Name");
    table.SetRecNo(1);
    table.Insert();
    table.FieldByName("Name").SetAsString("r3");  // RecId 11, now before the RecId 3 "r3"
    table.Post();
    EXPECT_EQ(table.KeyRecNo(Variant("r3"), "Name"), 1);
    EXPECT_FALSE(table.Indexes()[0].Dirty());
}

TEST(MemEditing, AutoIncrementFieldsKeepLoadedNumbersAndNumberNewRecords) {
    TdxMemData table("mdCounted");
    table.AddField<TAutoIncField>("No");
    TMemoryStream stream = testing::WriteStream({{"No", TFieldType::ftAutoInc, 4}},
                                                {{Variant(5)}, {Variant(3)}, {Variant::Null()}});
    table.LoadFromStream(stream);
    EXPECT_EQ(Column(table, "No"), (std::vector<std::string>{"5", "3", "6"}))
        << "loading keeps a smaller number and numbers a missing one";
    // The greatest number so far is 6. A null gets 7, the given 2 is not greater than 7 and is
    // replaced by 8, and 40 is greater than 8 and stays.
    for (const Variant& given : {Variant::Null(), Variant(2), Variant(40)}) {
        table.Append();
        table.FieldByName("No").SetValue(given);
        table.Post();
    }
    EXPECT_EQ(Column(table, "No"), (std::vector<std::string>{"5", "3", "6", "7", "8", "40"}));
}

// With INT32_MAX already in the column, the next number would overflow. Post raises instead, and
// nothing is stored.
TEST(MemEditing, AnAutoIncrementFieldAtTheGreatestNumberRefusesAnotherRecord) {
    TdxMemData table("mdCounted");
    table.AddField<TAutoIncField>("No");
    TMemoryStream stream =
        testing::WriteStream({{"No", TFieldType::ftAutoInc, 4}}, {{Variant(INT32_MAX)}});
    table.LoadFromStream(stream);
    table.Append();
    try {
        table.Post();
        FAIL();
    } catch (const EdxException& error) {
        EXPECT_STREQ(error.what(), "Field 'No' has no number left above 2147483647");
    }
    // The failed Post has not stored the new record, so the insert is given up here and the column
    // shows just the loaded number.
    table.Cancel();
    EXPECT_EQ(Column(table, "No"), (std::vector<std::string>{"2147483647"}));
}

TEST(MemEditing, AReadOnlyTableRefusesEditing) {
    TdxMemData table("mdTen");
    // Set before loading on purpose: the flag stops editing through Edit but not filling the table
    // from a stream.
    table.SetReadOnly(true);
    LoadTen(table);
    EXPECT_EQ(table.RecordCount(), 10) << "loading fills a read-only table";
    try {
        table.Edit();
        FAIL();
    } catch (const EDatabaseError& error) {
        EXPECT_STREQ(error.what(), "Cannot modify a read-only dataset");
    }
}

TEST(MemEditing, RecordsGivenAsValuesGoToTheirPlace) {
    TdxMemData table("mdTen");
    LoadTen(table);
    table.SetSortedField("N");
    // The values are given in field order, RecId first. A null there lets the table choose the
    // number, 11. N 55 falls between 50 and 60, so the record lands at position 6 although it was
    // appended.
    table.AppendRecord({Variant::Null(), Variant("mid"), Variant(55)});
    EXPECT_EQ(table.RecNo(), 6);
    EXPECT_EQ(table.FieldByName("RecId").AsInteger(), 11);
    table.First();
    // The cursor is on the first record, yet 999 is the greatest N and the record goes to the end,
    // position 12 of 12.
    table.InsertRecord({Variant::Null(), Variant("last"), Variant(999)});
    EXPECT_EQ(table.RecNo(), 12);
}

// Any mix of edits on a sorted table, filtered or not: after each, the records are in sort
// order, the view holds exactly the records the handler admits, every bookmark finds its
// record, and key searches on the sort field answer as a scan of the view would.
TEST(MemEditing, AnyMixOfEditsKeepsOrderViewBookmarksAndSearchesRight) {
    for (bool filtered : {false, true}) {
        for (TdxSortOptions options : {TdxSortOptions{}, TdxSortOptions{TdxSortOption::soDesc}}) {
            TdxMemData table("mdTen");
            LoadTen(table);
            table.SetSortOptions(options);
            table.SetSortedField("N");
            if (filtered) {
                table.SetOnFilterRecord([](TDataSet& data, bool& accept) {
                    accept = data.FieldByName("N").AsInteger() % 3 != 0;
                });
                table.SetFiltered(true);
            }
            const TdxMemField& field = *table.MemFields().Find(table.FieldByName("N"));
            // A fixed seed makes the generator give the same numbers in each run, so a failure
            // comes back at the same step.
            std::mt19937 random(filtered ? 3 : 4);
            // Gives null or one of 7, 14, up to 56. With nine possible results and hundreds of
            // steps, equal values and nulls turn up often, and these are the hard cases for
            // ordering and searching. In the filtered runs 21 and 42 are multiples of 3 and are
            // rejected.
            const auto someValue = [&] {
                const uint32_t n = random() % 9;
                return n == 0 ? Variant::Null() : Variant(static_cast<int32_t>(n * 7));
            };
            for (int step = 0; step < 300; ++step) {
                const int count = table.RecordCount();
                // Record numbers start at one, so the remainder, 0 to count - 1, is raised by one.
                // An empty view is skipped, as there is no record to choose and the remainder by
                // zero is undefined.
                if (count > 0) table.SetRecNo(1 + static_cast<int>(random() % count));
                switch (random() % 5) {
                    case 0:
                        table.Append();
                        table.FieldByName("N").SetValue(someValue());
                        table.Post();
                        break;
                    case 1:
                        table.Insert();
                        table.FieldByName("N").SetValue(someValue());
                        table.Post();
                        break;
                    case 2:
                        if (count == 0) break;
                        table.Edit();
                        table.FieldByName("N").SetValue(someValue());
                        table.Post();
                        break;
                    case 3:
                        if (count > 0) table.Delete();
                        break;
                    default:
                        // An insert that is cancelled after a value was written. The checks after
                        // the step must hold as if nothing had happened.
                        table.Insert();
                        table.FieldByName("N").SetValue(someValue());
                        table.Cancel();
                        break;
                }
                const std::string where =
                    "step " + std::to_string(step) + (filtered ? " filtered" : "");
                // Walks the stored records, hidden ones included, since the sort order covers them
                // too. StoredRecord counts from zero. CompareInOrder is given the sort options, so
                // a result of at most 0 means the right order for ascending and descending alike.
                for (int i = 0; i < table.StoredRecordCount(); ++i) {
                    if (i > 0) {
                        ASSERT_LE(
                            CompareInOrder(field, field.ValueOrNull(table.StoredRecord(i - 1)),
                                           field.ValueOrNull(table.StoredRecord(i)), options),
                            0)
                            << where;
                    }
                }
                std::vector<std::string> recIds = Column(table, "RecId");
                std::vector<TBookmark> marks;
                for (table.First(); !table.Eof(); table.Next())
                    marks.push_back(table.GetBookmark());
                // The bookmarks are collected in view order first and then visited. Bookmark k
                // must lead to the k-th RecId of the column and to record number k + 1.
                for (size_t k = 0; k < marks.size(); ++k) {
                    table.GotoBookmark(marks[k]);
                    ASSERT_EQ(table.FieldByName("RecId").AsString(), recIds[k]) << where;
                    ASSERT_EQ(table.RecNo(), static_cast<int>(k) + 1) << where;
                }
                const std::vector<std::string> values = Column(table, "N");
                if (filtered) {
                    // The edits have kept the view up to date step by step. A refresh builds it
                    // again by asking the handler about each stored record, and both ways must
                    // give the same records in the same order.
                    table.RefreshFilter();
                    ASSERT_EQ(Column(table, "RecId"), recIds) << where;
                } else {
                    // Covers each value the random edits can write, with 0 standing for null,
                    // which the column shows as an empty text. The expected answer is the first
                    // match in a plain scan, counted from one, or -1 when the value is absent.
                    for (int32_t key = 0; key <= 56; key += 7) {
                        const auto first = std::find(values.begin(), values.end(),
                                                     key == 0 ? "" : std::to_string(key));
                        const int expected = first == values.end()
                                                 ? -1
                                                 : static_cast<int>(first - values.begin()) + 1;
                        ASSERT_EQ(table.KeyRecNo(key == 0 ? Variant::Null() : Variant(key), "N"),
                                  expected)
                            << where << " key " << key;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace kord
