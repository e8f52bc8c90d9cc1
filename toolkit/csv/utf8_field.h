// A UTF-8 field turned into the text a worksheet cell keeps, in one pass: UTF-16 without carriage
// returns (worksheet texts keep none), cut to the length a worksheet text holds, each ill-formed
// part of the input one U+FFFD as the system's converter makes it. Plain ASCII fields need no
// conversion at all: the caller recognises them first (HasNonAscii).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kord {

struct Utf8Decoding {
    static constexpr size_t kNone = std::string_view::npos;
    size_t firstInvalid = kNone;  // byte offset of the first byte that is not valid UTF-8
    bool cut = false;             // more than `maxUnits` code units, the rest left out
};

// Replaces `text16` with the field's text of at most `maxUnits` UTF-16 code units.
Utf8Decoding DecodeUtf8Field(std::string_view text, size_t maxUnits, std::u16string& text16);

}  // namespace kord
