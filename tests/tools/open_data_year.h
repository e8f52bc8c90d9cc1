// A year of the public per-candidate result files, made up for the tests in one of the layouts
// they have had (the 126 columns of 2019 in Windows-1251 with decimal commas, the 147 of 2021 in
// UTF-8 with a byte-order mark), with what a real year holds: candidates without a school,
// residences other than the school's territory, the statuses that do and do not count, school
// types the table lacks, a name the tables write with another apostrophe, a territory renamed
// since 2010, and a few damaged records. Beside the bytes it keeps its own count of what an
// import must make of them, worked out as the candidates are made, with none of the tool's code.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace kord::testing {

struct OpenDataLayout {
    std::string columnsFile;  // one column name a line, in order
    bool windows1251 = false;
    bool byteOrderMark = false;
    bool upperCaseHeader = false;
    char decimal = ',';
    std::string lineEnd = "\r\n";
    int year = 2019;
    // The prefix of Ukrainian language and literature's columns ("Ukr", or "UML" from 2021),
    // and a prefix whose scores must not count for any subject (2021's "Ukr", the language
    // alone), if any.
    std::string literaturePrefix = "Ukr";
    std::string ignoredPrefix;
};

// The 2019 and the 2021 layouts.
OpenDataLayout Layout2019();
OpenDataLayout Layout2021();

using BandCounts = std::array<int, 10>;

struct ExpectedSchool {
    std::string districtCode;
    std::string regionCode;
    int type;
    std::string name;  // UTF-8, as the tables write it
    friend bool operator<(const ExpectedSchool& a, const ExpectedSchool& b) {
        return std::tie(a.districtCode, a.type, a.name) < std::tie(b.districtCode, b.type, b.name);
    }
};

class OpenDataYear {
public:
    OpenDataYear(const OpenDataLayout& layout, int candidates, uint64_t seed);

    // The file as the year's layout writes it.
    const std::string& Bytes() const { return bytes_; }

    // What an import must make of it: each subject's (by code) band counts per school; the
    // territories that have results, by code, with their names (UTF-8).
    std::map<std::string, std::map<ExpectedSchool, BandCounts>> bands;
    std::map<std::string, std::string> territories;
    int64_t records = 0;  // after the header, damaged ones included
    int64_t withoutSchool = 0;
    std::map<std::string, int64_t> skippedTypes;
    std::map<std::string, int64_t> uncountedStatuses;
    int64_t renamedCandidates = 0;  // of the territory renamed since 2010, left out
    std::vector<int64_t> damagedFieldCountLines;
    std::vector<int64_t> damagedEncodingLines;

private:
    std::string bytes_;
};

// The band of a score given in half points (200 … 400), by the bands' first scores.
int BandOfHalfPoints(int halfPoints);

}  // namespace kord::testing
