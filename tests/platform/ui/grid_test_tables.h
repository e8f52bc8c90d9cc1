// Result and school-type tables for the grid tests, built as the program builds them: persistent
// fields declared on a memory table, then a stream written by the stream writer and loaded.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/table_declarations.h"
#include "memtable/mem_data.h"
#include "memtable/table_stream_writer.h"
#include "platform/core/code_page.h"
#include "platform/db/data_source.h"

namespace kord::testing {

inline Variant Ansi(const std::string& utf8) {
    return Variant(Utf8ToAnsi(utf8));
}

// One row of a result table; percentages are scaled by 10 000 as currency keeps them (237257 is
// 23.7257), and an empty entry is a null value.
struct ResultRow {
    std::string name;  // UTF-8
    std::optional<int> type = 1;
    int count = 1;
    std::vector<std::optional<int64_t>> percentages = {};  // C1Per … as scaled currency
    std::string id = "0510400000";
    std::string parentId = "0500000000";
};

// A per-school result table with its data source; open after Load.
struct ResultTable {
    TdxMemData table{"mdResults"};
    TDataSource source{&table};

    ResultTable() { DeclareResultFields(table); }

    void Load(const std::vector<ResultRow>& rows) {
        TMemoryStream stream;
        TdxMemDataStreamWriter writer(stream);
        writer.WriteHeader();
        writer.WriteFieldDefinitions(StreamFieldDefsOf(table));
        for (const ResultRow& row : rows) {
            writer.WriteValue(Variant(row.id));
            writer.WriteValue(Variant(row.parentId));
            writer.WriteValue(Ansi(row.name));
            writer.WriteValue(row.type ? Variant(*row.type) : Variant::Null());
            for (size_t band = 0; band < 10; ++band) {
                const std::optional<int64_t> share = band < row.percentages.size()
                                                         ? row.percentages[band]
                                                         : std::optional<int64_t>(0);
                writer.WriteValue(share ? Variant(Currency{*share}) : Variant::Null());
            }
            writer.WriteValue(Variant(row.count));
        }
        stream.SetPosition(0);
        table.LoadFromStream(stream);
    }
};

// The school types the lookup column shows.
struct SchoolTypeTable {
    TdxMemData table{"mdSCType"};
    TDataSource source{&table};

    SchoolTypeTable() {
        DeclareSchoolTypeFields(table);
        TMemoryStream stream;
        TdxMemDataStreamWriter writer(stream);
        writer.WriteHeader();
        writer.WriteFieldDefinitions(StreamFieldDefsOf(table));
        const std::pair<int, const char*> types[] = {
            {1, "Загальноосвітня школа"}, {3, "Гімназія"},          {5, "Ліцей"}, {8, "Колегіум"},
            {9, "Вечірня школа"},         {10, "Професійний ліцей"}};
        for (const auto& [id, name] : types) {
            writer.WriteValue(Variant(id));
            writer.WriteValue(Ansi(name));
        }
        stream.SetPosition(0);
        table.LoadFromStream(stream);
    }
};

}  // namespace kord::testing
