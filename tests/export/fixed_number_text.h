// A double as the tests log it, "2.500000", with a point under any locale (std::to_string prints
// the process locale's separator).
#pragma once

#include <charconv>
#include <string>

namespace kord::testing {

inline std::string FixedNumberText(double value) {
    char text[400];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    return std::string(text, written.ptr);
}

}  // namespace kord::testing
