// Any bytes as a memory-table stream: loaded into a table of the program's result layout and into
// a table declared from the stream's own definitions (as kord-dump does), then walked, printed,
// filtered and searched. Exceptions of the system are fine; crashes, leaks and undefined
// behaviour are not.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "memtable/mem_data.h"
#include "platform/core/exceptions.h"
#include "tools/kord-dump/csv_dump.h"
#include "tools/kord-dump/table_from_definitions.h"

namespace {

using namespace kord;

void DeclareResultLayout(TdxMemData& table) {
    table.AddField<TStringField>("ID", 10);
    table.AddField<TStringField>("ParentID", 10);
    table.AddField<TStringField>("SCName", 255);
    table.AddField<TIntegerField>("ScTypeID");
    table.AddField<TBCDField>("C1Per", 12);
    table.AddField<TWideStringField>("Wide", 20);
    table.AddField<TDateTimeField>("When");
    table.AddField<TMemoField>("Notes");
}

void Exercise(TdxMemData& table) {
    std::ostringstream out;
    try {
        DumpTableAsCsv(table, out);
    } catch (const Exception&) {
    }
    const int count = table.RecordCount();
    // The program's filter handler never raises; this one keeps to that too.
    table.SetOnFilterRecord([](TDataSet& dataSet, bool& accept) {
        try {
            accept = dataSet.Field(1).AsString().size() % 2 == 0;
        } catch (const Exception&) {
            accept = false;
        }
    });
    table.SetFiltered(true);
    try {
        table.Locate(table.Field(1).FieldName(), Variant("0500000000"),
                     {TLocateOption::loPartialKey});
        table.Lookup("RecId", Variant(count / 2 + 1),
                     table.Field(table.FieldCount() - 1).FieldName());
    } catch (const Exception&) {
    }
    table.SetFiltered(false);
}

void LoadAndExercise(TdxMemData& table, const uint8_t* data, size_t size) {
    TCustomMemoryStream stream({data, size});
    try {
        table.LoadFromStream(stream);
    } catch (const Exception&) {
    }
    if (table.Active() && table.FieldCount() > 1) Exercise(table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        TdxMemData table("mdUKR");
        DeclareResultLayout(table);
        LoadAndExercise(table, data, size);
    }
    {
        TdxMemData table("mdDump");
        TCustomMemoryStream definitions({data, size});
        try {
            AddFieldsOfStream(table, definitions);
        } catch (const Exception&) {
            return 0;
        }
        LoadAndExercise(table, data, size);
    }
    return 0;
}
