#include "data/data_module.h"

#include <string>
#include <string_view>

#include "data/table_declarations.h"
#include "data/table_load_error.h"
#include "memtable/table_stream_reader.h"
#include "platform/core/streams.h"

namespace kord {

namespace {

// NVL(value of a code field, fallback) as the territory filter compares it: exact texts. A code
// is read into a buffer on the stack; only a field that is no narrow text field goes through a
// variant.
class CodeOrDefault {
public:
    // A null field takes the fallback, while an empty text stays empty. The short path keeps a
    // view of the fallback without copying it, so its characters must outlive this object, as the
    // literals passed below do.
    CodeOrDefault(const TField& field, std::string_view fallback) {
        if (field.DataType() == TFieldType::ftString &&
            field.DataSize() <= static_cast<int>(sizeof buffer_)) {
            text_ = field.GetData(buffer_) ? std::string_view(buffer_) : fallback;
            return;
        }
        other_ = NVL(field.Value(), Variant(std::string(fallback))).AsAnsiString();
        text_ = other_;
    }
    // text_ may point into this object's own buffer_ or other_, so a copy would go on viewing the
    // original's memory.
    CodeOrDefault(const CodeOrDefault&) = delete;
    CodeOrDefault& operator=(const CodeOrDefault&) = delete;

    std::string_view Text() const { return text_; }
    friend bool operator==(const CodeOrDefault& a, const CodeOrDefault& b) {
        return a.text_ == b.text_;
    }

private:
    char buffer_[32];
    std::string other_;
    std::string_view text_;
};

// The stored code field of a result table that the fast pass can read, or none.
const TdxMemField* StoredCodeField(const TdxCustomMemData& table, std::string_view name) {
    const TField* field = table.FindField(name);
    // Only a text field of kind fkData qualifies, since StoredCodeTest compares the bytes in the
    // record block itself.
    if (field == nullptr || field->DataType() != TFieldType::ftString ||
        field->FieldKind() != TFieldKind::fkData)
        return nullptr;
    return table.MemFields().Find(*field);
}

}  // namespace

TDataM* DataM = nullptr;
int32_t TerLevel = 0;

Variant NVL(const Variant& value, const Variant& defaultValue) {
    return value == Variant::Null() ? defaultValue : value;
}

TDataM::TDataM() {
    // A further data module leaves DataM alone, and its result tables then filter by the first
    // module's territory, because the filter reads DataM and not this.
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
            // Each result table gets both forms of the filter: the handler for single records and
            // the prepared pass. The captured pointer stays valid because the tables are members
            // of this module and the module cannot be copied.
            table.SetOnFilterRecord(
                [this](TDataSet& dataSet, bool& accept) { mdUKRFilterRecord(dataSet, accept); });
            table.SetOnPrepareFilterPass(
                [](const TdxCustomMemData& results) { return PrepareTerritoryFilter(results); });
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
    const ResourceEntry* entry = resources.Find(resourceName, RT_RCDATA);
    if (entry == nullptr) return;
    TResourceStream stream(resources, resourceName, RT_RCDATA);
    stream.SetPosition(0);
    std::string fault;
    std::string message;
    try {
        fault = NewerVersionFault(ReadStreamDefinitions(stream).version);
        stream.SetPosition(0);
        if (fault.empty()) {
            if (table.Active()) table.Close();
            table.LoadFromStream(stream);
            // The reader leaves the stream after the last part it took whole.
            fault = UnreadTailFault(stream, table.StoredRecordCount());
        }
        message = "The table is damaged: " + fault;
    } catch (const std::exception& error) {
        fault = std::string("пошкоджені дані (") + error.what() + ")";
        message = error.what();
    }
    if (!fault.empty()) {
        // Nothing of a damaged table is shown: it stays open and empty.
        table.Close();
        table.Open();
        // The resource as it is stored, in capitals: the name of its file in a tables folder.
        throw ETableLoadError(std::string(entry->name), fault, message);
    }
    table.Open();
}

void TDataM::mdUKRFilterRecord(TDataSet& dataSet, bool& accept) {
    const TdxMemData& territory = DataM->mdRegions;
    // The territory side falls back to "0" and the record side to "-1", so two null codes do not
    // match each other. At level 2 both codes must agree: with ParentID "12" and ID "3" in focus,
    // a row with "14" and "3" is refused. For a level outside 0 to 2, accept stays as the caller
    // set it.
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

TdxFilterPass TDataM::PrepareTerritoryFilter(const TdxCustomMemData& results) {
    if (results.StoredRecordCount() == 0) return {TdxFilterPass::Kind::AdmitNone, {}, {}};
    switch (TerLevel) {
        case 0:
            return {TdxFilterPass::Kind::AdmitNone, {}, {}};
        case 1:
        case 2:
            break;
        default:
            return {TdxFilterPass::Kind::Test, [](const uint8_t*) { return true; }, {}};
    }
    // A table without its code fields, or with codes of another kind, is left to the handler.
    const TdxMemField* parent = StoredCodeField(results, "ParentID");
    const TdxMemField* id = StoredCodeField(results, "ID");
    if (parent == nullptr || id == nullptr || results.OnCalcFields) return {};
    // The records of the focused territory come from an index of the codes: a change costs the
    // rows it shows, not the table. Both compare NVL(code, "-1") with the territory's texts.
    const TdxMemData& territory = DataM->mdRegions;
    if (TerLevel == 1) {
        const CodeOrDefault region(territory.FieldByName("ID"), "0");
        const TdxMemField* fields[] = {parent};
        const std::string_view texts[] = {region.Text()};
        return {TdxFilterPass::Kind::Records, {}, results.RecordsHoldingTexts(fields, "-1", texts)};
    }
    const CodeOrDefault region(territory.FieldByName("ParentID"), "0");
    const CodeOrDefault district(territory.FieldByName("ID"), "0");
    const TdxMemField* fields[] = {parent, id};
    const std::string_view texts[] = {region.Text(), district.Text()};
    return {TdxFilterPass::Kind::Records, {}, results.RecordsHoldingTexts(fields, "-1", texts)};
}

// The subject on page p fills places 2 + 2p and 3 + 2p, so page 3 has 8 and 9. The addresses
// outlive the temporary array from Subjects(), because its entries are references to this module's
// members.
std::array<TdxMemData*, kTableCount> TDataM::Tables() {
    std::array<TdxMemData*, kTableCount> tables{&mdRegions, &mdSCType};
    size_t next = 2;
    for (const TSubjectTables& subject : Subjects()) {
        tables[next++] = &subject.perSchool;
        tables[next++] = &subject.perDistrict;
    }
    return tables;
}

// Must list the sources in the order of Tables(): the constructor pairs the two arrays by index
// alone.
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
    // Each line of the list pastes its table names after "md" and "ds" to reach the members. The
    // values must follow the member order of TSubjectTables, where each table is followed by its
    // own source.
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

// The names compared here are those the constructor derives from the tables' names.
TDataSource* TDataM::FindDataSource(std::string_view name) {
    for (TDataSource* source : DataSources()) {
        if (source->Name() == name) return source;
    }
    return nullptr;
}

}  // namespace kord
