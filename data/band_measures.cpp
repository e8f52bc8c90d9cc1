/*
 * Sums stay in whole numbers, and only Shares rounds, when it divides a tally's weighted sums by
 * its candidates.
 */
#include "data/band_measures.h"

#include <numeric>

namespace kord {

std::optional<TExactValue> MeanScore(const TBandShares& shares) {
    int64_t weighted = 0;
    int64_t total = 0;
    for (size_t band = 0; band < shares.size(); ++band) {
        weighted += shares[band] * kBandMidpointQuarters[band];
        total += shares[band];
    }
    if (total <= 0) return std::nullopt;
    // Midpoints are in quarter points, hence the 4: shares only in the first band give 447 / 4 =
    // 111.75.
    return TExactValue{weighted, total * 4};
}

TExactValue ShareFrom190(const TBandShares& shares) {
    return {(shares[7] + shares[8] + shares[9]), 10000};
}

TExactValue ShareBelow124(const TBandShares& shares) {
    return {shares[0], 10000};
}

void TBandTally::Add(int64_t rowCandidates, const TBandShares& shares) {
    candidates += rowCandidates;
    for (size_t band = 0; band < shares.size(); ++band)
        weighted[band] += rowCandidates * shares[band];
}

TBandShares TBandTally::Shares() const {
    TBandShares shares{};
    if (candidates <= 0) return shares;
    // Doubling both sides adds half a divisor before truncation: 3 over 2 candidates gives (6 + 2)
    // / 4 = 2.
    for (size_t band = 0; band < shares.size(); ++band)
        shares[band] = (2 * weighted[band] + candidates) / (2 * candidates);
    return shares;
}

}  // namespace kord
