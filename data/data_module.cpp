#include "data/data_module.h"

#include <string>
#include <string_view>

#include "data/table_declarations.h"
#include "platform/core/streams.h"

namespace kord {

namespace {

// NVL(value of a code field, fallback) as the territory filter compares it: exact texts. The
// filter runs for every row of eleven tables at each change of territory, so a code is read into
// a buffer on the stack; only a field that is no narrow text field goes through a variant.
class CodeOrDefault {
public:
    CodeOrDefault(const TField& field, std::string_view fallback) {
        if (field.DataType() == TFieldType::ftString &&
            field.DataSize() <= static_cast<int>(sizeof buffer_)) {
            text_ = field.GetData(buffer_) ? std::string_view(buffer_) : fallback;
            return;
        }
        other_ = NVL(field.Value(), Variant(std::string(fallback))).AsAnsiString();
        text_ = other_;
    }
    CodeOrDefault(const CodeOrDefault&) = delete;
    CodeOrDefault& operator=(const CodeOrDefault&) = delete;

    friend bool operator==(const CodeOrDefault& a, const CodeOrDefault& b) {
        return a.text_ == b.text_;
    }

private:
    char buffer_[32];
    std::string other_;
    std::string_view text_;
};

}  // namespace

TDataM* DataM = nullptr;
int32_t TerLevel = 0;

Variant NVL(const Variant& value, const Variant& defaultValue) {
    return value == Variant::Null() ? defaultValue : value;
}

TDataM::TDataM() {
    if (DataM == nullptr) DataM = this;
    const std::array<TdxMemData*, kTableCount> tables = Tables();
    const std::array<TDataSource*, kTableCount> sources = DataSources();
    for (size_t i = 0; i < tables.size(); ++i) {
        TdxMemData& table = *tables[i];
        if (&table == &mdRegions) {
            DeclareTerritoryFields(table);
        } else if (&table == &mdSCType) {
            DeclareSchoolTypeFields(table);
        } else {
            DeclareResultFields(table);
            table.SetOnFilterRecord(
                [this](TDataSet& dataSet, bool& accept) { mdUKRFilterRecord(dataSet, accept); });
        }
        // "mdUKR_A" is seen through "dsUKR_A".
        sources[i]->SetName("ds" + table.Name().substr(2));
        sources[i]->SetDataSet(&table);
    }
    dsRegions.SetAutoEdit(false);
    DataModuleCreate();
}

TDataM::~TDataM() {
    if (DataM == this) DataM = nullptr;
}

void TDataM::DataModuleCreate() {
    LocalizeStrings();
}

void TDataM::LoadTableFromResource(const std::string& resourceName, TdxMemData& table) {
    LoadTableFromResource(resourceName, table, ProgramResources());
}

void TDataM::LoadTableFromResource(const std::string& resourceName, TdxMemData& table,
                                   const ResourceDirectory& resources) {
    if (resources.Find(resourceName, RT_RCDATA) == nullptr) return;
    TResourceStream stream(resources, resourceName, RT_RCDATA);
    stream.SetPosition(0);
    if (table.Active()) table.Close();
    table.LoadFromStream(stream);
    table.Open();
}

void TDataM::mdUKRFilterRecord(TDataSet& dataSet, bool& accept) {
    const TdxMemData& territory = DataM->mdRegions;
    switch (TerLevel) {
        case 0:
            accept = false;
            break;
        case 1:
            accept = CodeOrDefault(territory.FieldByName("ID"), "0") ==
                     CodeOrDefault(dataSet.FieldByName("ParentID"), "-1");
            break;
        case 2:
            accept = CodeOrDefault(territory.FieldByName("ParentID"), "0") ==
                         CodeOrDefault(dataSet.FieldByName("ParentID"), "-1") &&
                     CodeOrDefault(territory.FieldByName("ID"), "0") ==
                         CodeOrDefault(dataSet.FieldByName("ID"), "-1");
            break;
        default:
            break;
    }
}

std::array<TdxMemData*, kTableCount> TDataM::Tables() {
    std::array<TdxMemData*, kTableCount> tables{&mdRegions, &mdSCType};
    size_t next = 2;
    for (const TSubjectTables& subject : Subjects()) {
        tables[next++] = &subject.perSchool;
        tables[next++] = &subject.perDistrict;
    }
    return tables;
}

std::array<TDataSource*, kTableCount> TDataM::DataSources() {
    std::array<TDataSource*, kTableCount> sources{&dsRegions, &dsSCType};
    size_t next = 2;
    for (const TSubjectTables& subject : Subjects()) {
        sources[next++] = &subject.perSchoolSource;
        sources[next++] = &subject.perDistrictSource;
    }
    return sources;
}

std::array<TSubjectTables, kSubjectCount> TDataM::Subjects() {
    return {{
#define KORD_SUBJECT(code, perSchool, perDistrict, ...) \
    {#code, md##perSchool, ds##perSchool, md##perDistrict, ds##perDistrict},
#include "data/subject_tables.def"
#undef KORD_SUBJECT
    }};
}

TdxMemData* TDataM::FindTable(std::string_view name) {
    for (TdxMemData* table : Tables()) {
        if (table->Name() == name) return table;
    }
    return nullptr;
}

TDataSource* TDataM::FindDataSource(std::string_view name) {
    for (TDataSource* source : DataSources()) {
        if (source->Name() == name) return source;
    }
    return nullptr;
}

}  // namespace kord
