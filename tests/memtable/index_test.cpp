// Indexes as a collection of the table: how an index takes its field, when it is built, and when
// it must be built again.
#include <gtest/gtest.h>

#include "tests/memtable/table_fixtures.h"

namespace kord {
namespace {

// Follows an index from its declaration to its removal. An index is given a field by name, is
// built by the first search that needs it, and turns dirty when the records or its own options
// change. The collection finds an index by its field, so the tests also cover what is left when
// that field is removed, is not declared yet, or is shared by two indexes.
constexpr TdxSortOption kDesc = TdxSortOption::soDesc;

class IndexTest : public ::testing::Test {
protected:
    void SetUp() override { testing::LoadTerritories(table); }
    TdxMemData table{"mdRegions"};
};

TEST_F(IndexTest, AnIndexTakesTheFieldANameNamesUnderTheFieldsOwnName) {
    TdxMemIndex& index = table.Indexes().Add();
    // The name is matched without regard to case, and the index then reports the field's own
    // spelling.
    index.SetFieldName("tername");
    EXPECT_EQ(index.FieldName(), "TerName");
    EXPECT_EQ(index.Field(), &table.FieldByName("TerName"));
    index.SetFieldName("NoSuchField");
    EXPECT_EQ(index.FieldName(), "TerName") << "a name of no field keeps the old field";
    EXPECT_EQ(index.Field(), &table.FieldByName("TerName"));
    EXPECT_EQ(table.Indexes().Find(table.FieldByName("TerName")), &index);
    EXPECT_EQ(table.Indexes().Find(table.FieldByName("ID")), nullptr);
}

TEST_F(IndexTest, ItIsBuiltByTheFirstSearchAndDirtiedByWhatMovesRecords) {
    TdxMemIndex& index = table.Indexes().Add();
    index.SetFieldName("ID");
    // The search by ID is what builds the index. It looks for the same record in each round, so
    // the changes below must leave that record in place until the last search is done.
    const auto search = [&] {
        EXPECT_EQ(table.Lookup("ID", Variant("0700000000"), "TerName"),
                  testing::Ansi("Волинська область"));
    };
    // The changes run in this order on one table and their effects add up: the post and the delete
    // act on the record that First left current, and the delete comes last because no search
    // follows it.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"sort options", [&] { index.SetSortOptions({kDesc}); }},
        {"a sort", [&] { table.SetSortedField("TerName"); }},
        {"a load",
         [&] {
             TMemoryStream stream =
                 testing::WriteStream(testing::TerritoryDefs(), testing::TerritoryRows());
             table.LoadFromStream(stream);
         }},
        {"a post",
         [&] {
             table.Edit();
             table.FieldByName("TerName").SetAsString("x");
             table.Post();
         }},
        {"a delete", [&] { table.Delete(); }},
    };
    for (const auto& [what, change] : changes) {
        search();
        EXPECT_FALSE(index.Dirty()) << "built for the search before " << what;
        change();
        // Tested before anything else touches the table, since another search would build the
        // index again and clear the mark.
        EXPECT_TRUE(index.Dirty()) << what;
        table.First();
    }
}

TEST_F(IndexTest, NamesReadWithTheDeclarationApplyOnceItIsComplete) {
    TdxMemData declared("mdRegions");
    declared.BeginDeclaration();
    TdxMemIndex& index = declared.Indexes().Add();
    // No field exists yet at this point. Outside a declaration an unknown name is dropped, as the
    // first test shows; here it is held until Loaded can resolve it.
    index.SetFieldName("TerName");
    testing::DeclareTerritoryFields(declared);
    EXPECT_EQ(index.FieldName(), "") << "only remembered while the declaration is read";
    declared.Loaded();
    EXPECT_EQ(index.FieldName(), "TerName");
    EXPECT_EQ(index.Field(), &declared.FieldByName("TerName"));
}

TEST_F(IndexTest, ARemovedFieldLeavesItsIndexesWithoutAFieldAndSearchesScan) {
    TdxMemIndex& index = table.Indexes().Add();
    index.SetFieldName("ParentID");
    table.Close();
    table.RemoveField(table.FieldByName("ParentID"));
    // The index must let go of the field at once, or it would keep a pointer to a removed object.
    EXPECT_EQ(index.Field(), nullptr);
    EXPECT_TRUE(index.Dirty());
    table.Open();
    EXPECT_EQ(index.Field(), nullptr) << "opening finds no field of that name";
}

TEST_F(IndexTest, AssigningCopiesNameAndOptionsAndDeletingEndsItsUse) {
    TdxMemIndex& first = table.Indexes().Add();
    first.SetFieldName("TerName");
    first.SetSortOptions({kDesc});
    TdxMemIndex& copy = table.Indexes().Add();
    copy.Assign(first);
    EXPECT_EQ(copy.FieldName(), "TerName");
    EXPECT_EQ(copy.SortOptions(), TdxSortOptions{kDesc});
    // Two indexes now share the field, and the earlier one in the collection answers.
    EXPECT_EQ(table.Indexes().Find(table.FieldByName("TerName")), &first);
    // The copy moves to position 0 and takes over. The reference to the first index is not used
    // from here on.
    table.Indexes().Delete(0);
    EXPECT_EQ(table.Indexes().Count(), 1);
    EXPECT_EQ(table.Indexes().Find(table.FieldByName("TerName")), &table.Indexes()[0]);
}

}  // namespace
}  // namespace kord
