// Scores of one school's candidates in one subject, counted into the ten bands of the 100–200
// scale, and the band shares the tables store: percentages with four decimals, held as
// ten-thousandths of a percent (the scaled value of a currency), computed in integers.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace kord::tables {

using BandCounts = std::array<int, 10>;
using BandShares = std::array<int64_t, 10>;  // ten-thousandths of a percent; 1 000 000 is all

inline constexpr int64_t kWholeShare = 1000000;

// The band (0 … 9) of a score in hundredths of a point, 10000 … 20000: 100–123.5, 124–135.5, …,
// 195.5–199.5, 200. A band ends half way to the next band's first score.
int BandOf(int64_t hundredths);

// Each band's share of the candidates to four decimals of a percent, adding up to exactly
// 100 %: 113 of 1079 gives 104727 (10.4727 %).
BandShares SharesOf(const BandCounts& counts, int candidates);

// A result row: its candidates and band shares.
struct WeightedShares {
    int candidates;
    BandShares shares;
};

// The candidate-weighted mean of rows' shares, each band rounded half up: how a district's row
// follows from its schools' rows. A row whose ten bands all lie half way has its last band
// rounded down, so that it adds up to 100 % within four units.
BandShares WeightedMean(std::span<const WeightedShares> rows);

}  // namespace kord::tables
