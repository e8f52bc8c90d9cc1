// What a row's ten band shares say in one number, worked out exactly from the stored shares: the
// mean score on the 100–200 scale from the bands' midpoints, the share of the bands from 190.5
// and the share below 124; and the candidate-weighted sum of rows that a territory's total is.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>

#include "data/stored_records.h"

namespace kord {

// Each band's midpoint in quarter points: (100 + 123.5) / 2 = 111.75 is 447, … 200 is 800.
inline constexpr std::array<int64_t, kBandCount> kBandMidpointQuarters = {447, 519, 572, 624, 669,
                                                                          712, 747, 771, 790, 800};

// A value kept as an exact fraction, so that equal values compare equal however they were made.
// The fractions made here stay below 2^34 over 2^26 (shares are at most 100 %), so their cross
// products fit 64 bits.
struct TExactValue {
    int64_t numerator = 0;
    int64_t denominator = 1;  // > 0

    double ToDouble() const {
        return static_cast<double>(numerator) / static_cast<double>(denominator);
    }
    friend std::strong_ordering operator<=>(const TExactValue& a, const TExactValue& b) {
        return a.numerator * b.denominator <=> b.numerator * a.denominator;
    }
    friend bool operator==(const TExactValue& a, const TExactValue& b) {
        return (a <=> b) == std::strong_ordering::equal;
    }
};

// Σ share × midpoint / Σ share, in points; none when every share is 0.
std::optional<TExactValue> MeanScore(const TBandShares& shares);
// The bands from 190.5 (190.5–195, 195.5–199.5, 200), in percent.
TExactValue ShareFrom190(const TBandShares& shares);
// The band 100–123.5, in percent.
TExactValue ShareBelow124(const TBandShares& shares);

// Rows summed as a territory's total is: the candidates added, each band's share weighted by the
// row's candidates.
struct TBandTally {
    int64_t candidates = 0;
    std::array<int64_t, kBandCount> weighted{};  // Σ candidates × share

    void Add(int64_t rowCandidates, const TBandShares& shares);
    // Each band's share of all the candidates, rounded half up to the stored four places, as the
    // per-district rows are; all 0 without candidates.
    TBandShares Shares() const;
};

}  // namespace kord
