// One pass over a UTF-8 field before it is converted: where it first breaks the encoding, and
// where it has to be cut for a worksheet text to hold it, so that only the kept bytes are ever
// converted.
#pragma once

#include <cstddef>
#include <string_view>

namespace kord {

struct Utf8Survey {
    static constexpr size_t kNone = std::string_view::npos;
    size_t firstInvalid = kNone;  // byte offset of the first byte that is not valid UTF-8
    size_t cutAt = kNone;         // byte length that holds `maxUnits` UTF-16 code units
};

// Counts UTF-16 code units as the converter produces them (a character beyond U+FFFF is two, an
// invalid byte one), leaving out carriage returns, which worksheet texts do not keep.
Utf8Survey SurveyUtf8(std::string_view text, size_t maxUnits);

}  // namespace kord
