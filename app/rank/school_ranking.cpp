/*
 * Selects a territory's schools from one subject's table, values them by the chosen measure, sorts
 * them and gives out the places. MeasureOf is the one place where a measure is tied to its
 * calculation.
 */
#include "app/rank/school_ranking.h"

#include <algorithm>

#include "platform/core/text_compare.h"

namespace kord {

std::optional<TExactValue> MeasureOf(TRankMeasure measure, const TBandShares& shares) {
    switch (measure) {
        case TRankMeasure::MeanScore:
            return MeanScore(shares);
        case TRankMeasure::ShareFrom190:
            return ShareFrom190(shares);
        case TRankMeasure::ShareBelow124:
            return ShareBelow124(shares);
    }
    // Reached only by a number that is none of the enum's values.
    return std::nullopt;
}

TSchoolRanking RankSchools(const TStoredResults& schools, std::string_view territoryId, int level,
                           TRankMeasure measure, int leastCandidates) {
    TSchoolRanking ranking;
    for (int row = 0; row < schools.Count(); ++row) {
        // Level 1 compares the region, kept as the school's parent; any level other than 0 and 1
        // compares the school's own territory.
        const bool inTerritory = level == 0   ? true
                                 : level == 1 ? schools.ParentId(row) == territoryId
                                              : schools.Id(row) == territoryId;
        if (!inTerritory) continue;
        // Tested after the territory, so leftOut does not count schools from elsewhere. A school
        // with exactly the least number is ranked.
        if (schools.Candidates(row) < leastCandidates) {
            ++ranking.leftOut;
            continue;
        }
        // A school without a value is dropped here and not added to leftOut.
        if (const std::optional<TExactValue> value = MeasureOf(measure, schools.Shares(row)))
            ranking.schools.push_back({0, row, *value});
    }
    const bool lowerIsBetter = measure == TRankMeasure::ShareBelow124;
    const auto better = [lowerIsBetter](const TExactValue& a, const TExactValue& b) {
        return lowerIsBetter ? a < b : b < a;
    };
    std::sort(ranking.schools.begin(), ranking.schools.end(),
              [&](const TRankedSchool& a, const TRankedSchool& b) {
                  if (better(a.value, b.value)) return true;
                  if (better(b.value, a.value)) return false;
                  const int byName =
                      CompareAnsiText(schools.Name(a.row), schools.Name(b.row), true);
                  // The row number decides between equal names, which makes the order the same on
                  // each run although std::sort is not stable.
                  return byName != 0 ? byName < 0 : a.row < b.row;
              });
    for (size_t i = 0; i < ranking.schools.size(); ++i) {
        TRankedSchool& school = ranking.schools[i];
        // Values 150, 150, 140 by mean score get places 1, 1 and 3: a tie copies the place before
        // it, any other school takes its index plus one.
        const bool tied = i > 0 && ranking.schools[i - 1].value == school.value;
        school.place = tied ? ranking.schools[i - 1].place : static_cast<int>(i) + 1;
    }
    return ranking;
}

}  // namespace kord
