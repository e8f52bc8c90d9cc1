#include "tools/kord-gen/band_scores.h"

#include <algorithm>

namespace kord::gen {
namespace {

// Upper ends of bands 1 … 9 in hundredths of a point (scores move in half points; a band ends
// half way to the next one's first score).
constexpr int kBandEnds[9] = {12375, 13575, 15025, 16175, 17275, 18325, 19025, 19525, 19975};

// The scale crowds together at its top: above 185 a point takes twice the ability that it takes
// below, so that few reach 200.
constexpr int64_t kCrowdedTop = 18500;
int64_t ScaledScore(int64_t ability) {
    return ability <= kCrowdedTop ? ability : kCrowdedTop + (ability - kCrowdedTop) / 2;
}

// A standard normal deviate, times 1024: the sum of twelve uniform draws of 10 bits.
int64_t NormalTimes1024(SplitMix64& random) {
    int64_t sum = 0;
    for (int i = 0; i < 12; ++i) sum += static_cast<int64_t>(random.Next() >> 54);
    return sum - 6138;
}

int64_t RoundedQuotient(int64_t numerator, int64_t denominator) {
    return (2 * numerator + denominator) / (2 * denominator);
}

}  // namespace

int BandOf(int64_t hundredths) {
    int band = 0;
    while (band < 9 && hundredths >= kBandEnds[band]) ++band;
    return band;
}

BandCounts DrawBands(int candidates, int mean, int spread, SplitMix64& random) {
    BandCounts counts{};
    for (int c = 0; c < candidates; ++c) {
        const int64_t score = ScaledScore(mean + spread * NormalTimes1024(random) / 1024);
        ++counts[static_cast<size_t>(BandOf(score))];
    }
    return counts;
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

}  // namespace kord::gen
