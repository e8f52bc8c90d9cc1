// The persistent definition stream: when it loads, and how an outer load follows it.
#include <gtest/gtest.h>

#include "tests/memtable/table_fixtures.h"

namespace kord {
namespace {

using testing::Column;

// A definition-only stream of the territory table (no records).
std::vector<uint8_t> DefinitionStream() {
    // The caller gets its own vector of bytes, as the stream is a temporary that ends with this
    // statement.
    return testing::WriteStream(testing::TerritoryDefs(), {}).Bytes();
}

// A stream with one territory row, standing in for held data that has records.
std::vector<uint8_t> OneRowStream() {
    return testing::WriteStream(testing::TerritoryDefs(), {testing::TerritoryRows()[0]}).Bytes();
}

TEST(Persistent, ActiveOptionLoadsTheHeldStreamOnEveryOpening) {
    TdxMemData table("mdRegions");
    testing::DeclareTerritoryFields(table);
    // No option is set, so this is how a new table behaves. Closing empties the table, which means
    // the record seen after the second Open can only come from the held stream.
    table.Persistent().ReadData(OneRowStream());
    table.Open();
    EXPECT_EQ(table.RecordCount(), 1);
    table.Close();
    table.Open();
    EXPECT_EQ(table.RecordCount(), 1) << "every opening loads it again";
}

TEST(Persistent, AnOuterLoadReadsItsOwnStreamAfterTheHeldOne) {
    TdxMemData table("mdRegions");
    testing::DeclareTerritoryFields(table);
    table.Persistent().ReadData(DefinitionStream());
    int opened = 0;
    table.AfterOpen = [&opened](TDataSet&) { ++opened; };
    TMemoryStream stream = testing::WriteStream(testing::TerritoryDefs(), testing::TerritoryRows());
    // The table is still closed, so this load opens it, and that opening first loads the held
    // definition. The six records must then come from the outer stream, numbered from 1 again.
    table.LoadFromStream(stream);
    EXPECT_EQ(table.RecordCount(), 6);
    EXPECT_EQ(Column(table, "RecId").front(), "1");
    EXPECT_EQ(opened, 2) << "the outer opening and the persistent load's own reopening";
}

TEST(Persistent, OtherOptionsDoNotLoadOnOpening) {
    for (TdxMemPersistentOption option :
         {TdxMemPersistentOption::poNone, TdxMemPersistentOption::poLoad}) {
        TdxMemData table("mdRegions");
        testing::DeclareTerritoryFields(table);
        table.Persistent().ReadData(OneRowStream());
        table.Persistent().SetOption(option);
        // With poLoad the held bytes are present but opening ignores them; they wait for Loaded,
        // as the next test shows.
        table.Open();
        EXPECT_EQ(table.RecordCount(), 0);
    }
}

TEST(Persistent, LoadOptionLoadsOnceTheDeclarationIsComplete) {
    TdxMemData table("mdRegions");
    testing::DeclareTerritoryFields(table);
    table.Persistent().ReadData(OneRowStream());
    table.Persistent().SetOption(TdxMemPersistentOption::poLoad);
    table.Open();
    // The table is already open and still empty here. Loaded is what brings in the held record.
    table.Loaded();
    EXPECT_EQ(table.RecordCount(), 1);
}

TEST(Persistent, AssigningCopiesTheOptionAndTheBytes) {
    TdxMemPersistent source;
    source.SetOption(TdxMemPersistentOption::poLoad);
    source.ReadData(DefinitionStream());
    TdxMemPersistent copy;
    copy.Assign(source);
    // Both option and bytes differ from those of a new object, so neither comparison can pass by
    // default.
    EXPECT_EQ(copy.Option(), TdxMemPersistentOption::poLoad);
    EXPECT_EQ(copy.Data().Bytes(), source.Data().Bytes());
    TMemoryStream written;
    // A new object holds no bytes and writes nothing at all, not even a length or a header.
    TdxMemPersistent().WriteData(written);
    EXPECT_EQ(written.Size(), 0) << "no bytes, nothing written";
}

}  // namespace
}  // namespace kord
