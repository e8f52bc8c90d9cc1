// Result rows as the tables store them, and how a district's rows follow from its schools': the
// schools' candidates added up and their band shares weighted by candidates.
#pragma once

#include <string>
#include <vector>

#include "toolkit/tables/band_shares.h"
#include "toolkit/tables/territories.h"

namespace kord::tables {

struct ResultRow {
    int district = 0;  // index in the territory table's districts
    int type = 1;
    std::string name;  // UTF-8: the school's name, or the district's
    int candidates = 0;
    BandShares shares{};
};

// One row per district and school type of the school rows, in that order: the district's name,
// the schools' candidates added up and their shares weighted by candidates.
std::vector<ResultRow> DistrictRows(const std::vector<ResultRow>& schools,
                                    const TerritoryTable& territories);

}  // namespace kord::tables
