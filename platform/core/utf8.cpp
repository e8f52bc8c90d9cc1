#include "platform/core/utf8.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace kord {

Utf8Sequence NextUtf8Sequence(std::string_view text, size_t at) {
    // ICU takes the maximal subpart of an ill-formed sequence, as a reader that replaces each
    // with one U+FFFD must. A window of at most four bytes keeps its 32-bit offsets in range
    // whatever the text's size.
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data() + at);
    const auto window = static_cast<int32_t>(std::min<size_t>(text.size() - at, 4));
    int32_t length = 0;
    UChar32 character = 0;
    U8_NEXT(bytes, length, window, character);
    if (character < 0) return {static_cast<size_t>(length), 0xFFFD, false};
    return {static_cast<size_t>(length), static_cast<char32_t>(character), true};
}

bool IsWellFormedUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        if (static_cast<uint8_t>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const Utf8Sequence sequence = NextUtf8Sequence(text, at);
        if (!sequence.valid) return false;
        at += sequence.length;
    }
    return true;
}

}  // namespace kord
