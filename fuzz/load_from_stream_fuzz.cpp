// Any bytes as a memory-table stream: loaded into a table of the program's result layout and into
// a table declared from the stream's own definitions (as kord-dump does), then walked, printed,
// filtered and searched, sorted by a field the bytes choose, searched through the sort and an
// index, and edited: an edit, an append, an insert cancelled, a delete and a blob written, all
// posted into the sorted table. Exceptions of the system are fine; crashes, leaks and undefined
// behaviour are not, nor a sorted table whose records leave the order of its sort field, nor a
// table whose records decoded in one pass from memory differ from those read value by value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "memtable/load_comparison.h"
#include "memtable/mem_data.h"
#include "memtable/sort.h"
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
    table.AddField<TAutoIncField>("No");
}

// What the input's last bytes choose: the sort field and options, the fields edited.
class Choices {
public:
    Choices(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t Next() { return size_ == 0 ? 0 : data_[size_ - 1 - (taken_++ % size_)]; }
    int FieldIndex(const TDataSet& table) { return Next() % table.FieldCount(); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t taken_ = 0;
};

void ExerciseFilterAndScan(TdxMemData& table) {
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

// A failure here is the kind that matters: the sorted table lost its order. Doubles are left
// out: a NaN, which damaged bytes can hold, compares equal to every number, and no order of
// such values is wrong.
void CheckSortOrder(const TdxMemData& table) {
    if (table.SortField() == nullptr) return;
    const TdxMemField& field = *table.MemFields().Find(*table.SortField());
    switch (field.dataType) {
        case TFieldType::ftFloat:
        case TFieldType::ftCurrency:
        case TFieldType::ftDateTime:
            return;
        default:
            break;
    }
    for (int i = 1; i < table.StoredRecordCount(); ++i) {
        if (CompareInOrder(field, field.ValueOrNull(table.StoredRecord(i - 1)),
                           field.ValueOrNull(table.StoredRecord(i)), table.SortOptions()) > 0) {
            std::abort();
        }
    }
}

void ExerciseSortSearchAndEdits(TdxMemData& table, Choices& choices) {
    TdxSortOptions options = TdxSortOptions::FromBits(choices.Next() % 4);
    const TField& sortField = table.Field(choices.FieldIndex(table));
    const TLocateOptions locateOptions = TLocateOptions::FromBits(choices.Next() % 4);
    bool compared = true;
    try {
        table.SetSortOptions(options);
        table.SetSortedField(sortField.FieldName());
        table.First();
        const Variant firstValue = sortField.Value();
        table.Locate(sortField.FieldName(), firstValue, locateOptions);
        table.Lookup(sortField.FieldName(), Variant("0500000000"), "RecId");
        TdxMemIndex& index = table.Indexes().Add();
        index.SetFieldName(table.Field(choices.FieldIndex(table)).FieldName());
        index.SetSortOptions(TdxSortOptions::FromBits(choices.Next() % 4));
        table.KeyRecNo(firstValue, index.FieldName());
    } catch (const Exception&) {
        compared = false;  // a damaged value stops a sort or a search
    }

    // Each step on its own: a failure leaves the edit open, and the next step finishes it.
    const auto step = [&](auto&& body) {
        try {
            body();
        } catch (const Exception&) {
            compared = false;
        }
    };
    step([&] {
        if (table.IsEmpty()) return;
        table.SetRecNo(1 + choices.Next() % table.RecordCount());
        table.Edit();
        table.Field(choices.FieldIndex(table))
            .SetValue(table.Field(choices.FieldIndex(table)).Value());
        table.Post();
    });
    step([&] {
        table.Append();
        table.Field(choices.FieldIndex(table)).SetValue(Variant("0500000000"));
        table.Post();
    });
    step([&] {
        table.Insert();
        table.Field(choices.FieldIndex(table))
            .SetValue(Variant(static_cast<int32_t>(choices.Next())));
        table.Cancel();
    });
    step([&] {
        if (table.IsEmpty()) return;
        table.SetRecNo(1 + choices.Next() % table.RecordCount());
        table.Delete();
    });
    step([&] {
        TField* notes = table.FindField("Notes");
        if (notes == nullptr || !notes->IsBlob()) return;
        table.Edit();
        static_cast<TBlobField*>(notes)->SetAsBytes(std::string(choices.Next(), 'x'));
        table.Post();
    });
    step([&] { table.Cancel(); });
    if (compared) CheckSortOrder(table);
    step([&] { table.Locate(sortField.FieldName(), sortField.Value(), locateOptions); });
}

// The two ways of reading a stream leave the same records, byte for byte, and the same outcome.
void CheckBothWaysAgree(const uint8_t* data, size_t size,
                        const std::function<void(TdxMemData&)>& declare) {
    const auto [inMemory, piecewise] = LoadBothWays({data, size}, declare);
    if (!(inMemory == piecewise)) std::abort();
}

void LoadAndExercise(TdxMemData& table, const uint8_t* data, size_t size) {
    TCustomMemoryStream stream({data, size});
    try {
        table.LoadFromStream(stream);
    } catch (const Exception&) {
    }
    if (!table.Active() || table.FieldCount() < 2) return;
    ExerciseFilterAndScan(table);
    Choices choices(data, size);
    ExerciseSortSearchAndEdits(table, choices);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckBothWaysAgree(data, size, DeclareResultLayout);
    {
        TdxMemData table("mdUKR");
        DeclareResultLayout(table);
        LoadAndExercise(table, data, size);
    }
    {
        // As kord-dump reads a stream: fields from its own definitions, every repeated name
        // shown under a name of its own.
        TdxMemData table("mdDump");
        TCustomMemoryStream definitions({data, size});
        const auto dataSize = static_cast<int64_t>(size);
        try {
            AddFieldsOfStream(table, definitions, dataSize);
        } catch (const Exception&) {
            return 0;
        }
        CheckBothWaysAgree(data, size, [&](TdxMemData& copy) {
            TCustomMemoryStream again({data, size});
            AddFieldsOfStream(copy, again, dataSize);
        });
        TMemoryStream stream(std::vector<uint8_t>(data, data + size));
        const TMemoryStream distinct = WithDistinctFieldNames(stream);
        LoadAndExercise(table, distinct.Bytes().data(), distinct.Bytes().size());
    }
    return 0;
}
