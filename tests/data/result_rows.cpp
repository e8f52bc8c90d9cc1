/*
 * Builds the byte streams from which tests load result tables, and reads loaded tables back as
 * plain rows. The writer puts out a header, the field definitions and then each row's values,
 * which carry no field names, so their order must match the definitions. The reader walks the
 * table's own cursor, so it sees the rows a filter lets through and leaves the cursor at the end.
 */
#include "tests/data/result_rows.h"

#include "memtable/table_stream_writer.h"
#include "platform/core/code_page.h"

namespace kord::testing {

std::vector<ResultRow> ReadResultRows(TdxMemData& table) {
    // Fields are looked up once, before the walk; each then gives the value of whichever record
    // the cursor stands on.
    std::vector<TField*> percents;
    for (int band = 1; band <= 10; ++band)
        percents.push_back(&table.FieldByName("C" + std::to_string(band) + "Per"));
    TField& id = table.FieldByName("ID");
    TField& parentId = table.FieldByName("ParentID");
    TField& name = table.FieldByName("SCName");
    TField& type = table.FieldByName("ScTypeID");
    TField& candidates = table.FieldByName("C");
    std::vector<ResultRow> rows;
    for (table.First(); !table.Eof(); table.Next()) {
        ResultRow row;
        row.recId = table.FieldByName("RecId").AsInteger();
        row.anyNull = id.IsNull() || parentId.IsNull() || name.IsNull() || type.IsNull() ||
                      candidates.IsNull();
        row.id = id.AsString();
        row.parentId = parentId.AsString();
        row.name = name.AsString();
        row.type = type.AsInteger();
        row.candidates = candidates.AsInteger();
        for (size_t band = 0; band < percents.size(); ++band) {
            // One null in any of the fifteen fields marks the row.
            row.anyNull = row.anyNull || percents[band]->IsNull();
            row.percent[band] = percents[band]->AsCurrency().scaled;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<uint8_t> ResultStreamOf(const std::vector<FixtureRow>& rows, int nameSize) {
    std::vector<TdxStreamFieldDef> defs = {{"ID", TFieldType::ftString, 10},
                                           {"ParentID", TFieldType::ftString, 10},
                                           {"SCName", TFieldType::ftString, nameSize},
                                           {"ScTypeID", TFieldType::ftInteger, 4}};
    for (int band = 1; band <= 10; ++band)
        defs.push_back({"C" + std::to_string(band) + "Per", TFieldType::ftBCD, 34});
    defs.push_back({"C", TFieldType::ftInteger, 4});
    TMemoryStream stream;
    TdxMemDataStreamWriter writer(stream);
    writer.WriteHeader();
    writer.WriteFieldDefinitions(defs);
    for (const FixtureRow& row : rows) {
        // Fifteen values a row, in the order of defs: four leading fields, ten percentages, then
        // the count.
        writer.WriteValue(Variant(row.id));
        writer.WriteValue(row.parentId ? Variant(row.parentId) : Variant::Null());
        writer.WriteValue(Variant(Utf8ToAnsi(row.name)));
        writer.WriteValue(Variant(int32_t{row.type}));
        // Currency counts ten-thousandths, so 100 percent is 100 * 10000 = 1000000.
        writer.WriteValue(Variant(Currency{1000000}));
        for (int band = 2; band <= 10; ++band) writer.WriteValue(Variant(Currency{0}));
        writer.WriteValue(Variant(int32_t{row.candidates}));
    }
    return stream.TakeBytes();
}

}  // namespace kord::testing
