// Scores drawn for a school's candidates in one subject and counted into the ten bands of the
// 100–200 scale (toolkit/tables/band_shares.h).
#pragma once

#include "tools/kord-gen/shared_tables.h"
#include "tools/kord-gen/split_mix.h"

namespace kord::gen {

// Candidates spread around `mean` with `spread` (hundredths of a point), counted by band.
BandCounts DrawBands(int candidates, int mean, int spread, SplitMix64& random);

}  // namespace kord::gen
