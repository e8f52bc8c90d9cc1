/*
 * Sums one subject's rows in a single pass, adding each row to the tally of its own territory, of
 * its parent and of the country; lookups then only read the map.
 */
#include "data/territory_totals.h"

#include "data/stored_records.h"
#include "data/territory_directory.h"

namespace kord {

TTerritoryTotals::TTerritoryTotals(const TdxCustomMemData& perDistrict) {
    const TStoredResults rows(perDistrict);
    // The reference survives later insertions, since rehashing an unordered_map does not move its
    // elements.
    TBandTally& country = totals_[std::string(kCountryCode)];
    for (int row = 0; row < rows.Count(); ++row) {
        const int32_t candidates = rows.Candidates(row);
        const TBandShares shares = rows.Shares(row);
        totals_[std::string(rows.Id(row))].Add(candidates, shares);
        totals_[std::string(rows.ParentId(row))].Add(candidates, shares);
        country.Add(candidates, shares);
    }
    // The country's entry exists before any row is read, so it is dropped here to make an empty
    // table answer null.
    if (rows.Count() == 0) totals_.clear();
}

const TBandTally* TTerritoryTotals::Of(std::string_view territoryId) const {
    const auto found = totals_.find(std::string(territoryId));
    return found != totals_.end() ? &found->second : nullptr;
}

}  // namespace kord
