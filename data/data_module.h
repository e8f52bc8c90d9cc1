// The data module DataM: the 24 memory tables of the results with their data sources, the
// loader that fills a table from the embedded resource of its name, and the territory filter that
// all 22 result tables share, driven by the program-wide TerLevel. Its creation installs the
// Ukrainian texts of the interface components, before any window exists.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/component_holder.h"
#include "memtable/mem_data.h"
#include "platform/core/resources.h"
#include "platform/core/variant.h"
#include "platform/db/data_source.h"

namespace kord {

// The territory table, the school-type table and two result tables for each of the 11 subjects.
inline constexpr size_t kTableCount = 24;

// One subject's per-school and per-district tables with their data sources, in page order.
struct TSubjectTables {
    std::string_view code;  // "UKR", "UHT", … as in the resource names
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
    // resource leaves the table as it was; a stream the reader rejects raises its exception, and
    // the table stays open and empty.
    static void LoadTableFromResource(const std::string& resourceName, TdxMemData& table);
    static void LoadTableFromResource(const std::string& resourceName, TdxMemData& table,
                                      const ResourceDirectory& resources);

    // The record filter of the 22 result tables: admits the rows of the territory that is the
    // current record of DataM's mdRegions, at the level TerLevel says.
    void mdUKRFilterRecord(TDataSet& dataSet, bool& accept);

    void DataModuleCreate();
    // Installs the Ukrainian texts of the interface components: runs the table of
    // LocalizedStrings (data/localize_strings.h) through cxSetResourceString.
    void LocalizeStrings();

    // The territory table, the school-type table, then each subject's tables in page order.
    std::array<TdxMemData*, kTableCount> Tables();
    std::array<TSubjectTables, 11> Subjects();
    // By component name ("mdUKR_A", "dsEng"), exactly as declared; none for another name.
    TdxMemData* FindTable(std::string_view name);
    TDataSource* FindDataSource(std::string_view name);

    TdxMemData mdRegions{"mdRegions"};
    TdxMemData mdSCType{"mdSCType"};
    TdxMemData mdUKR{"mdUKR"};
    TdxMemData mdUKR_A{"mdUKR_A"};
    TdxMemData mdUHT{"mdUHT"};
    TdxMemData mdUHT_A{"mdUHT_A"};
    TdxMemData mdMAT{"mdMAT"};
    TdxMemData mdMAT_A{"mdMAT_A"};
    TdxMemData mdPHY{"mdPHY"};
    TdxMemData mdPHY_A{"mdPHY_A"};
    TdxMemData mdCHM{"mdCHM"};
    TdxMemData mdCHM_A{"mdCHM_A"};
    TdxMemData mdBIO{"mdBIO"};
    TdxMemData mdBIO_A{"mdBIO_A"};
    TdxMemData mdGEO{"mdGEO"};
    TdxMemData mdGEO_A{"mdGEO_A"};
    TdxMemData mdEng{"mdEng"};
    TdxMemData mdENG_A{"mdENG_A"};
    TdxMemData mdFRE{"mdFRE"};
    TdxMemData mdFRE_A{"mdFRE_A"};
    TdxMemData mdGER{"mdGER"};
    TdxMemData mdGER_A{"mdGER_A"};
    TdxMemData mdSPA{"mdSPA"};
    TdxMemData mdSPA_A{"mdSPA_A"};

    // Declared after the tables, so that they go first when the module is destroyed.
    TDataSource dsRegions;
    TDataSource dsSCType;
    TDataSource dsUKR;
    TDataSource dsUKR_A;
    TDataSource dsUHT;
    TDataSource dsUHT_A;
    TDataSource dsMAT;
    TDataSource dsMAT_A;
    TDataSource dsPHY;
    TDataSource dsPHY_A;
    TDataSource dsCHM;
    TDataSource dsCHM_A;
    TDataSource dsBIO;
    TDataSource dsBIO_A;
    TDataSource dsGEO;
    TDataSource dsGEO_A;
    TDataSource dsEng;
    TDataSource dsENG_A;
    TDataSource dsFRE;
    TDataSource dsFRE_A;
    TDataSource dsGER;
    TDataSource dsGER_A;
    TDataSource dsSPA;
    TDataSource dsSPA_A;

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
