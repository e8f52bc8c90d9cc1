// The filtered view: which records it holds, the cursor over it, and what views are told.
#include <gtest/gtest.h>

#include "platform/db/data_source.h"
#include "platform/db/db_errors.h"
#include "tests/memtable/table_fixtures.h"

namespace kord {
namespace {

using testing::Column;

// Each test starts with six territories in stored order: the country, whose ParentID is null, then
// region 0500000000 with its two children at 3 and 4, then region 0700000000 with its one child at
// 6. Both regions have the country as their parent.
class FilterTest : public ::testing::Test {
protected:
    void SetUp() override { testing::LoadTerritories(table); }

    // Admits the records whose ParentID is `parent`.
    void AdmitChildrenOf(std::string parent) {
        // The handler is kept by the table and runs long after this method has returned, so the
        // text is captured by value.
        table.SetOnFilterRecord([parent](TDataSet& dataSet, bool& accept) {
            accept = dataSet.FieldByName("ParentID").AsString() == parent;
        });
    }

    TdxMemData table{"mdRegions"};
};

// An empty view has no current record, and a field then reads as null instead of showing a hidden
// record's value. Switching the filter off starts again at the first stored record.
TEST_F(FilterTest, RejectingEverythingLeavesNoCurrentRecordAndSwitchingOffShowsAllAgain) {
    table.SetOnFilterRecord([](TDataSet&, bool& accept) { accept = false; });
    table.SetFiltered(true);
    EXPECT_EQ(table.RecordCount(), 0);
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_TRUE(table.FieldByName("ID").IsNull());
    table.SetFiltered(false);
    EXPECT_EQ(table.RecordCount(), 6);
    EXPECT_EQ(table.RecNo(), 1);
    EXPECT_EQ(table.FieldByName("ID").AsString(), "0000000000");
}

TEST_F(FilterTest, FilteredWithoutAHandlerShowsEveryRecord) {
    table.SetFiltered(true);
    // A view needs both the flag and a handler. With the flag alone the table goes on showing its
    // stored records directly.
    EXPECT_FALSE(table.ViewActive());
    EXPECT_EQ(table.RecordCount(), 6);
}

TEST_F(FilterTest, TheHandlerSeesEveryStoredRecordOnceInStoredOrder) {
    std::vector<std::string> seen;
    // Filtering is already on when the handler is assigned, so the assignment itself runs a pass.
    // The handler never writes to accept, and the preset true keeps each record in.
    table.SetFiltered(true);
    table.SetOnFilterRecord([&seen](TDataSet& dataSet, bool& accept) {
        EXPECT_TRUE(accept) << "the flag is preset to true";
        seen.push_back(dataSet.FieldByName("RecId").AsString());
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    seen.clear();
    table.RefreshFilter();
    EXPECT_EQ(seen.size(), 6u);
    seen.clear();
    // Closing comes before the refresh here, so the handler must not be called at all.
    table.Close();
    table.RefreshFilter();
    EXPECT_TRUE(seen.empty()) << "a closed table runs no filter";
}

TEST_F(FilterTest, TheViewNumbersItsRecordsFromOne) {
    AdmitChildrenOf("0500000000");
    table.SetFiltered(true);
    EXPECT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(table.RecNo(), 1);
    EXPECT_EQ(Column(table, "ID"), (std::vector<std::string>{"0510400000", "0520200000"}));
    EXPECT_EQ(Column(table, "RecId"), (std::vector<std::string>{"3", "4"}))
        << "RecId travels with its record";
    // Record number 2 is counted within the view. It is the fourth stored record, as the RecIds
    // above show.
    table.SetRecNo(2);
    EXPECT_EQ(table.FieldByName("ID").AsString(), "0520200000");
}

TEST_F(FilterTest, ABookmarkOfAHiddenRecordIsValidOnlyWhileTheViewIsInactive) {
    // Record 6 has the parent 0700000000, so the filter for 0500000000 hides it. Its bookmark is
    // refused while it is hidden and is good again once the view is off, because the record never
    // left the table.
    table.SetRecNo(6);
    const TBookmark hidden = table.GetBookmark();
    AdmitChildrenOf("0500000000");
    table.SetFiltered(true);
    EXPECT_FALSE(table.BookmarkValid(hidden));
    table.SetFiltered(false);
    EXPECT_TRUE(table.BookmarkValid(hidden));
}

TEST_F(FilterTest, ChangingTheFilterTellsEachViewOnce) {
    struct CountingLink : TDataLink {
        int changes = 0;
        void DataSetChanged() override { ++changes; }
    } link;
    TDataSource source(&table);
    link.SetDataSource(&source);
    ASSERT_TRUE(link.Active());
    // Assigning a handler tells the views once even while filtering is off and the visible records
    // stay the same. Switching the filter on tells them once more, which makes two.
    AdmitChildrenOf("0700000000");
    EXPECT_EQ(link.changes, 1);
    table.SetFiltered(true);
    EXPECT_EQ(link.changes, 2);
    EXPECT_EQ(Column(table, "ID"), (std::vector<std::string>{"0710100000"}));
}

TEST(Filter, TheHandlerSeesCalculatedAndBlobValuesOfEachRecord) {
    TdxMemData table("mdNotes");
    table.AddField<TStringField>("ID", 10);
    auto& notes = table.AddField<TMemoField>("Notes");
    auto& code = table.AddField<TIntegerField>("Code");
    // Code is not in the stream. Its value comes from OnCalcFields, which has to run for each
    // record before the filter handler reads it. For ID "2" that gives 20, and the list of codes
    // shows that no value was left over from the record before.
    code.SetFieldKind(TFieldKind::fkCalculated);
    table.OnCalcFields = [](TDataSet& dataSet) {
        dataSet.FieldByName("Code").SetValue(
            Variant(std::stoi(dataSet.FieldByName("ID").AsString()) * 10));
    };
    TMemoryStream stream =
        testing::WriteStream({{"ID", TFieldType::ftString, 10}, {"Notes", TFieldType::ftMemo, 0}},
                             {{Variant("1"), Variant("keep")},
                              {Variant("2"), Variant("drop")},
                              {Variant("3"), Variant("keep")}});
    table.LoadFromStream(stream);
    std::vector<std::string> codes;
    table.SetOnFilterRecord([&](TDataSet& dataSet, bool& accept) {
        codes.push_back(dataSet.FieldByName("Code").AsString());
        // The memo is read as well, and this must give the text of the record being judged and not
        // that of the cursor's record.
        accept = notes.AsBytes() == "keep";
    });
    table.SetFiltered(true);
    EXPECT_EQ(codes, (std::vector<std::string>{"10", "20", "30"}));
    EXPECT_EQ(Column(table, "ID"), (std::vector<std::string>{"1", "3"}));
}

// A reload replaces the records but keeps the handler and the flag, so the view is worked out anew
// from the loaded rows. The two regions directly below the country remain.
TEST_F(FilterTest, ReloadingKeepsTheFilterOn) {
    AdmitChildrenOf("0000000000");
    table.SetFiltered(true);
    TMemoryStream stream = testing::WriteStream(testing::TerritoryDefs(), testing::TerritoryRows());
    table.LoadFromStream(stream);
    EXPECT_EQ(Column(table, "ID"), (std::vector<std::string>{"0500000000", "0700000000"}));
}

// A text field compared in place answers as its variant does, for every kind of value and text:
// null, empty, a prefix, a longer text, the full Size, and values of other types.
TEST_F(FilterTest, ComparingAValueInPlaceAnswersAsItsVariantDoes) {
    TdxMemData codes("mdCodes");
    codes.AddField<TStringField>("Code", 4);
    TMemoryStream stream = testing::WriteStream(
        {{"Code", TFieldType::ftString, 4}},
        {{Variant("0500")}, {Variant("05")}, {Variant("")}, {Variant::Null()}, {Variant("12")}});
    codes.LoadFromStream(stream);
    // The probes sit close to the stored codes on purpose. "050" is a prefix of "0500", "05000" is
    // one character longer than the field's Size, and one text carries a zero byte that a
    // comparison stopping at the terminator would overlook.
    const Variant probes[] = {Variant("0500"),
                              Variant("05"),
                              Variant("050"),
                              Variant("05000"),
                              Variant(""),
                              Variant::Null(),
                              Variant(int32_t{12}),
                              Variant(u"05"),
                              Variant(std::string("05\0", 3)),
                              Variant()};
    // Counts the matches, since the comparisons alone would also pass if both ways always answered
    // no.
    int equal = 0;
    // Read in a filter pass, where the stored record is read in place, and outside one.
    const auto compareAll = [&](TDataSet& dataSet) {
        const TField& code = dataSet.FieldByName("Code");
        for (const Variant& probe : probes) {
            // The expected answer is never written out by hand. It comes from fetching the value
            // as a variant and comparing that, and ValueEquals must agree in each case.
            const bool expected = code.Value() == probe;
            EXPECT_EQ(code.ValueEquals(probe), expected)
                << dataSet.RecNo() << " " << code.AsString() << " / " << probe.AsAnsiString();
            equal += expected ? 1 : 0;
        }
    };
    for (codes.First(); !codes.Eof(); codes.Next()) compareAll(codes);
    // This time the same comparisons run inside the handler. It leaves accept alone, and switching
    // the filter on calls it once for each of the five records, so the six matches are counted a
    // second time.
    codes.SetOnFilterRecord([&](TDataSet& dataSet, bool&) { compareAll(dataSet); });
    codes.SetFiltered(true);
    EXPECT_EQ(equal, 2 * 6);  // "0500", "05", "", null, 12 and its text, seen twice
}

// Names looked up during a pass are remembered for that pass only: a field renamed between passes
// is found under its new name, and a name no field has still raises.
TEST_F(FilterTest, FieldNamesAreRememberedForOnePass) {
    std::vector<std::string> seen;
    std::string name = "ParentID";
    // The name is captured by reference, so a later pass looks up whatever it holds by then
    // without the handler being assigned again.
    table.SetOnFilterRecord([&](TDataSet& dataSet, bool& accept) {
        seen.push_back(dataSet.FieldByName(name).FieldName());
        accept = false;
    });
    table.SetFiltered(true);
    ASSERT_EQ(seen.size(), 6u);
    seen.clear();
    TField& parent = table.FieldByName("ParentID");
    // Renamed between two passes. A field remembered from the first pass would still be found
    // under "ParentID", and the last refresh of this test would then fail to raise.
    parent.SetFieldName("Parent");
    EXPECT_EQ(table.FindField("ParentID"), nullptr);
    name = "Parent";
    table.RefreshFilter();
    EXPECT_EQ(seen, std::vector<std::string>(6, "Parent"));
    name = "ParentID";
    EXPECT_THROW(table.RefreshFilter(), EDatabaseError);
    parent.SetFieldName("ParentID");
}

// A view (filtered or not) read by position gives what the cursor reads at that position, and
// leaves the cursor, its record and an edit as they were; positions outside it have no value.
TEST_F(FilterTest, ReadingAtAPositionGivesTheCursorsValueThereWithoutMovingIt) {
    // The loop below calls Edit, which a read-only table refuses.
    table.SetReadOnly(false);
    TField& id = table.FieldByName("ID");
    ASSERT_TRUE(table.CanGetFieldDataAt(id));
    std::vector<char> read(static_cast<size_t>(id.DataSize()));
    const auto textAt = [&](int position) -> std::string {
        // The buffer is filled with 'x' before each read, so a text left over from the position
        // before cannot pass for a fresh answer. Positions here start at zero, unlike record
        // numbers.
        std::fill(read.begin(), read.end(), 'x');
        return table.GetFieldDataAt(position, id, read.data()) ? read.data() : "(none)";
    };
    for (const bool filtered : {false, true}) {
        AdmitChildrenOf("0500000000");
        table.SetFiltered(filtered);
        ASSERT_EQ(table.RecordCount(), filtered ? 2 : 6);
        const std::vector<std::string> expected = testing::Column(table, "ID");
        table.SetRecNo(2);
        // The edit stays open during all the reads below, so that the state and record number
        // checked afterwards show that reading by position neither posts it nor moves the cursor.
        table.Edit();
        for (int position = 0; position < table.RecordCount(); ++position)
            EXPECT_EQ(textAt(position), expected[static_cast<size_t>(position)]) << filtered;
        // With the filter on, position 2 is already outside, although the table stores six
        // records: the limit is that of the view.
        for (const int outside : {-1, table.RecordCount(), 1 << 30})
            EXPECT_EQ(textAt(outside), "(none)") << outside;
        EXPECT_EQ(table.State(), TDataSetState::dsEdit);
        EXPECT_EQ(table.RecNo(), 2);
        table.Cancel();
    }
    table.Close();
    EXPECT_EQ(textAt(0), "(none)") << "a closed table has no records";
}

// The records holding given texts, through the index the table keeps: a null value reads as the
// text the caller names, and any change of the stored records (an edit, an insertion, a delete, a
// sort, a reload) is answered at once.
TEST_F(FilterTest, RecordsHoldingTextsFollowEveryChangeOfTheStoredRecords) {
    const TdxMemField* parent = table.MemFields().Find(table.FieldByName("ParentID"));
    const TdxMemField* id = table.MemFields().Find(table.FieldByName("ID"));
    ASSERT_NE(parent, nullptr);
    const TdxMemField* byParent[] = {parent};
    const TdxMemField* byBoth[] = {parent, id};
    // Searches ParentID alone. The "-1" is the text a null parent is taken to hold, so asking for
    // "-1" finds the country.
    const auto holding = [&](std::string_view parentText) {
        const std::string_view texts[] = {parentText};
        return table.RecordsHoldingTexts(byParent, "-1", texts);
    };
    using Numbers = std::vector<int32_t>;
    EXPECT_EQ(holding("0500000000"), (Numbers{3, 4}));
    EXPECT_EQ(holding("0000000000"), (Numbers{2, 5}));
    EXPECT_EQ(holding("-1"), (Numbers{1})) << "the country's null ParentID";
    EXPECT_EQ(holding("05000000"), Numbers{}) << "whole texts only";
    const std::string_view district[] = {"0500000000", "0520200000"};
    // With two fields a record must match both texts. Records 3 and 4 share the parent, and the ID
    // leaves just 4.
    EXPECT_EQ(table.RecordsHoldingTexts(byBoth, "-1", district), (Numbers{4}));

    // Steps to record 3, whose parent then changes from 0500000000 to 0700000000. It must leave
    // the first answer and join the second.
    table.First();
    table.Next();
    table.Next();  // м.Жмеринка
    table.Edit();
    table.FieldByName("ParentID").SetAsString("0700000000");
    table.Post();
    EXPECT_EQ(holding("0500000000"), (Numbers{4}));
    EXPECT_EQ(holding("0700000000"), (Numbers{3, 6}));
    // Deletes the record just edited, at position 3. The child that was at 6 moves up to 5, so the
    // positions in the answer must shift as well.
    table.Delete();
    EXPECT_EQ(holding("0700000000"), (Numbers{5}));
    table.Append();
    table.FieldByName("ID").SetAsString("0100000000");
    table.FieldByName("ParentID").SetAsString("0700000000");
    table.Post();
    // Five records were left after the delete, so the appended one is at 6.
    EXPECT_EQ(holding("0700000000"), (Numbers{5, 6}));
    table.SetSortedField("ID");  // the new record goes second
    // Sorted by ID, the new 0100000000 comes between the country and the first region. This moves
    // the two regions to 3 and 5, and the children of 0700000000 are now at 2 and 6.
    EXPECT_EQ(holding("0000000000"), (Numbers{3, 5}));
    EXPECT_EQ(holding("0700000000"), (Numbers{2, 6}));
    table.SetSortedField("");
    TMemoryStream stream = testing::WriteStream(testing::TerritoryDefs(), testing::TerritoryRows());
    // Loading puts the original six rows back, so the answer is the same as at the start and
    // nothing of the edited records remains.
    table.LoadFromStream(stream);
    EXPECT_EQ(holding("0500000000"), (Numbers{3, 4}));
}

}  // namespace
}  // namespace kord
