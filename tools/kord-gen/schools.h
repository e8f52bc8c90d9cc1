// The schools of the sample division: how many each district has, of which types, how many
// graduates each sends to the tests, how strong it is, and its official name. The set is built to
// the size of the shipped data: every school but one sat the Ukrainian-language test, so the
// schools outside the lone district are exactly the rows and type pairs of that table.
#pragma once

#include <string>
#include <vector>

#include "tools/kord-gen/shared_tables.h"
#include "tools/kord-gen/split_mix.h"

namespace kord::gen {

struct School {
    int district = 0;  // index in the territory table's districts
    int type = 1;      // ScTypeID
    int graduates = 0;
    int quality = 0;  // score shift of the school in every subject, hundredths of a point
    // A school of a rayon's centre town (named after it and numbered) rather than of a village.
    bool inTown = true;
    std::string name;  // UTF-8
};

struct SchoolSet {
    std::vector<School> schools;  // grouped by district, districts in code order
    // The district whose only school sat no Ukrainian-language test (see Subject::loneSchoolSits).
    int loneDistrict = -1;
};

// `schoolCount` and `typePairs`: schools and distinct (district, type) pairs outside the lone
// district.
SchoolSet BuildSchools(const TerritoryTable& territories, int schoolCount, int typePairs,
                       SplitMix64 random);

}  // namespace kord::gen
