#include "tools/kord-gen/band_scores.h"

namespace kord::gen {
namespace {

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

}  // namespace

BandCounts DrawBands(int candidates, int mean, int spread, SplitMix64& random) {
    BandCounts counts{};
    for (int c = 0; c < candidates; ++c) {
        const int64_t score = ScaledScore(mean + spread * NormalTimes1024(random) / 1024);
        ++counts[static_cast<size_t>(tables::BandOf(score))];
    }
    return counts;
}

}  // namespace kord::gen
