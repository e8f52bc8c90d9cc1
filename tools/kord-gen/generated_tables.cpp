/*
 * Builds one set of schools over the territory table and makes the result tables from it, so a
 * school keeps its name, type and district from subject to subject. All chance comes from one
 * seeded generator, handed on in forks.
 */
#include "tools/kord-gen/generated_tables.h"

#include "data/subjects.h"
#include "toolkit/tables/table_streams.h"
#include "tools/kord-gen/schools.h"
#include "tools/kord-gen/shared_tables.h"
#include "tools/kord-gen/subject_results.h"
#include "tools/kord-gen/subjects.h"

namespace kord::gen {
namespace {

constexpr uint64_t kSeed = 2010;

// The first row of the Ukrainian-language district table.
const AnchorRow kUkrainianAnchor{"0110136600", 1, 1079, 104727};

}  // namespace

std::vector<tables::TableFile> GenerateSampleTables() {
    SplitMix64 random(kSeed);
    const TerritoryTable territories = tables::BuildTerritories();
    const Subject& ukrainian = SubjectFigures(kSubjects.front().code);
    const SchoolSet set =
        BuildSchools(territories, ukrainian.schoolRows, ukrainian.districtRows, random.Fork(1));

    std::vector<tables::TableFile> generated;
    generated.push_back({"MDREGIONS", tables::TerritoryStream(territories)});
    generated.push_back({"MDSCTYPE", tables::SchoolTypeStream()});
    // Each fork also takes a draw from `random`, so a subject's stream depends on its place in
    // kSubjects as well as on its salt.
    uint64_t salt = 100;
    for (const TSubject& tables : kSubjects) {
        const Subject& subject = SubjectFigures(tables.code);
        // Compared by address, which relies on SubjectFigures returning the same object for the
        // same code.
        const AnchorRow* anchor = &subject == &ukrainian ? &kUkrainianAnchor : nullptr;
        const SubjectResults results =
            BuildSubjectResults(subject, territories, set, anchor, random.Fork(salt++));
        generated.push_back(
            {ResourceName(tables.perSchoolTable),
             tables::ResultStream(results.schools, territories, tables::kSchoolNameSize)});
        generated.push_back(
            {ResourceName(tables.perDistrictTable),
             tables::ResultStream(results.districts, territories, tables::kDistrictNameSize)});
    }
    return generated;
}

}  // namespace kord::gen
