/*
 * Answers lookups in two constant tables, one of regions and one of subjects, plus a fixed rule
 * for school types. Every region question goes through one linear search, so a region code missing
 * from that table throws whatever is asked about it. The subject table is found by its text code
 * and throws likewise. School types are treated in two ways: asking for a type's position throws
 * for one without results, while asking for its score shift gives 0. No call changes any state, so
 * they can come in any order.
 */
#include "tools/kord-gen/subjects.h"

#include <stdexcept>
#include <string_view>

namespace kord::gen {
namespace {

// The rows below are filled by position, so the order of these fields has to match the order of
// the numbers. Region 46, for example, reads as +5 points in the humanities, +2 in the sciences,
// +3 in languages, and French taught 1.5 times as often as usual.
struct RegionClimate {
    int code;
    int humanities;  // score shifts, hundredths of a point
    int sciences;
    int languages;
    int french;  // thousandths: how often schools teach the language, 1000 as in most regions
    int german;
    int spanish;
};

// The capital and the big university cities score higher, the west in the humanities, the east
// in the sciences; German is taught most in the west and south, French and Spanish in the big
// cities.
constexpr RegionClimate kClimates[] = {
    {1, -600, -100, 0, 700, 900, 600},      {5, 100, 0, -100, 1200, 900, 400},
    {7, 300, -100, -100, 700, 1300, 300},   {12, -100, 200, 0, 900, 1300, 1300},
    {14, -400, 0, -100, 900, 1000, 1300},   {18, 100, -100, -100, 800, 1100, 300},
    {21, -300, -300, 100, 700, 2600, 300},  {23, -200, 0, 0, 800, 1200, 700},
    {26, 400, 0, 100, 1000, 1500, 500},     {32, 100, 0, 0, 900, 1000, 700},
    {35, 0, -100, -200, 700, 900, 300},     {44, -400, -100, -200, 600, 900, 700},
    {46, 500, 200, 300, 1500, 1600, 1500},  {48, -100, 0, -100, 800, 1100, 500},
    {51, -200, 0, 200, 2000, 1300, 1500},   {53, 100, 0, -100, 900, 900, 400},
    {56, 300, -100, -100, 700, 1300, 300},  {59, 100, 100, -100, 800, 900, 300},
    {61, 400, 0, 0, 900, 1500, 400},        {63, 0, 300, 200, 1300, 1000, 1500},
    {65, -200, -100, -100, 900, 1100, 400}, {68, 100, 0, -100, 900, 1100, 300},
    {71, 100, 0, -100, 900, 900, 400},      {73, 200, 0, 100, 2500, 1300, 500},
    {74, 100, 0, -100, 800, 900, 300},      {80, 600, 600, 900, 2500, 1300, 3000},
    {85, -500, 100, 200, 900, 1000, 900},
};

// The returned reference points into the constant table and stays valid for the whole run.
const RegionClimate& ClimateOf(int regionCode) {
    for (const RegionClimate& climate : kClimates) {
        if (climate.code == regionCode) return climate;
    }
    throw std::invalid_argument("Невідомий код регіону " + std::to_string(regionCode));
}

}  // namespace

// The position serves as index into Subject::sharePerMille: type 8 is fourth in the list, so it
// gives 3, and for "UKR" entry 3 is 950, or 95% of the graduates. Throwing keeps a type such as 2
// from picking another type's share.
int SchoolTypeIndex(int type) {
    for (size_t i = 0; i < kResultSchoolTypes.size(); ++i) {
        if (kResultSchoolTypes[i] == type) return static_cast<int>(i);
    }
    throw std::invalid_argument("Тип закладу без результатів: " + std::to_string(type));
}

const Subject& SubjectFigures(std::string_view code) {
    using G = SubjectGroup;
    // Built once and kept for the program's life, so callers may hold the returned reference.
    // Values are matched to Subject by position: a field moved there must be moved in every row
    // here.
    static const Subject subjects[] = {
        //  code  rows  district rows, districts, regions  group       share by type
        //  1, 3, 5, 8, 9, 10                      mean   spread  lone school
        {"UKR",
         12076,
         1615,
         760,
         27,
         G::Humanities,
         {900, 930, 700, 950, 950, 950},
         14700,
         2300,
         false},
        {"UHT",
         11904,
         1614,
         760,
         27,
         G::Humanities,
         {700, 720, 500, 760, 740, 760},
         14900,
         2300,
         false},
        {"MAT",
         11706,
         1602,
         760,
         27,
         G::Sciences,
         {520, 560, 300, 600, 700, 620},
         14300,
         2400,
         false},
        {"PHY", 7716, 1525, 757, 27, G::Sciences, {90, 90, 30, 110, 220, 120}, 14600, 2300, true},
        {"CHM", 6805, 1468, 755, 27, G::Sciences, {60, 70, 20, 90, 140, 90}, 15000, 2400, false},
        {"BIO",
         11271,
         1596,
         760,
         27,
         G::Nature,
         {330, 300, 200, 320, 300, 320},
         14600,
         2200,
         false},
        {"GEO", 9843, 1568, 758, 27, G::Nature, {250, 220, 200, 230, 220, 230}, 14800, 2200, true},
        {"ENG",
         7896,
         1564,
         760,
         27,
         G::Languages,
         {180, 420, 40, 380, 300, 360},
         15000,
         2600,
         false},
        {"FRE", 383, 290, 227, 27, G::Languages, {4, 30, 1, 15, 8, 15}, 15200, 2400, false},
        {"GER", 1086, 625, 450, 27, G::Languages, {8, 40, 1, 25, 15, 25}, 14900, 2500, false},
        {"SPA", 70, 61, 51, 19, G::Languages, {1, 10, 1, 5, 3, 5}, 15600, 2400, false},
    };
    for (const Subject& subject : subjects) {
        // Compares text, not pointers, because one side is a string_view.
        if (subject.code == code) return subject;
    }
    throw std::invalid_argument("Немає даних для предмета " + std::string(code));
}

int RegionScoreShift(int regionCode, SubjectGroup group) {
    const RegionClimate& climate = ClimateOf(regionCode);
    switch (group) {
        case SubjectGroup::Humanities:
            return climate.humanities;
        case SubjectGroup::Sciences:
            return climate.sciences;
        case SubjectGroup::Nature:
            // Halfway between the two fields: region 46 gives (500 + 200) / 2 = 350, or 3.5
            // points. The table holds whole hundreds, so the halving is exact.
            return (climate.humanities + climate.sciences) / 2;
        case SubjectGroup::Languages:
            return climate.languages;
    }
    // Reached only by a value outside the four enumerators, since each of them returns above.
    return 0;
}

int RegionLanguageAffinity(int regionCode, const Subject& subject) {
    // Looked up before the subject is checked, so an unknown region throws even for a subject that
    // would get 1000.
    const RegionClimate& climate = ClimateOf(regionCode);
    const std::string_view code = subject.code;
    if (code == "FRE") return climate.french;
    if (code == "GER") return climate.german;
    if (code == "SPA") return climate.spanish;
    // Covers English too, which has no column of its own among the regions.
    return 1000;
}

// Types 3 and 9 depend on the group: a type 9 school gains 15 points in the sciences and 11
// elsewhere.
int SchoolTypeScoreShift(int type, SubjectGroup group) {
    switch (type) {
        case 3:  // specialised schools teach one field in depth, most often a language
            return group == SubjectGroup::Languages ? 1200 : 700;
        case 5:  // special schools, for children with disabilities
            return -1800;
        case 8:
            return 1000;
        case 9:
            return group == SubjectGroup::Sciences ? 1500 : 1100;
        case 10:
            return 900;
        // Type 1 is the baseline that the other shifts are measured from; types without results
        // also land here.
        default:
            return 0;
    }
}

}  // namespace kord::gen
