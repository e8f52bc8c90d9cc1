/*
 * Builds the list of schools by drawing a count and types for each district, then correcting the
 * draw to exact totals. One district is cut to a single ordinary school and takes no part in the
 * corrections. MatchTypePairs keeps each district's number of schools and MatchSchoolCount keeps
 * its set of types, so the second cannot undo the first. Only then are the schools themselves made
 * and named together, since numbering needs the whole list. A target that cannot be reached ends
 * in std::logic_error.
 */
#include "tools/kord-gen/schools.h"

#include <algorithm>
#include <climits>
#include <set>
#include <stdexcept>
#include <utility>

#include "tools/kord-gen/school_names.h"
#include "tools/kord-gen/subjects.h"

namespace kord::gen {
namespace {

// The types of one district's schools, in the order the schools are listed.
using DistrictTypes = std::vector<int>;

int SchoolCountOf(const District& district, SplitMix64& random) {
    switch (district.kind) {
        case DistrictKind::Rayon:
            return random.Between(10, 26);
        case DistrictKind::City:
            return district.regionalCentre ? random.Between(22, 40) : random.Between(3, 12);
        case DistrictKind::CityDistrict:
            if (district.capital) return random.Between(28, 45);
            return district.regionalCentre ? random.Between(10, 24) : random.Between(6, 14);
    }
    return 1;
}

// Cities have most of the specialised schools, gymnasiums and lyceums; rayons have them in
// their centre towns, if at all.
int SchoolTypeOf(const District& district, SplitMix64& random) {
    struct Odds {
        int specialised, special, gymnasium, lyceum, collegium;  // thousandths
    };
    const Odds odds = district.kind == DistrictKind::Rayon ? Odds{8, 10, 25, 20, 5}
                      : district.capital                   ? Odds{180, 15, 70, 60, 10}
                                                           : Odds{90, 20, 80, 60, 20};
    // The shares are taken off the draw one by one: in a rayon a draw of 20 is past 8, leaving 12,
    // then past 10, leaving 2, and 2 is under 25, so the type is 8. What no share covers becomes
    // type 1: 932 in 1000 in rayons, 665 in the capital, 730 elsewhere.
    int draw = static_cast<int>(random.Below(1000));
    for (const auto& [type, share] :
         {std::pair{3, odds.specialised}, std::pair{5, odds.special}, std::pair{8, odds.gymnasium},
          std::pair{9, odds.lyceum}, std::pair{10, odds.collegium}}) {
        if (draw < share) return type;
        draw -= share;
    }
    return 1;
}

int DistinctTypes(const DistrictTypes& types) {
    return static_cast<int>(std::set<int>(types.begin(), types.end()).size());
}

bool HasType(const DistrictTypes& types, int type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The plain town with the fewest schools: its one school is the lone school.
int ChooseLoneDistrict(const TerritoryTable& territories, const std::vector<DistrictTypes>& types) {
    // Districts of a city do not qualify. On equal sizes the first town stays, as the comparison
    // is strict; -1 means there is no such town.
    int lone = -1;
    for (size_t d = 0; d < territories.districts.size(); ++d) {
        const District& district = territories.districts[d];
        if (district.kind != DistrictKind::City || district.regionalCentre) continue;
        if (lone < 0 || types[d].size() < types[static_cast<size_t>(lone)].size())
            lone = static_cast<int>(d);
    }
    return lone;
}

// Picks one of the districts that `eligible` accepts, or -1 when none does.
template <typename Eligible>
int PickDistrict(const std::vector<DistrictTypes>& types, int lone, SplitMix64& random,
                 Eligible eligible) {
    std::vector<int> candidates;
    for (size_t d = 0; d < types.size(); ++d) {
        if (static_cast<int>(d) != lone && eligible(types[d]))
            candidates.push_back(static_cast<int>(d));
    }
    // Returning here keeps Below from getting a bound of 0, by which it would divide.
    if (candidates.empty()) return -1;
    return candidates[random.Below(static_cast<uint32_t>(candidates.size()))];
}

[[noreturn]] void CannotReach(const char* what) {
    throw std::logic_error(std::string("Не вдалося досягти потрібної кількості: ") + what);
}

// Brings the number of (district, type) pairs to the target by turning the rarest kind of a
// district's schools into ordinary schools, or an ordinary school into a kind the district lacks.
void MatchTypePairs(std::vector<DistrictTypes>& types, int lone, int target, SplitMix64& random) {
    // A district counts once for each type it has: {1, 1, 8} makes two pairs.
    int pairs = 0;
    for (size_t d = 0; d < types.size(); ++d)
        pairs += static_cast<int>(d) == lone ? 0 : DistinctTypes(types[d]);
    while (pairs > target) {
        // The district must already have an ordinary school; otherwise the conversion would trade
        // one pair for another and the total would stay. In {1, 3, 8, 8} the one 3 becomes 1, and
        // three pairs become two.
        const int d = PickDistrict(types, lone, random, [](const DistrictTypes& t) {
            return HasType(t, 1) && DistinctTypes(t) > 1;
        });
        if (d < 0) CannotReach("пар район—тип");
        DistrictTypes& district = types[static_cast<size_t>(d)];
        int rarest = 0;
        size_t fewest = SIZE_MAX;
        for (int type : kResultSchoolTypes) {
            const auto count =
                static_cast<size_t>(std::count(district.begin(), district.end(), type));
            if (type != 1 && count > 0 && count < fewest) {
                rarest = type;
                fewest = count;
            }
        }
        // Every school of that type has to turn, as one left behind would keep the pair.
        std::replace(district.begin(), district.end(), rarest, 1);
        --pairs;
    }
    while (pairs < target) {
        // Two ordinary schools are required so that one is left after the change, and fewer than
        // six types so that one of the five kinds below is still missing.
        const int d = PickDistrict(types, lone, random, [](const DistrictTypes& t) {
            return std::count(t.begin(), t.end(), 1) >= 2 && DistinctTypes(t) < 6;
        });
        if (d < 0) CannotReach("пар район—тип");
        DistrictTypes& district = types[static_cast<size_t>(d)];
        // Tried in this order, so a gymnasium is the first kind to be added: {1, 1, 3} becomes {8,
        // 1, 3}, and two pairs become three.
        for (int type : {8, 9, 3, 10, 5}) {
            if (!HasType(district, type)) {
                *std::find(district.begin(), district.end(), 1) = type;
                break;
            }
        }
        ++pairs;
    }
}

// Brings the number of schools to the target with ordinary schools, which changes no pair.
void MatchSchoolCount(std::vector<DistrictTypes>& types, int lone, int target, SplitMix64& random) {
    int count = 0;
    for (size_t d = 0; d < types.size(); ++d)
        count += static_cast<int>(d) == lone ? 0 : static_cast<int>(types[d].size());
    for (; count > target; --count) {
        // At least two ordinary schools stay, so no district loses its type 1.
        const int d = PickDistrict(types, lone, random, [](const DistrictTypes& t) {
            return std::count(t.begin(), t.end(), 1) >= 3;
        });
        if (d < 0) CannotReach("шкіл");
        DistrictTypes& district = types[static_cast<size_t>(d)];
        district.erase(std::find(district.begin(), district.end(), 1));
    }
    for (; count < target; ++count) {
        // The new school goes where type 1 exists already, so no pair is added.
        const int d =
            PickDistrict(types, lone, random, [](const DistrictTypes& t) { return HasType(t, 1); });
        if (d < 0) CannotReach("шкіл");
        types[static_cast<size_t>(d)].push_back(1);
    }
}

int GraduatesOf(const District& district, const School& school, SplitMix64& random) {
    switch (school.type) {
        case 3:
            return random.Between(40, 100);
        case 5:
            return random.Between(4, 18);
        case 8:
            return random.Between(45, 110);
        case 9:
            return random.Between(40, 120);
        case 10:
            return random.Between(35, 80);
        default:
            // BuildSchools puts village schools in rayons alone, so they have to be told apart
            // before the rayon's own range applies.
            if (!school.inTown) return random.Between(5, 38);
            if (district.kind == DistrictKind::Rayon) return random.Between(30, 85);
            return district.capital ? random.Between(40, 110) : random.Between(25, 95);
    }
}

}  // namespace

SchoolSet BuildSchools(const TerritoryTable& territories, int schoolCount, int typePairs,
                       SplitMix64 random) {
    std::vector<DistrictTypes> types;
    for (const District& district : territories.districts) {
        DistrictTypes schools(static_cast<size_t>(SchoolCountOf(district, random)));
        for (int& type : schools) type = SchoolTypeOf(district, random);
        types.push_back(std::move(schools));
    }
    SchoolSet set;
    set.loneDistrict = ChooseLoneDistrict(territories, types);
    if (set.loneDistrict < 0) CannotReach("міст");
    // One ordinary school, in place of however many were drawn.
    types[static_cast<size_t>(set.loneDistrict)] = {1};
    MatchTypePairs(types, set.loneDistrict, typePairs, random);
    MatchSchoolCount(types, set.loneDistrict, schoolCount, random);

    for (size_t d = 0; d < types.size(); ++d) {
        const District& district = territories.districts[d];
        // A rayon's first ordinary schools and all its others stand in its centre town.
        int townSchools = district.kind == DistrictKind::Rayon ? random.Between(1, 3) : INT_MAX;
        for (int type : types[d]) {
            School school;
            school.district = static_cast<int>(d);
            school.type = type;
            // Only ordinary schools use up townSchools, as || skips the decrement for other types.
            // With townSchools at 2, the types 1, 8, 1, 1 land in town, town, town and village.
            // INT_MAX keeps the schools of cities in town.
            school.inTown = type != 1 || townSchools-- > 0;
            school.graduates = static_cast<int>(d) == set.loneDistrict
                                   ? random.Between(4, 12)
                                   : GraduatesOf(district, school, random);
            school.quality = random.Between(-900, 900);
            set.schools.push_back(std::move(school));
        }
    }
    // Naming gets a stream of its own, forked after the draws above, so however many draws it
    // makes, the schools' other data stay as they were.
    NameSchools(territories, set.schools, random.Fork(1));
    return set;
}

}  // namespace kord::gen
