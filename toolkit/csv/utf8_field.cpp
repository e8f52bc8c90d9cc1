/*
 * Walks the bytes once, decoding ASCII and two-byte sequences inline and leaving the rest to
 * NextUtf8Sequence, then writes UTF-16 units straight into the caller's string. The loop ends with
 * the input or at the first character that no longer fits, so bytes after a cut are not checked
 * for validity.
 */
#include "toolkit/csv/utf8_field.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/utf8.h"

namespace kord {

Utf8Decoding DecodeUtf8Field(std::string_view text, size_t maxUnits, std::u16string& text16) {
    Utf8Decoding decoding;
    // A field never has more code units than bytes: the text is written in place, then trimmed.
    text16.resize(std::min(text.size(), maxUnits));
    char16_t* const out = text16.data();
    size_t units = 0;
    size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<uint8_t>(text[at]);
        // ASCII and the two-byte letters of Cyrillic and the other alphabets near it come first.
        char32_t character = lead;
        size_t length = 1;
        if (lead >= 0x80) {
            // A lead byte at the very end gets 0, which fails the continuation test and goes to
            // NextUtf8Sequence.
            const auto next = at + 1 < text.size() ? static_cast<uint8_t>(text[at + 1]) : 0;
            if (lead >= 0xC2 && lead <= 0xDF && (next & 0xC0) == 0x80) {
                // D0 96 gives 0x400 | 0x16 = U+0416.
                character = static_cast<char32_t>(((lead & 0x1F) << 6) | (next & 0x3F));
                length = 2;
            } else {
                const Utf8Sequence sequence = NextUtf8Sequence(text, at);
                if (!sequence.valid && decoding.firstInvalid == Utf8Decoding::kNone) {
                    decoding.firstInvalid = at;
                }
                character = sequence.character;
                length = sequence.length;
            }
        }
        at += length;
        if (character == U'\r') continue;
        const size_t needed = character > 0xFFFF ? 2 : 1;
        // A surrogate pair is not split: with one unit left, the whole character is dropped.
        if (units + needed > maxUnits) {
            decoding.cut = true;
            break;
        }
        if (needed == 1) {
            out[units++] = static_cast<char16_t>(character);
        } else {
            // U+1F600 has offset 0xF600 and becomes D83D DE00.
            const char32_t offset = character - 0x10000;
            out[units++] = static_cast<char16_t>(0xD800 + (offset >> 10));
            out[units++] = static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        }
    }
    text16.resize(units);
    return decoding;
}

}  // namespace kord
