/*
 * Measures a UTF-8 field without converting it. SequenceLength judges the bytes at one position,
 * and SurveyUtf8 steps through the text with it, adding up the UTF-16 units until the limit would
 * be passed.
 */
#include "tools/csv2xls/utf8_survey.h"

#include <cstdint>

namespace kord {
namespace {

// The length of the well-formed sequence at `at` (Unicode's table of well-formed UTF-8: no
// overlong forms, no surrogates, nothing above U+10FFFF), or 0.
size_t SequenceLength(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    if (lead < 0x80) return 1;
    size_t length = 0;
    // The range narrows only for the second byte: E0 80 would start an overlong form, ED A0 a
    // surrogate, F0 80 an overlong form and F4 90 a character above U+10FFFF.
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Has to precede the reads below, which would otherwise run past the end of the text.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    }
    return length;
}

}  // namespace

Utf8Survey SurveyUtf8(std::string_view text, size_t maxUnits) {
    Utf8Survey survey;
    size_t units = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t length = SequenceLength(text, at);
        if (length == 0) {
            if (survey.firstInvalid == Utf8Survey::kNone) survey.firstInvalid = at;
            // A broken sequence is stepped over byte by byte, so E2 82 at the end of a text counts
            // as two units.
            length = 1;
        }
        const size_t charUnits = text[at] == '\r' ? 0 : length == 4 ? 2 : 1;
        if (units + charUnits > maxUnits) {
            // The offset is the start of a character, so the kept bytes end on a whole one. With a
            // limit of 3, units of 1, 1 and 2 from characters of 1, 3 and 4 bytes give a cut at
            // byte 4. Invalid bytes beyond the cut are not looked for.
            survey.cutAt = at;
            return survey;
        }
        units += charUnits;
        at += length;
    }
    return survey;
}

}  // namespace kord
