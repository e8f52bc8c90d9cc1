#include "toolkit/tables/band_shares.h"

#include <algorithm>

namespace kord::tables {
namespace {

// Upper ends of bands 1 … 9 in hundredths of a point (scores move in half points; a band ends
// half way to the next one's first score).
constexpr int kBandEnds[9] = {12375, 13575, 15025, 16175, 17275, 18325, 19025, 19525, 19975};

int64_t RoundedQuotient(int64_t numerator, int64_t denominator) {
    return (2 * numerator + denominator) / (2 * denominator);
}

}  // namespace

int BandOf(int64_t hundredths) {
    int band = 0;
    while (band < 9 && hundredths >= kBandEnds[band]) ++band;
    return band;
}

BandShares SharesOf(const BandCounts& counts, int candidates) {
    // Largest remainders: the units that truncation leaves over go to the bands that lost the
    // most, so that the shares add up to exactly 100 %. A district's row, a weighted mean of such
    // rows rounded band by band, then stays within four units of 100 % as well.
    BandShares shares{};
    std::array<int64_t, 10> remainders{};
    int64_t assigned = 0;
    for (size_t band = 0; band < counts.size(); ++band) {
        const int64_t exact = counts[band] * kWholeShare;
        shares[band] = exact / candidates;
        remainders[band] = exact % candidates;
        assigned += shares[band];
    }
    for (; assigned < kWholeShare; ++assigned) {
        const auto largest = std::max_element(remainders.begin(), remainders.end());
        ++shares[static_cast<size_t>(largest - remainders.begin())];
        *largest = -1;
    }
    return shares;
}

BandShares WeightedMean(std::span<const WeightedShares> rows) {
    int64_t candidates = 0;
    BandShares sums{};
    for (const WeightedShares& row : rows) {
        candidates += row.candidates;
        for (size_t band = 0; band < sums.size(); ++band)
            sums[band] += row.candidates * row.shares[band];
    }
    BandShares shares{};
    int64_t total = 0;
    for (size_t band = 0; band < sums.size(); ++band) {
        shares[band] = RoundedQuotient(sums[band], candidates);
        total += shares[band];
    }
    // The exact means add up to 100 %, so the rounded ones stay within five units of it, and
    // reach five above only when every band lies exactly half way: the last band is then rounded
    // down instead, and the row stays within four units.
    if (total > kWholeShare + 4) --shares.back();
    return shares;
}

}  // namespace kord::tables
