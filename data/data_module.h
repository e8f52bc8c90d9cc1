// The data module DataM: the memory tables of the results with their data sources, the
// loader that fills a table from the embedded resource of its name, and the territory filter that
// all 22 result tables share, driven by the program-wide TerLevel. Its creation installs the
// Ukrainian texts of the interface components, before any window exists.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/component_holder.h"
#include "data/subjects.h"
#include "memtable/mem_data.h"
#include "platform/core/resources.h"
#include "platform/core/variant.h"
#include "platform/db/data_source.h"

namespace kord {

// One subject's per-school and per-district tables with their data sources, in page order.
struct TSubjectTables {
    std::string_view code;  // "UKR", "UHT", … as in the component names
    TdxMemData& perSchool;
    TDataSource& perSchoolSource;
    TdxMemData& perDistrict;
    TDataSource& perDistrictSource;
};

class TDataM {
public:
    // Declares every table and data source and runs the creation handler. The first data module
    // created is the program's DataM until it is destroyed.
    TDataM();
    ~TDataM();
    TDataM(const TDataM&) = delete;
    TDataM& operator=(const TDataM&) = delete;

    // Fills `table` from the RCDATA resource `resourceName` (letter case ignored) of the program,
    // or of `resources`: closes the table, loads the stream and opens the table again. A missing
    // resource leaves the table as it was. A stream that does not give a whole table raises
    // ETableLoadError (data/table_load_error.h) naming the resource and the cause, and the table
    // stays open and empty: one the reader rejects, one of a version newer than 1.91, and one the
    // reader did not read to its end (cut inside its definitions or a record, or bytes left over).
    static void LoadTableFromResource(const std::string& resourceName, TdxMemData& table);
    static void LoadTableFromResource(const std::string& resourceName, TdxMemData& table,
                                      const ResourceDirectory& resources);

    // The record filter of the 22 result tables: admits the rows of the territory that is the
    // current record of DataM's mdRegions, at the level TerLevel says.
    void mdUKRFilterRecord(TDataSet& dataSet, bool& accept);
    // The same filter decided once per pass: the focused territory's codes are read once, and the
    // records holding them come from the table's index of its code fields, without a visit to
    // the others.
    static TdxFilterPass PrepareTerritoryFilter(const TdxCustomMemData& results);

    void DataModuleCreate();
    // Installs the Ukrainian texts of the interface components: runs the table of
    // LocalizedStrings (data/localize_strings.h) through cxSetResourceString.
    void LocalizeStrings();

    // The territory table, the school-type table, then each subject's tables in page order.
    std::array<TdxMemData*, kTableCount> Tables();
    std::array<TSubjectTables, kSubjectCount> Subjects();
    // By component name ("mdUKR_A", "dsEng"), exactly as declared; none for another name.
    TdxMemData* FindTable(std::string_view name);
    TDataSource* FindDataSource(std::string_view name);

    TdxMemData mdRegions{"mdRegions"};
    TdxMemData mdSCType{"mdSCType"};
    // mdUKR, mdUKR_A, mdUHT, mdUHT_A, … mdEng, mdENG_A, … mdSPA, mdSPA_A
#define KORD_SUBJECT(code, perSchool, perDistrict, ...) \
    TdxMemData md##perSchool{"md" #perSchool};          \
    TdxMemData md##perDistrict{"md" #perDistrict};
#include "data/subject_tables.def"
#undef KORD_SUBJECT

    // Declared after the tables, so that they go first when the module is destroyed.
    TDataSource dsRegions;
    TDataSource dsSCType;
    // dsUKR, dsUKR_A, … dsEng, dsENG_A, … dsSPA, dsSPA_A
#define KORD_SUBJECT(code, perSchool, perDistrict, ...) \
    TDataSource ds##perSchool;                          \
    TDataSource ds##perDistrict;
#include "data/subject_tables.def"
#undef KORD_SUBJECT

    TComponentHolder IL;  // the toolbar's 16 × 16 pictures, filled by the user-interface layer
    TComponentHolder SR;  // the grids' style repository, filled by the user-interface layer

private:
    std::array<TDataSource*, kTableCount> DataSources();
};

// The program's data module.
extern TDataM* DataM;

// The level of the focused territory: 0 the country (or nothing), 1 a region, 2 a district or
// city. Written by the territory tree, read by the filter.
extern int32_t TerLevel;

// `value`, or `defaultValue` when `value` is null; an empty text is not null.
Variant NVL(const Variant& value, const Variant& defaultValue);

}  // namespace kord
