// The eleven subjects of the sample tables: what each shipped table holds (rows, districts and
// regions present), and the figures that shape believable results: who sits the test in which
// kind of school, and how the scores lie by subject, school type and region.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kord::gen {

// The school types that have results (the type table names more).
inline constexpr std::array<int, 6> kResultSchoolTypes = {1, 3, 5, 8, 9, 10};
// Position of a result school type in kResultSchoolTypes.
int SchoolTypeIndex(int type);

enum class SubjectGroup { Humanities, Sciences, Nature, Languages };

struct Subject {
    const char* code;  // "UKR", … as in data/subjects.h
    // What the shipped tables hold.
    int schoolRows;
    int districtRows;
    int districts;
    int regions;
    SubjectGroup group;
    // Thousandths of a school's graduates who sit the test, by school type in the order of
    // kResultSchoolTypes.
    std::array<int, 6> sharePerMille;
    // Mean and spread of the candidates' scores across the country, in hundredths of a point.
    int mean;
    int spread;
    // The lone school of the division (the one district without Ukrainian-language results)
    // sat this test.
    bool loneSchoolSits;
};

// The figures of the subject with this code; throws for a code without figures.
const Subject& SubjectFigures(std::string_view code);

// How much a region's candidates score above the country's, in hundredths of a point.
int RegionScoreShift(int regionCode, SubjectGroup group);
// How much more (above 1000) or less often than elsewhere a region's schools teach the language
// of a foreign-language subject, in thousandths; 1000 for other subjects.
int RegionLanguageAffinity(int regionCode, const Subject& subject);
// Score shift of a school type for a subject group, in hundredths of a point.
int SchoolTypeScoreShift(int type, SubjectGroup group);

}  // namespace kord::gen
