// The band scale and shares every table is made with: a school's shares add up to exactly 100 %,
// a district's, a weighted mean of them, within four units.
#include "toolkit/tables/band_shares.h"

#include <gtest/gtest.h>

namespace kord::tables {
namespace {

TEST(BandOf, BandsEndHalfWayToTheNextBandsFirstScore) {
    EXPECT_EQ(BandOf(10000), 0);
    EXPECT_EQ(BandOf(12350), 0);
    EXPECT_EQ(BandOf(12400), 1);
    EXPECT_EQ(BandOf(15000), 2);
    EXPECT_EQ(BandOf(15050), 3);
    EXPECT_EQ(BandOf(19950), 8);
    EXPECT_EQ(BandOf(20000), 9);
}

TEST(BandShares, SchoolSharesAddUpToExactlyTheWhole) {
    const BandCounts thirds = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(SharesOf(thirds, 3), (BandShares{333334, 333333, 333333, 0, 0, 0, 0, 0, 0, 0}));
    const BandCounts anchor = {113, 966, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(SharesOf(anchor, 1079)[0], 104727);
}

// A district's row is its schools' candidate-weighted mean, each band rounded half up to four
// decimals, so it may miss 100 % by a few units; where all ten bands lie exactly half way, which
// would make 100.0005 %, the last band is rounded down.
TEST(BandShares, DistrictMeansStayWithinFourUnitsOfTheWhole) {
    const BandShares even = {100000, 100000, 100000, 100000, 100000,
                             100000, 100000, 100000, 100000, 100000};
    const BandShares odd = {100001, 100001, 100001, 100001, 100001,
                            100001, 100001, 100001, 100001, 99991};
    const WeightedShares halves[] = {{1, even}, {1, odd}};
    EXPECT_EQ(WeightedMean(halves), (BandShares{100001, 100001, 100001, 100001, 100001, 100001,
                                                100001, 100001, 100001, 99995}));
    const WeightedShares plain[] = {{3, even}, {1, odd}};
    EXPECT_EQ(WeightedMean(plain), (BandShares{100000, 100000, 100000, 100000, 100000, 100000,
                                               100000, 100000, 100000, 99998}))
        << "99997.75 rounds up; the row adds up to 99.9998 %";
}

}  // namespace
}  // namespace kord::tables
