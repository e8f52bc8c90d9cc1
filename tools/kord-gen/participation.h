// Which schools sat a subject's test. The choice matches the shipped table exactly (rows, type
// pairs, districts and regions present) and favours the schools that would plausibly have
// candidates: big ones, the kinds that teach the subject in depth, and for the rarer languages
// the regions where they are taught.
#pragma once

#include <vector>

#include "tools/kord-gen/schools.h"
#include "tools/kord-gen/shared_tables.h"
#include "tools/kord-gen/split_mix.h"
#include "tools/kord-gen/subjects.h"

namespace kord::gen {

// Expected candidates of a school for a subject, in thousandths of a candidate; 0 for a school
// that does not sit it.
int64_t ExpectedCandidates(const Subject& subject, const TerritoryTable& territories,
                           const SchoolSet& set, int school);

// Indices of the participating schools, ascending.
std::vector<int> ChooseParticipants(const Subject& subject, const TerritoryTable& territories,
                                    const SchoolSet& set, SplitMix64 random);

}  // namespace kord::gen
