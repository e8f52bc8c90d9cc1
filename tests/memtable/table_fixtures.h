// Small tables and streams for the memory-table tests: a writer-built stream of any fields, the
// territory and result layouts of the program, and raw little-endian byte building.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "memtable/mem_data.h"
#include "memtable/table_stream_writer.h"
#include "platform/core/code_page.h"
#include "platform/core/streams.h"

namespace kord::testing {

// Bytes of a stream built piece by piece.
class Bytes {
public:
    // Room reserved up front: GCC 12 at -O3 otherwise warns of a copy into the empty vector's
    // null storage on the first insertion, where the vector grows first.
    Bytes() { bytes_.reserve(256); }
    Bytes& Raw(std::string_view text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    template <typename T>
    Bytes& Put(T value) {
        const auto* p = reinterpret_cast<const uint8_t*>(&value);
        bytes_.insert(bytes_.end(), p, p + sizeof value);
        return *this;
    }
    Bytes& Header(double version = 1.91) { return Raw("Ver").Put(version); }
    Bytes& Definition(int32_t size, int16_t code, std::string_view name) {
        Put(size).Put(code).Put(static_cast<int16_t>(name.size() + 1)).Raw(name);
        return Put(uint8_t{0});
    }
    Bytes& Text(std::string_view text) {
        return Put(uint8_t{1}).Put(static_cast<int32_t>(text.size())).Raw(text);
    }
    Bytes& NullText() { return Put(uint8_t{0}); }
    Bytes& Integer(int32_t value, uint8_t flag = 1) { return Put(flag).Put(value); }
    const std::vector<uint8_t>& Data() const { return bytes_; }
    TMemoryStream Stream() const { return TMemoryStream(bytes_); }
    size_t Size() const { return bytes_.size(); }

private:
    std::vector<uint8_t> bytes_;
};

// A stream written by the table writer: definitions, then rows of values in definition order.
inline TMemoryStream WriteStream(const std::vector<TdxStreamFieldDef>& defs,
                                 const std::vector<std::vector<Variant>>& rows,
                                 double version = 1.91) {
    TMemoryStream stream;
    TdxMemDataStreamWriter writer(stream, version);
    writer.WriteHeader();
    writer.WriteFieldDefinitions(defs);
    for (const auto& row : rows) {
        for (const Variant& value : row) writer.WriteValue(value);
    }
    stream.SetPosition(0);
    return stream;
}

// The territory table's layout: ID, ParentID, TerName.
inline void DeclareTerritoryFields(TdxMemData& table) {
    table.AddField<TStringField>("ID", 10);
    table.AddField<TStringField>("ParentID", 10);
    table.AddField<TStringField>("TerName", 150);
}

inline std::vector<TdxStreamFieldDef> TerritoryDefs() {
    return {{"ID", TFieldType::ftString, 10},
            {"ParentID", TFieldType::ftString, 10},
            {"TerName", TFieldType::ftString, 150}};
}

inline Variant Ansi(const char* utf8) {
    return Variant(Utf8ToAnsi(utf8));
}

// The country, two regions and three districts, in ascending ID.
inline std::vector<std::vector<Variant>> TerritoryRows() {
    return {
        {Variant("0000000000"), Variant::Null(), Ansi("УКРАЇНА")},
        {Variant("0500000000"), Variant("0000000000"), Ansi("Вінницька область")},
        {Variant("0510400000"), Variant("0500000000"), Ansi("м.Жмеринка")},
        {Variant("0520200000"), Variant("0500000000"), Ansi("Барський район")},
        {Variant("0700000000"), Variant("0000000000"), Ansi("Волинська область")},
        {Variant("0710100000"), Variant("0700000000"), Ansi("м.Луцьк")},
    };
}

// An open territory table loaded with TerritoryRows().
inline void LoadTerritories(TdxMemData& table) {
    DeclareTerritoryFields(table);
    TMemoryStream stream = WriteStream(TerritoryDefs(), TerritoryRows());
    table.LoadFromStream(stream);
}

// A table of a text field "Name" (20 characters) and an integer field "N", loaded with rows of
// (name, number); texts are UTF-8 and stored as Windows-1251.
inline void LoadNamesAndNumbers(TdxMemData& table, const std::vector<std::vector<Variant>>& rows) {
    table.AddField<TStringField>("Name", 20);
    table.AddField<TIntegerField>("N");
    std::vector<std::vector<Variant>> stored = rows;
    for (auto& row : stored) {
        if (row[0].IsText()) row[0] = Variant(Utf8ToAnsi(row[0].AsAnsiString()));
    }
    TMemoryStream stream =
        WriteStream({{"Name", TFieldType::ftString, 20}, {"N", TFieldType::ftInteger, 4}}, stored);
    table.LoadFromStream(stream);
}

// The values of one field over the records of the view, in view order.
inline std::vector<std::string> Column(TDataSet& table, const char* fieldName) {
    std::vector<std::string> values;
    for (table.First(); !table.Eof(); table.Next())
        values.push_back(AnsiToUtf8(table.FieldByName(fieldName).AsString()));
    return values;
}

}  // namespace kord::testing
