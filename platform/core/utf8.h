// Reading UTF-8 by Unicode's table of well-formed sequences (no overlong forms, no surrogates,
// nothing above U+10FFFF), for readers of outside bytes that must tell a damaged text from a good
// one or decode it in one pass of their own.
#pragma once

#include <cstddef>
#include <string_view>

namespace kord {

struct Utf8Sequence {
    size_t length;       // bytes taken: the character's, or the ill-formed part's
    char32_t character;  // U+FFFD for an ill-formed part
    bool valid;
};

// The sequence at `at` (< text.size()). An ill-formed one takes its lead byte and the
// continuation bytes that were still right for it, the maximal subpart that becomes one U+FFFD.
Utf8Sequence NextUtf8Sequence(std::string_view text, size_t at);

// True when the whole text is well-formed UTF-8.
bool IsWellFormedUtf8(std::string_view text);

}  // namespace kord
