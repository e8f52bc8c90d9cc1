// The ranking of every school of a territory (the country, a region, or a district or city) in
// one subject by a measure of its bands: schools with fewer candidates than a threshold are left
// out and counted; equal values at the stored precision share a place (1, 1, 3), the better ones
// first, and schools of equal value stand in alphabetical order.
#pragma once

#include <string_view>
#include <vector>

#include "data/band_measures.h"
#include "data/stored_records.h"

namespace kord {

enum class TRankMeasure : uint8_t {
    MeanScore,      // the higher the better
    ShareFrom190,   // the higher the better
    ShareBelow124,  // the lower the better
};

// The measure's value of a row's shares; none when it has none (no shares at all).
std::optional<TExactValue> MeasureOf(TRankMeasure measure, const TBandShares& shares);

struct TRankedSchool {
    int place = 0;
    int row = 0;  // the row of the per-school table
    TExactValue value;
};

struct TSchoolRanking {
    std::vector<TRankedSchool> schools;  // by place
    int leftOut = 0;                     // schools of the territory below the threshold
};

// `level` is the territory's: 0 the country, 1 a region, 2 a district or city.
TSchoolRanking RankSchools(const TStoredResults& schools, std::string_view territoryId, int level,
                           TRankMeasure measure, int leastCandidates);

}  // namespace kord
