// The eleven subjects of the results, in page order, made from the one list of them
// (data/subject_tables.def): each subject's code, the names of its two result tables, its place
// in the re-attach order and its page.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/code_page.h"

namespace kord {

struct TSubject {
    std::string_view code;              // "UKR", "UHT", … as in the component names
    std::string_view perSchoolTable;    // "mdUKR"; "mdEng" for English
    std::string_view perDistrictTable;  // "mdUKR_A"
    size_t reattachRank;                // the place in ReattachOrder()
    std::string_view sheet;             // the page component: "tsUKR", "cxTabSheet2", …
    std::string_view caption;           // the page caption, UTF-8
};

// Index = page index.
inline constexpr std::array kSubjects = {
#define KORD_SUBJECT(code, perSchool, perDistrict, rank, sheet, caption) \
    TSubject{#code, "md" #perSchool, "md" #perDistrict, rank, #sheet, caption},
#include "data/subject_tables.def"
#undef KORD_SUBJECT
};

inline constexpr size_t kSubjectCount = kSubjects.size();

// The territory table, the school-type table and two result tables per subject.
inline constexpr size_t kTableCount = 2 + 2 * kSubjectCount;

// Page indexes in the order the views are re-attached and the filters switched on: UKR, UHT,
// MAT, ENG, PHY, CHM, BIO, GEO, FRE, GER, SPA.
constexpr std::array<size_t, kSubjectCount> ReattachOrder() {
    std::array<size_t, kSubjectCount> order{};
    for (size_t page = 0; page < kSubjectCount; ++page) order[kSubjects[page].reattachRank] = page;
    return order;
}

// The start's departures from the subjects' lines (data/subject_tables.def): a table loaded under
// the resource name the start writes for it, and the per-school tables it leaves closed until
// filtering is switched on.
struct TStartResourceName {
    std::string_view table;     // "mdENG_A"
    std::string_view resource;  // "mdEng_A"
};
#define KORD_SUBJECT(code, perSchool, perDistrict, rank, sheet, caption)
#define KORD_START_RESOURCE_NAME(table, resource) TStartResourceName{"md" #table, resource},
inline constexpr std::array kStartResourceNames = {
#include "data/subject_tables.def"
};
#undef KORD_START_RESOURCE_NAME
#define KORD_START_LEAVES_CLOSED(table) std::string_view("md" #table),
inline constexpr std::array kStartLeavesClosed = {
#include "data/subject_tables.def"
};
#undef KORD_START_LEAVES_CLOSED
#undef KORD_SUBJECT

// The resource a table is loaded from: its name in capitals ("MDUKR_A", "MDENG").
inline std::string ResourceName(std::string_view tableName) {
    return AnsiUpperCase(tableName);
}

}  // namespace kord
