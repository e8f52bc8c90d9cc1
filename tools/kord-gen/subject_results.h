// The two result tables of a subject: one row per participating school, and one row per
// district and school type computed from them.
#pragma once

#include <string>
#include <vector>

#include "tools/kord-gen/band_scores.h"
#include "tools/kord-gen/schools.h"
#include "tools/kord-gen/shared_tables.h"
#include "tools/kord-gen/split_mix.h"
#include "tools/kord-gen/subjects.h"

namespace kord::gen {

struct SubjectResults {
    std::vector<ResultRow> schools;    // in the order of the school set
    std::vector<ResultRow> districts;  // by district code, then type
};

// A district row that the data must reproduce exactly: the first row of the Ukrainian-language
// district table, the one quoted wherever the tables are described. Nobody in it scored 200.
struct AnchorRow {
    std::string districtCode;
    int type;
    int candidates;
    int64_t firstBandShare;
};

SubjectResults BuildSubjectResults(const Subject& subject, const TerritoryTable& territories,
                                   const SchoolSet& set, const AnchorRow* anchor,
                                   SplitMix64 random);

}  // namespace kord::gen
