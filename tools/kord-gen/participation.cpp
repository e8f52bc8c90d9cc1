/*
 * Chooses which schools take part in a subject so that the numbers of regions, districts, district
 * rows and schools come out exactly as the subject demands. ChooseParticipants sums the schools'
 * expected candidates into weights for each level, then narrows from regions to districts, to
 * pairs of district and school type, and to schools. Each step draws only within what the step
 * before chose, and ChooseCovering gives every chosen group at least one member. The draws are
 * random but weighted, and repeat exactly for the same generator state.
 */
#include "tools/kord-gen/participation.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace kord::gen {
namespace {

// One thing that may be chosen, belonging to a group that must be represented.
struct Candidate {
    uint64_t key = 0;
    int group = 0;
    int id = 0;
};

// The weight that makes the lone school certain to be chosen where it sat the test.
constexpr int64_t kCertain = int64_t{1} << 40;

// A weighted draw: the key of a heavier candidate tends to be larger. Integer arithmetic keeps
// the order the same everywhere.
uint64_t DrawKey(int64_t weight, SplitMix64& random) {
    // The chance runs from 1 to 2^32, so a key is never zero. It is drawn before the test for
    // certainty, so that the generator advances by one step for every candidate.
    const uint64_t chance = (random.Next() >> 32) + 1;
    if (weight >= kCertain) return UINT64_MAX;
    // A chance of 3 with weight 2 gives 6 and beats a chance of 5 with weight 1. The product fits
    // 64 bits while the weight is below 2^32; a weight under 1 counts as 1.
    return chance * static_cast<uint64_t>(std::max<int64_t>(weight, 1));
}

// Exactly `count` of the candidates: the best of every group first, then the best of the rest.
// Returns the chosen ids in ascending order.
std::vector<int> ChooseCovering(std::vector<Candidate> candidates, int count, const char* what) {
    // Largest key first, and the smaller id on equal keys. This leaves no ties, so the result does
    // not depend on how the library sorts equal elements.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.key != b.key ? a.key > b.key : a.id < b.id;
    });
    std::map<int, bool> covered;
    for (const Candidate& candidate : candidates) covered[candidate.group] = false;
    // Fewer places than groups would leave a group without a member, and more places than
    // candidates cannot be filled. Both mean that the subject's figures do not fit the school set,
    // and generation stops.
    if (count < static_cast<int>(covered.size()) || count > static_cast<int>(candidates.size())) {
        throw std::logic_error(std::string("Неможливо вибрати ") + std::to_string(count) + " " +
                               what + " з " + std::to_string(candidates.size()));
    }
    std::vector<bool> taken(candidates.size(), false);
    std::vector<int> chosen;
    // In key order, the first candidate met of a group is its best. With keys 90 and 80 in group
    // 1, 70 in group 2 and a count of 2, this pass takes 90 and 70, and 80 is left out.
    for (size_t i = 0; i < candidates.size(); ++i) {
        bool& groupCovered = covered[candidates[i].group];
        if (!groupCovered) {
            groupCovered = true;
            taken[i] = true;
            chosen.push_back(candidates[i].id);
        }
    }
    for (size_t i = 0; i < candidates.size() && static_cast<int>(chosen.size()) < count; ++i) {
        if (!taken[i]) chosen.push_back(candidates[i].id);
    }
    // Callers search the result with binary_search, which needs ascending order.
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

// The region code is the first two digits of the district's code, read as decimal: a code that
// starts with "05" gives 5. Characters that are not digits make stoi throw.
int RegionCodeOf(const TerritoryTable& territories, int district) {
    return std::stoi(territories.districts[static_cast<size_t>(district)].code.substr(0, 2));
}

}  // namespace

int64_t ExpectedCandidates(const Subject& subject, const TerritoryTable& territories,
                           const SchoolSet& set, int school) {
    const School& s = set.schools[static_cast<size_t>(school)];
    // For the lone district's school only zero or not zero matters, as ChooseParticipants replaces
    // the number by kCertain.
    if (s.district == set.loneDistrict) return subject.loneSchoolSits ? 1000 : 0;
    const int64_t share = subject.sharePerMille[static_cast<size_t>(SchoolTypeIndex(s.type))];
    const int64_t affinity = RegionLanguageAffinity(RegionCodeOf(territories, s.district), subject);
    // Dividing last keeps the precision of the product, but the result is cut to a whole number.
    // With an affinity of 1, 40 graduates at 250 per mille give 10, while 3 at 300 give 0, and
    // such a school is left out altogether.
    return s.graduates * share * affinity / 1000;
}

// The generator is taken by value, so the caller's own does not move on. The maps are walked in
// key order and each entry takes one draw; another order of walking or of the steps would yield
// other schools.
std::vector<int> ChooseParticipants(const Subject& subject, const TerritoryTable& territories,
                                    const SchoolSet& set, SplitMix64 random) {
    // Weights of every level: schools, (district, type) pairs, districts, regions.
    std::vector<int64_t> schoolWeight(set.schools.size());
    std::map<std::pair<int, int>, int64_t> pairWeight;
    std::map<int, int64_t> districtWeight;
    std::map<int, int64_t> regionWeight;
    for (size_t i = 0; i < set.schools.size(); ++i) {
        const School& school = set.schools[i];
        const int64_t expected = ExpectedCandidates(subject, territories, set, static_cast<int>(i));
        if (expected == 0) continue;
        // The certain weight is added into the pair, the district and the region as well, which
        // lifts each sum to at least kCertain. The lone school thus gets the highest key at every
        // level and cannot lose its place higher up.
        const int64_t weight = school.district == set.loneDistrict ? kCertain : expected;
        schoolWeight[i] = weight;
        pairWeight[{school.district, school.type}] += weight;
        districtWeight[school.district] += weight;
        regionWeight[territories.districts[static_cast<size_t>(school.district)].region] += weight;
    }

    std::vector<Candidate> regions;
    for (const auto& [region, weight] : regionWeight)
        regions.push_back({DrawKey(weight, random), 0, region});
    // All regions share group 0, so covering asks for just one of them and the rest go by key
    // alone.
    const std::vector<int> chosenRegions = ChooseCovering(regions, subject.regions, "регіонів");

    std::vector<Candidate> districts;
    for (const auto& [district, weight] : districtWeight) {
        const int region = territories.districts[static_cast<size_t>(district)].region;
        if (std::binary_search(chosenRegions.begin(), chosenRegions.end(), region))
            districts.push_back({DrawKey(weight, random), region, district});
    }
    // The group is the region here, so no chosen region stays without a district. This needs at
    // least as many districts as regions in the subject's figures, and the same holds for each
    // later step.
    const std::vector<int> chosenDistricts =
        ChooseCovering(districts, subject.districts, "районів");

    std::vector<std::pair<int, int>> pairs;
    std::vector<Candidate> pairCandidates;
    for (const auto& [pair, weight] : pairWeight) {
        if (!std::binary_search(chosenDistricts.begin(), chosenDistricts.end(), pair.first))
            continue;
        // The id is the pair's index in pairs, read before the pair is appended; swapping the two
        // statements would shift every id by one.
        pairCandidates.push_back(
            {DrawKey(weight, random), pair.first, static_cast<int>(pairs.size())});
        pairs.push_back(pair);
    }
    std::vector<std::pair<int, int>> chosenPairs;
    for (int id : ChooseCovering(pairCandidates, subject.districtRows, "пар район—тип"))
        chosenPairs.push_back(pairs[static_cast<size_t>(id)]);
    // The lookups for the schools below need the pairs in this order.
    std::sort(chosenPairs.begin(), chosenPairs.end());

    std::vector<Candidate> schools;
    for (size_t i = 0; i < set.schools.size(); ++i) {
        const School& school = set.schools[i];
        const std::pair<int, int> pair{school.district, school.type};
        // Schools without expected candidates never enter the draw, even when their pair was
        // chosen through other schools.
        if (schoolWeight[i] == 0 ||
            !std::binary_search(chosenPairs.begin(), chosenPairs.end(), pair)) {
            continue;
        }
        // The pair's position in the sorted list serves as its group number, so every chosen pair
        // gets at least one school and no district row stays empty.
        const auto group =
            std::lower_bound(chosenPairs.begin(), chosenPairs.end(), pair) - chosenPairs.begin();
        schools.push_back(
            {DrawKey(schoolWeight[i], random), static_cast<int>(group), static_cast<int>(i)});
    }
    // The result holds indexes into set.schools in ascending order, exactly schoolRows of them.
    return ChooseCovering(schools, subject.schoolRows, "шкіл");
}

}  // namespace kord::gen
