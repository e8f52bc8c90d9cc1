// The 24 sample tables, made deterministically: the same bytes on every machine and every run.
#pragma once

#include <vector>

#include "toolkit/tables/table_files.h"

namespace kord::gen {

// The territory and school-type tables, then each subject's per-school and per-district table
// in page order.
std::vector<tables::TableFile> GenerateSampleTables();

}  // namespace kord::gen
