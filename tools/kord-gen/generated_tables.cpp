/*
 * Assembles the sample tables in memory. The territories are built first, the schools from them,
 * and then each subject's results from both, so every table refers to the same territories and
 * schools. Each result set yields two streams, one per school and one per district. All random
 * draws go back to one fixed seed, through generators forked with different salts.
 */
#include "tools/kord-gen/generated_tables.h"

#include "data/subjects.h"
#include "tools/kord-gen/schools.h"
#include "tools/kord-gen/subject_results.h"
#include "tools/kord-gen/subjects.h"
#include "tools/kord-gen/table_streams.h"
#include "tools/kord-gen/territories.h"

namespace kord::gen {
namespace {

// Changing the seed changes the generated schools and results in every table that depends on them.
constexpr uint64_t kSeed = 2010;

// The first row of the Ukrainian-language district table.
const AnchorRow kUkrainianAnchor{"0110136600", 1, 1079, 104727};

}  // namespace

std::vector<SampleTable> GenerateSampleTables() {
    SplitMix64 random(kSeed);
    const TerritoryTable territories = BuildTerritories();
    // The first subject sets the number of schools and of district rows for the whole set; the
    // other subjects choose from it.
    const Subject& ukrainian = SubjectFigures(kSubjects.front().code);
    const SchoolSet set =
        BuildSchools(territories, ukrainian.schoolRows, ukrainian.districtRows, random.Fork(1));

    std::vector<SampleTable> generated;
    generated.push_back({"MDREGIONS", TerritoryStream(territories)});
    generated.push_back({"MDSCTYPE", SchoolTypeStream()});
    // Each subject draws from its own salt, counted up in list order from 100, well apart from the
    // 1 used for the schools. Inserting a subject shifts the salts of those after it.
    uint64_t salt = 100;
    for (const TSubject& tables : kSubjects) {
        const Subject& subject = SubjectFigures(tables.code);
        // Compares addresses, which relies on SubjectFigures returning the same object for the
        // same code. Only the first subject gets the anchor row.
        const AnchorRow* anchor = &subject == &ukrainian ? &kUkrainianAnchor : nullptr;
        const SubjectResults results =
            BuildSubjectResults(subject, territories, set, anchor, random.Fork(salt++));
        generated.push_back({ResourceName(tables.perSchoolTable),
                             ResultStream(results.schools, territories, kSchoolNameSize)});
        generated.push_back({ResourceName(tables.perDistrictTable),
                             ResultStream(results.districts, territories, kDistrictNameSize)});
    }
    return generated;
}

}  // namespace kord::gen
