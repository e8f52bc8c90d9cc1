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
    return {&mdRegions, &mdSCType, &mdUKR, &mdUKR_A, &mdUHT, &mdUHT_A, &mdMAT, &mdMAT_A,
            &mdPHY,     &mdPHY_A,  &mdCHM, &mdCHM_A, &mdBIO, &mdBIO_A, &mdGEO, &mdGEO_A,
            &mdEng,     &mdENG_A,  &mdFRE, &mdFRE_A, &mdGER, &mdGER_A, &mdSPA, &mdSPA_A};
}

std::array<TDataSource*, kTableCount> TDataM::DataSources() {
    return {&dsRegions, &dsSCType, &dsUKR, &dsUKR_A, &dsUHT, &dsUHT_A, &dsMAT, &dsMAT_A,
            &dsPHY,     &dsPHY_A,  &dsCHM, &dsCHM_A, &dsBIO, &dsBIO_A, &dsGEO, &dsGEO_A,
            &dsEng,     &dsENG_A,  &dsFRE, &dsFRE_A, &dsGER, &dsGER_A, &dsSPA, &dsSPA_A};
}

std::array<TSubjectTables, 11> TDataM::Subjects() {
    return {{
        {"UKR", mdUKR, dsUKR, mdUKR_A, dsUKR_A},
        {"UHT", mdUHT, dsUHT, mdUHT_A, dsUHT_A},
        {"MAT", mdMAT, dsMAT, mdMAT_A, dsMAT_A},
        {"PHY", mdPHY, dsPHY, mdPHY_A, dsPHY_A},
        {"CHM", mdCHM, dsCHM, mdCHM_A, dsCHM_A},
        {"BIO", mdBIO, dsBIO, mdBIO_A, dsBIO_A},
        {"GEO", mdGEO, dsGEO, mdGEO_A, dsGEO_A},
        {"ENG", mdEng, dsEng, mdENG_A, dsENG_A},
        {"FRE", mdFRE, dsFRE, mdFRE_A, dsFRE_A},
        {"GER", mdGER, dsGER, mdGER_A, dsGER_A},
        {"SPA", mdSPA, dsSPA, mdSPA_A, dsSPA_A},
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
