// The 24 sample tables, made deterministically: the same bytes on every machine and every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kord::gen {

struct SampleTable {
    std::string resource;  // "MDREGIONS", "MDSCTYPE", "MDUKR", "MDUKR_A", …
    std::vector<uint8_t> bytes;
};

// The territory and school-type tables, then each subject's per-school and per-district table
// in page order.
std::vector<SampleTable> GenerateSampleTables();

}  // namespace kord::gen
