// Sample tables for the gallery, in the program's layouts: territories (country, regions,
// districts and cities), school types, and per-school and per-district results with generated
// school names and believable score shares. Deterministic: the same tables on every run.
#pragma once

#include "memtable/mem_data.h"
#include "platform/db/data_source.h"

namespace kord::gallery {

struct SampleTables {
    TdxMemData regions{"mdRegions"};
    TdxMemData schoolTypes{"mdSCType"};
    TdxMemData schools{"mdUKR"};
    TdxMemData districts{"mdUKR_A"};
    TDataSource regionsSource{&regions};
    TDataSource schoolTypesSource{&schoolTypes};
    TDataSource schoolsSource{&schools};
    TDataSource districtsSource{&districts};

    // Declares the fields and loads generated records into every table.
    SampleTables();
};

}  // namespace kord::gallery
