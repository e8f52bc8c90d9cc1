// The subject pages of the main window's page control, in page order: the page component, its
// caption and the subject code from which the names of the page's grid components are made
// (grid gUKR, view gUKRT, level gUKRL, popup menu gpmUKR).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kord {

struct TSubjectPage {
    std::string_view code;     // "UKR", "UHT", …
    std::string_view sheet;    // the page component: "tsUKR", "cxTabSheet2", …
    std::string_view caption;  // UTF-8
};

inline constexpr int kSubjectPageCount = 11;

// Index = page index; the first page is active at start.
const std::array<TSubjectPage, kSubjectPageCount>& SubjectPages();

std::string GridName(const TSubjectPage& page);       // "gUKR"
std::string ViewName(const TSubjectPage& page);       // "gUKRT"
std::string LevelName(const TSubjectPage& page);      // "gUKRL"
std::string PopupMenuName(const TSubjectPage& page);  // "gpmUKR"

}  // namespace kord
