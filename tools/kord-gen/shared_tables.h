// The names of the shared table layer (toolkit/tables) that the generator uses as its own: the
// 2010 division with its place-name forms, the band shares and the result rows.
#pragma once

#include "toolkit/tables/band_shares.h"
#include "toolkit/tables/place_forms.h"
#include "toolkit/tables/result_rows.h"
#include "toolkit/tables/territories.h"

namespace kord::gen {

using tables::BandCounts;
using tables::BandShares;
using tables::Capitalized;
using tables::District;
using tables::DistrictKind;
using tables::FeminineGenitiveOf;
using tables::FeminineOf;
using tables::kWholeShare;
using tables::MasculineGenitiveOf;
using tables::MasculineOf;
using tables::Region;
using tables::ResultRow;
using tables::SharesOf;
using tables::TerritoryTable;
using tables::WeightedMean;
using tables::WeightedShares;

}  // namespace kord::gen
