#include "data/table_declarations.h"

#include <string>

#include "memtable/table_stream_writer.h"

namespace kord {
namespace {

constexpr int kCodeWidth = 10;
constexpr int kSchoolNameWidth = 255;
constexpr int kTerritoryNameWidth = 150;
constexpr int kTypeNameWidth = 70;
// The percentages are declared as decimals of 26 digits, 12 of them after the point.
constexpr int kPercentPrecision = 26;
constexpr int kPercentScale = 12;

// Fields carry component names of their table's name followed by the field name ("mdUKRSCName").
template <typename FieldClass, typename... Args>
FieldClass& Declare(TdxMemData& table, const std::string& fieldName, Args&&... args) {
    FieldClass& field = table.AddField<FieldClass>(fieldName, std::forward<Args>(args)...);
    field.SetName(table.Name() + fieldName);
    return field;
}

// The definition-only stream of the table's own fields, which every opening loads: the table
// opens empty until a stream of rows is loaded after it.
void KeepDefinition(TdxMemData& table) {
    TMemoryStream stream;
    TdxMemDataStreamWriter writer(stream);
    writer.WriteHeader();
    writer.WriteFieldDefinitions(StreamFieldDefsOf(table));
    table.Persistent().ReadData(stream.Bytes());
}

}  // namespace

void DeclareResultFields(TdxMemData& table) {
    Declare<TStringField>(table, "ID", kCodeWidth).SetReadOnly(true);
    Declare<TStringField>(table, "ParentID", kCodeWidth).SetReadOnly(true);
    Declare<TStringField>(table, "SCName", kSchoolNameWidth).SetReadOnly(true);
    Declare<TIntegerField>(table, "ScTypeID");
    for (int band = 1; band <= 10; ++band) {
        auto& percent =
            Declare<TBCDField>(table, "C" + std::to_string(band) + "Per", kPercentScale);
        percent.SetPrecision(kPercentPrecision);
        percent.SetReadOnly(true);
    }
    Declare<TIntegerField>(table, "C").SetReadOnly(true);
    KeepDefinition(table);
}

void DeclareTerritoryFields(TdxMemData& table) {
    Declare<TStringField>(table, "ID", kCodeWidth);
    Declare<TStringField>(table, "ParentID", kCodeWidth);
    Declare<TStringField>(table, "TerName", kTerritoryNameWidth);
    table.SetReadOnly(true);
    KeepDefinition(table);
}

void DeclareSchoolTypeFields(TdxMemData& table) {
    Declare<TIntegerField>(table, "TypeID").SetDisplayWidth(10);
    Declare<TStringField>(table, "TypeName", kTypeNameWidth).SetDisplayWidth(kTypeNameWidth);
    KeepDefinition(table);
}

}  // namespace kord
