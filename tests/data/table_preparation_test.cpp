// The start-up's tables decoded on several threads before their loads: every table holds, byte for
// byte, what loading its stream alone gives, in the same order and with the same numbers.
#include "data/table_preparation.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/data_module.h"
#include "platform/core/code_page.h"

namespace kord {
namespace {

std::vector<std::vector<uint8_t>> StoredRecords(const TdxMemData& table) {
    const auto size = static_cast<size_t>(table.MemFields().RecordBlockSize());
    std::vector<std::vector<uint8_t>> records;
    for (int i = 0; i < table.StoredRecordCount(); ++i)
        records.emplace_back(table.StoredRecord(i), table.StoredRecord(i) + size);
    return records;
}

TEST(TablePreparation, EveryTableHoldsWhatLoadingItAloneGives) {
    TDataM alone;
    TDataM prepared;
    std::vector<TTableLoad> loads;
    for (TdxMemData* table : prepared.Tables()) loads.push_back({table->Name(), table});
    loads.push_back({"MDNOSUCHTABLE", &prepared.mdSCType});  // a missing resource is no failure
    PrepareTablesInParallel(loads, ProgramResources());
    const auto aloneTables = alone.Tables();
    for (size_t i = 0; i < aloneTables.size(); ++i) {
        TDataM::LoadTableFromResource(loads[i].resource, *aloneTables[i]);
        TDataM::LoadTableFromResource(loads[i].resource, *loads[i].table);
        SCOPED_TRACE(loads[i].resource);
        EXPECT_GT(loads[i].table->StoredRecordCount(), 0);
        EXPECT_TRUE(StoredRecords(*loads[i].table) == StoredRecords(*aloneTables[i]));
        EXPECT_EQ(loads[i].table->FieldByName("RecId").AsInteger(), 1);
    }
}

}  // namespace
}  // namespace kord
