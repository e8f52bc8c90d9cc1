// The data module's declarations: its tables and data sources by name, the fields of each kind of
// table, and the definition-only stream that every table opens with.
#include "data/data_module.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string_view>
#include <vector>

namespace kord {
namespace {

// The name is a borrowed pointer, so the string behind it must outlive the check. A size of 0 is
// what integer fields report.
struct ExpectedField {
    const char* name;
    TFieldType type;
    int size;
    bool readOnly;
};

// Compares by position, so the expected fields must be listed in the table's own order. RecId is
// left out of the list: the helper checks it itself as field 0, which is why the count is one
// higher and expected entry i is matched with field i + 1.
void ExpectFields(TdxMemData& table, const std::vector<ExpectedField>& expected) {
    SCOPED_TRACE(table.Name());
    // A wrong count ends the helper here, before the loop could ask for a field that does not
    // exist.
    ASSERT_EQ(table.FieldCount(), static_cast<int>(expected.size()) + 1);
    const TField& recId = table.Field(0);
    EXPECT_EQ(recId.FieldName(), "RecId");
    EXPECT_TRUE(recId.Calculated());
    for (size_t i = 0; i < expected.size(); ++i) {
        const TField& field = table.Field(static_cast<int>(i) + 1);
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(field.FieldName(), expected[i].name);
        // A field's component name is the table's name followed by the field's, such as
        // mdRegionsTerName.
        EXPECT_EQ(field.Name(), table.Name() + expected[i].name);
        EXPECT_EQ(field.DataType(), expected[i].type);
        EXPECT_EQ(field.Size(), expected[i].size);
        EXPECT_EQ(field.ReadOnly(), expected[i].readOnly);
    }
}

TEST(DataModule, NamesEveryTableAndItsDataSource) {
    TDataM module;
    const char* subjects[] = {"UKR", "UHT", "MAT", "PHY", "CHM", "BIO",
                              "GEO", "Eng", "FRE", "GER", "SPA"};
    // The pairs collected here come to 24: two for the territory and school-type tables, and two
    // for each of the eleven subjects.
    std::vector<std::pair<std::string, std::string>> names = {{"mdRegions", "dsRegions"},
                                                              {"mdSCType", "dsSCType"}};
    for (std::string subject : subjects) {
        names.push_back({"md" + subject, "ds" + subject});
        // The English per-district table is written in capitals, unlike its per-school one.
        const std::string district = subject == "Eng" ? "ENG_A" : subject + "_A";
        names.push_back({"md" + district, "ds" + district});
    }
    ASSERT_EQ(names.size(), kTableCount);
    for (const auto& [tableName, sourceName] : names) {
        SCOPED_TRACE(tableName);
        TdxMemData* table = module.FindTable(tableName);
        TDataSource* source = module.FindDataSource(sourceName);
        ASSERT_NE(table, nullptr);
        ASSERT_NE(source, nullptr);
        // Comparing addresses shows that the source is wired to this very table and not to another
        // one with the same fields.
        EXPECT_EQ(source->DataSet(), table);
        // The territory source is the single one that does not start an edit by itself.
        EXPECT_EQ(source->AutoEdit(), sourceName != "dsRegions");
    }
    // Lookup by name is case-sensitive: mdEng and dsENG_A exist, while these two spellings differ
    // from them in case alone.
    EXPECT_EQ(module.FindTable("mdENG"), nullptr);
    EXPECT_EQ(module.FindDataSource("dsEng_A"), nullptr);
}

TEST(DataModule, ListsSubjectsInPageOrder) {
    TDataM module;
    const char* codes[] = {"UKR", "UHT", "MAT", "PHY", "CHM", "BIO",
                           "GEO", "ENG", "FRE", "GER", "SPA"};
    // The array comes back by value, but its entries refer to the module's own tables and sources,
    // so it must not be used after the module is gone.
    const std::array<TSubjectTables, kSubjectCount> subjects = module.Subjects();
    ASSERT_EQ(subjects.size(), std::size(codes));
    for (size_t i = 0; i < subjects.size(); ++i) {
        SCOPED_TRACE(codes[i]);
        EXPECT_EQ(subjects[i].code, codes[i]);
        EXPECT_EQ(subjects[i].perSchoolSource.DataSet(), &subjects[i].perSchool);
        EXPECT_EQ(subjects[i].perDistrictSource.DataSet(), &subjects[i].perDistrict);
    }
    // English is page 7. Its code is ENG although its per-school table is spelled mdEng, so the
    // two members are checked by address.
    EXPECT_EQ(&subjects[7].perSchool, &module.mdEng);
    EXPECT_EQ(&subjects[7].perDistrict, &module.mdENG_A);
}

TEST(Subjects, PagesReattachOrderAndResourceNames) {
    struct Page {
        const char* sheet;
        const char* caption;
        const char* schoolResource;
        const char* districtResource;
    };
    // The sheet names do not follow the page order: cxTabSheet4 is the eighth page. Resource names
    // are the table names in capitals, which turns mdEng into MDENG.
    const Page pages[] = {
        {"tsUKR", "Українська мова та література", "MDUKR", "MDUKR_A"},
        {"cxTabSheet2", "Історія України", "MDUHT", "MDUHT_A"},
        {"cxTabSheet3", "Математика", "MDMAT", "MDMAT_A"},
        {"cxTabSheet5", "Фізика", "MDPHY", "MDPHY_A"},
        {"cxTabSheet6", "Хімія", "MDCHM", "MDCHM_A"},
        {"cxTabSheet7", "Біологія", "MDBIO", "MDBIO_A"},
        {"cxTabSheet8", "Географія", "MDGEO", "MDGEO_A"},
        {"cxTabSheet4", "Англійська мова", "MDENG", "MDENG_A"},
        {"cxTabSheet9", "Французька мова", "MDFRE", "MDFRE_A"},
        {"cxTabSheet10", "Німецька мова", "MDGER", "MDGER_A"},
        {"cxTabSheet11", "Іспанська мова", "MDSPA", "MDSPA_A"},
    };
    ASSERT_EQ(kSubjects.size(), std::size(pages));
    EXPECT_EQ(kTableCount, 24u);
    for (size_t i = 0; i < kSubjects.size(); ++i) {
        SCOPED_TRACE(kSubjects[i].code);
        EXPECT_EQ(kSubjects[i].sheet, pages[i].sheet);
        EXPECT_EQ(kSubjects[i].caption, pages[i].caption);
        EXPECT_EQ(ResourceName(kSubjects[i].perSchoolTable), pages[i].schoolResource);
        EXPECT_EQ(ResourceName(kSubjects[i].perDistrictTable), pages[i].districtResource);
    }
    // ReattachOrder yields page indices. English, page 7, comes fourth there, ahead of physics, so
    // this order must not be taken for the page order.
    std::vector<std::string_view> reattached;
    for (size_t page : ReattachOrder()) reattached.push_back(kSubjects[page].code);
    EXPECT_EQ(reattached, (std::vector<std::string_view>{"UKR", "UHT", "MAT", "ENG", "PHY", "CHM",
                                                         "BIO", "GEO", "FRE", "GER", "SPA"}));
}

TEST(DataModule, DeclaresTheFieldsOfEachKindOfTable) {
    TDataM module;
    ExpectFields(module.mdRegions, {{"ID", TFieldType::ftString, 10, false},
                                    {"ParentID", TFieldType::ftString, 10, false},
                                    {"TerName", TFieldType::ftString, 150, false}});
    // The territory table is closed to edits as a whole, while its fields are not marked read-only
    // one by one.
    EXPECT_TRUE(module.mdRegions.ReadOnly());
    ExpectFields(module.mdSCType, {{"TypeID", TFieldType::ftInteger, 0, false},
                                   {"TypeName", TFieldType::ftString, 70, false}});
    EXPECT_EQ(module.mdSCType.FieldByName("TypeID").DisplayWidth(), 10);
    EXPECT_EQ(module.mdSCType.FieldByName("TypeName").DisplayWidth(), 70);

    // Of the result fields, ScTypeID alone is not read-only.
    std::vector<ExpectedField> result = {{"ID", TFieldType::ftString, 10, true},
                                         {"ParentID", TFieldType::ftString, 10, true},
                                         {"SCName", TFieldType::ftString, 255, true},
                                         {"ScTypeID", TFieldType::ftInteger, 0, false}};
    // The expected list keeps c_str() pointers into these strings, so the array has to live as
    // long as the list does.
    const std::string bands[] = {"C1Per", "C2Per", "C3Per", "C4Per", "C5Per",
                                 "C6Per", "C7Per", "C8Per", "C9Per", "C10Per"};
    for (const std::string& band : bands)
        result.push_back({band.c_str(), TFieldType::ftBCD, 12, true});
    result.push_back({"C", TFieldType::ftInteger, 0, true});
    for (TSubjectTables subject : module.Subjects()) {
        for (TdxMemData* table : {&subject.perSchool, &subject.perDistrict}) {
            ExpectFields(*table, result);
            // The downcast relies on the band being an ftBCD field, the type that ExpectFields has
            // just compared. C7Per stands in for the ten bands.
            EXPECT_EQ(static_cast<const TBCDField&>(table->FieldByName("C7Per")).Precision(), 26);
            // The filter handler is in place from the start but switched off, so rows are not
            // filtered until SetFiltered(true) is called.
            EXPECT_FALSE(table->Filtered());
            EXPECT_TRUE(static_cast<bool>(table->OnFilterRecord()));
        }
    }
}

TEST(DataModule, TablesOpenEmptyFromTheirBuiltInDefinitions) {
    TDataM module;
    for (TdxMemData* table : module.Tables()) {
        SCOPED_TRACE(table->Name());
        // The expected length goes by the kind of table: three declared fields for the
        // territories, two for the school types and fifteen for each result table. A change to the
        // declarations has to be matched here.
        const size_t expectedBytes = table == &module.mdRegions  ? 59
                                     : table == &module.mdSCType ? 47
                                                                 : 226;
        EXPECT_EQ(table->Persistent().Data().Bytes().size(), expectedBytes);
        EXPECT_FALSE(table->Active());
        // The built-in stream carries definitions without records, so opening succeeds and leaves
        // an active table with no rows.
        table->Open();
        EXPECT_TRUE(table->Active());
        EXPECT_EQ(table->RecordCount(), 0);
    }
}

TEST(DataModule, FirstModuleIsTheProgramsUntilDestroyed) {
    // The test needs a process in which no other data module is alive; one left over from an
    // earlier test would make it fail here.
    ASSERT_EQ(DataM, nullptr);
    {
        TDataM first;
        EXPECT_EQ(DataM, &first);
        // A later module does not replace the first. At the end of the block the second is
        // destroyed before the first, and the pointer is null once both are gone.
        TDataM second;
        EXPECT_EQ(DataM, &first);
    }
    EXPECT_EQ(DataM, nullptr);
}

TEST(DataModule, HoldsTheUserInterfaceObjectsItIsGiven) {
    struct Pictures {
        explicit Pictures(int count) : count(count) {}
        int count;
    };
    TDataM module;
    EXPECT_TRUE(module.IL.Empty());
    // The holder accepts a type that is local to this test, so the module needs no knowledge of
    // what it stores. Asking for a different type gives null and not a reinterpreted object.
    module.IL.Emplace<Pictures>(3);
    ASSERT_NE(module.IL.Get<Pictures>(), nullptr);
    EXPECT_EQ(module.IL.Get<Pictures>()->count, 3);
    EXPECT_EQ(module.IL.Get<int>(), nullptr);
    EXPECT_TRUE(module.SR.Empty());
}

}  // namespace
}  // namespace kord
