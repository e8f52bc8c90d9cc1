/*
 * Groups the school rows by district and type in an ordered map, then turns each group into one
 * row.
 */
#include "toolkit/tables/result_rows.h"

#include <map>
#include <utility>

namespace kord::tables {

std::vector<ResultRow> DistrictRows(const std::vector<ResultRow>& schools,
                                    const TerritoryTable& territories) {
    std::map<std::pair<int, int>, std::vector<WeightedShares>> byDistrictAndType;
    for (const ResultRow& school : schools)
        byDistrictAndType[{school.district, school.type}].push_back(
            {school.candidates, school.shares});
    // Districts are indexed in code order, so the map's order is that of the table.
    std::vector<ResultRow> districts;
    // A key exists only once a school was added under it, so no group is empty. Its candidates
    // must still add up to more than zero, because WeightedMean divides by their sum.
    for (const auto& [key, rows] : byDistrictAndType) {
        ResultRow row;
        row.district = key.first;
        row.type = key.second;
        row.name = territories.districts[static_cast<size_t>(key.first)].name;
        for (const WeightedShares& school : rows) row.candidates += school.candidates;
        row.shares = WeightedMean(rows);
        districts.push_back(std::move(row));
    }
    return districts;
}

}  // namespace kord::tables
