// The totals of every district or city, region and the country for one subject, made from the
// rows of its per-district table, all school types together: candidates summed, each band's share
// weighted by the rows' candidates (band_measures.h).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "data/band_measures.h"
#include "memtable/mem_data.h"

namespace kord {

class TTerritoryTotals {
public:
    explicit TTerritoryTotals(const TdxCustomMemData& perDistrict);

    // The total of a district, region or the country (kCountryCode); none when the table has no
    // row of it.
    const TBandTally* Of(std::string_view territoryId) const;

private:
    std::unordered_map<std::string, TBandTally> totals_;
};

}  // namespace kord
