/*
 * Turns a subject's figures into result rows: it picks the schools, draws candidates, mean and
 * spread for each, then counts the candidates into bands. When an anchor is given, its schools are
 * adjusted twice: their candidates before the bands are drawn, so that counts and candidates
 * agree, and their bands afterwards. Shares are computed last, and the district rows come from the
 * finished school rows, so the adjustments reach both tables.
 */
#include "tools/kord-gen/subject_results.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "tools/kord-gen/participation.h"

namespace kord::gen {
namespace {

constexpr size_t kFirstBand = 0;
constexpr size_t kSecondBand = 1;
constexpr size_t kTopBand = 9;

// One participating school's candidates, how they score, and their count by band.
struct Outcome {
    // Index into SchoolSet::schools. Once drawn, `counts` adds up to `candidates`, and later steps
    // only move candidates between bands.
    int school = 0;
    int candidates = 0;
    int mean = 0;
    int spread = 0;
    BandCounts counts{};
};

int RegionCodeOf(const District& district) {
    // The first two digits of the code are the region: "0110136600" gives 1.
    return std::stoi(district.code.substr(0, 2));
}

int CandidatesOf(const Subject& subject, const TerritoryTable& territories, const SchoolSet& set,
                 int school, SplitMix64& random) {
    const int64_t expected = ExpectedCandidates(subject, territories, set, school);
    // Between 70 % and 130 % of the expectation, still in thousandths. An expected 12400 with a
    // draw of 850 gives 10540, which rounds to 11 candidates; a participating school has at least
    // one.
    const int64_t drawn = expected * random.Between(700, 1300) / 1000;
    return static_cast<int>(std::max<int64_t>(1, (drawn + 500) / 1000));
}

// City schools score above town schools, town schools above village schools.
int SettlementShift(const District& district, const School& school) {
    // In hundredths of a point, like the mean it is added to: -500 takes five points off.
    if (!school.inTown) return -500;
    if (district.kind == DistrictKind::Rayon) return 0;
    return district.regionalCentre ? 400 : 100;
}

int MeanOf(const Subject& subject, const District& district, const School& school,
           SplitMix64& random) {
    return subject.mean + RegionScoreShift(RegionCodeOf(district), subject.group) +
           SchoolTypeScoreShift(school.type, subject.group) + SettlementShift(district, school) +
           school.quality + random.Between(-300, 300);
}

// The band `from` must not be empty; the callers check this or undo a move just made.
void MoveCandidate(Outcome& outcome, size_t from, size_t to) {
    --outcome.counts[from];
    ++outcome.counts[to];
}

// Averages the schools' rounded shares instead of dividing summed counts, so the last unit can
// differ from the plain quotient.
int64_t FirstBandOfDistrict(const std::vector<Outcome*>& members) {
    std::vector<WeightedShares> rows;
    for (const Outcome* member : members)
        rows.push_back({member->candidates, SharesOf(member->counts, member->candidates)});
    return WeightedMean(rows)[kFirstBand];
}

std::vector<Outcome*> AnchorMembers(std::vector<Outcome>& outcomes, const SchoolSet& set,
                                    const TerritoryTable& territories, const AnchorRow& anchor) {
    // These pointers lead into `outcomes`, which must not grow while they are in use; the caller
    // fills it first.
    std::vector<Outcome*> members;
    for (Outcome& outcome : outcomes) {
        const School& school = set.schools[static_cast<size_t>(outcome.school)];
        const District& district = territories.districts[static_cast<size_t>(school.district)];
        if (district.code == anchor.districtCode && school.type == anchor.type)
            members.push_back(&outcome);
    }
    if (members.empty()) throw std::logic_error("Немає шкіл для рядка " + anchor.districtCode);
    return members;
}

// Gives the anchor's schools, one candidate at a time, the anchor's number of candidates.
void MatchAnchorCandidates(const std::vector<Outcome*>& members, const AnchorRow& anchor) {
    int total = 0;
    for (const Outcome* member : members) total += member->candidates;
    // Goes round the schools in turn: three schools with 1082 candidates lose one each to reach
    // 1079. No school drops below one, so the anchor must have at least as many candidates as
    // schools.
    for (size_t i = 0; total != anchor.candidates; ++i) {
        Outcome& member = *members[i % members.size()];
        if (total < anchor.candidates) {
            ++member.candidates;
            ++total;
        } else if (member.candidates > 1) {
            --member.candidates;
            --total;
        }
    }
}

// Moves the fewest candidates between neighbouring bands until the anchor's district row reads
// exactly as the anchor says.
void MatchAnchorBands(const std::vector<Outcome*>& members, const AnchorRow& anchor) {
    // Empties the top band into the one below; nothing later refills it.
    for (Outcome* member : members) {
        member->counts[kTopBand - 1] += member->counts[kTopBand];
        member->counts[kTopBand] = 0;
    }
    // Rounds to the nearest candidate: a share of 104727 millionths of 1079 is 113.0004, so 113.
    const int wanted = static_cast<int>(
        (anchor.firstBandShare * anchor.candidates + kWholeShare / 2) / kWholeShare);
    int firstBand = 0;
    for (const Outcome* member : members) firstBand += member->counts[kFirstBand];
    for (size_t i = 0; firstBand != wanted; ++i) {
        Outcome& member = *members[i % members.size()];
        if (firstBand > wanted && member.counts[kFirstBand] > 0) {
            MoveCandidate(member, kFirstBand, kSecondBand);
            --firstBand;
        } else if (firstBand < wanted) {
            // Takes from the lowest band that has anyone, so the score changes least.
            for (size_t band = kSecondBand; band < kTopBand; ++band) {
                if (member.counts[band] > 0) {
                    MoveCandidate(member, band, kFirstBand);
                    ++firstBand;
                    break;
                }
            }
        }
    }

    // The count is right; the rounding of each school's share decides the last unit, so trade
    // one low scorer between two schools until it falls right.
    if (FirstBandOfDistrict(members) == anchor.firstBandShare) return;
    // A trade keeps the district's count and each school's total, but changes how two schools'
    // shares round.
    for (Outcome* from : members) {
        for (Outcome* to : members) {
            if (from == to || from->counts[kFirstBand] == 0 || to->counts[kSecondBand] == 0)
                continue;
            MoveCandidate(*from, kFirstBand, kSecondBand);
            MoveCandidate(*to, kSecondBand, kFirstBand);
            if (FirstBandOfDistrict(members) == anchor.firstBandShare) return;
            // Undoes a trade that didn't help, so every pair is tried from the same counts.
            MoveCandidate(*to, kFirstBand, kSecondBand);
            MoveCandidate(*from, kSecondBand, kFirstBand);
        }
    }
    throw std::logic_error("Не вдалося відтворити рядок " + anchor.districtCode);
}

// The stored shares of a row add up to 100 % within four ten-thousandths.
void CheckShareSum(const BandShares& shares, const std::string& where) {
    int64_t sum = 0;
    for (int64_t share : shares) sum += share;
    if (sum < kWholeShare - 4 || sum > kWholeShare + 4)
        throw std::logic_error("Частки рядка «" + where + "» не дають у сумі 100 %");
}

}  // namespace

SubjectResults BuildSubjectResults(const Subject& subject, const TerritoryTable& territories,
                                   const SchoolSet& set, const AnchorRow* anchor,
                                   SplitMix64 random) {
    std::vector<Outcome> outcomes;
    // The choice of schools has its own fork, so the number of draws it makes doesn't shift those
    // below.
    for (int school : ChooseParticipants(subject, territories, set, random.Fork(1))) {
        const School& s = set.schools[static_cast<size_t>(school)];
        const District& district = territories.districts[static_cast<size_t>(s.district)];
        Outcome outcome;
        outcome.school = school;
        outcome.candidates = CandidatesOf(subject, territories, set, school, random);
        outcome.mean = MeanOf(subject, district, s, random);
        outcome.spread = subject.spread + random.Between(-200, 200);
        outcomes.push_back(outcome);
    }
    std::vector<Outcome*> anchorMembers;
    if (anchor != nullptr) {
        anchorMembers = AnchorMembers(outcomes, set, territories, *anchor);
        MatchAnchorCandidates(anchorMembers, *anchor);
    }
    for (Outcome& outcome : outcomes)
        outcome.counts = DrawBands(outcome.candidates, outcome.mean, outcome.spread, random);
    if (anchor != nullptr) MatchAnchorBands(anchorMembers, *anchor);

    SubjectResults results;
    for (const Outcome& outcome : outcomes) {
        const School& school = set.schools[static_cast<size_t>(outcome.school)];
        ResultRow row{school.district, school.type, school.name, outcome.candidates,
                      SharesOf(outcome.counts, outcome.candidates)};
        CheckShareSum(row.shares, row.name);
        results.schools.push_back(std::move(row));
    }
    results.districts = DistrictRows(results.schools, territories);
    for (const ResultRow& row : results.districts) CheckShareSum(row.shares, row.name);
    return results;
}

}  // namespace kord::gen
