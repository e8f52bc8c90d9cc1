/*
 * Prepares cell texts for writing: drops carriage returns, cuts to a length, detects bytes outside
 * ASCII and converts by character set. The functions keep no state; those returning views point
 * into the caller's text or scratch string.
 */
#include "export/core/export_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/core/code_page.h"

namespace kord {
namespace {

// Texts seldom hold a carriage return, so the text is copied in runs between them.
template <typename Char>
std::basic_string<Char> WithoutCarriageReturns(std::basic_string_view<Char> text) {
    std::basic_string<Char> result;
    result.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        // With no further carriage return, found is the text's size, so the rest is copied and at
        // passes the end. `a\r\nb` is copied as `a`, then `\nb`.
        const size_t found = std::min(text.find(Char{13}, at), text.size());
        result.append(text.substr(at, found - at));
        at = found + 1;
    }
    return result;
}

}  // namespace

std::string RemoveCarriageReturns(std::string_view text) {
    return WithoutCarriageReturns(text);
}

std::u16string RemoveCarriageReturns(std::u16string_view text) {
    return WithoutCarriageReturns(text);
}

std::string_view RemoveCarriageReturns(std::string_view text, std::string& scratch) {
    // The result may view either argument, so both must stay alive and unchanged while it is used.
    if (text.find('\r') == std::string_view::npos) return text;
    scratch = RemoveCarriageReturns(text);
    return scratch;
}

std::u16string_view RemoveCarriageReturns(std::u16string_view text, std::u16string& scratch) {
    if (text.find(u'\r') == std::u16string_view::npos) return text;
    scratch = RemoveCarriageReturns(text);
    return scratch;
}

std::u16string_view CutText(std::u16string_view text, size_t maximum) {
    if (text.size() <= maximum) return text;
    // For the units 0061 D83D DE00 and a maximum of 2, the last unit kept would be D83D, so only
    // 0061 is returned. Testing for 0 first keeps the index from wrapping.
    const bool splitsPair =
        maximum > 0 && text[maximum - 1] >= 0xD800 && text[maximum - 1] < 0xDC00;
    return text.substr(0, splitsPair ? maximum - 1 : maximum);
}

bool HasNonAscii(std::string_view text) {
    // Eight bytes at a time: every cell text the providers write goes through here.
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, text.data() + i, 8);
        // The mask picks the top bit of each byte, so byte order does not matter.
        if ((word & 0x8080808080808080u) != 0) return true;
    }
    // Checks the last bytes, at most seven; for 11 bytes these are 8 to 10. The cast is needed
    // where char is signed.
    return std::any_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(),
                       [](char c) { return static_cast<uint8_t>(c) >= 128; });
}

std::u16string AnsiToWideWithCharset(std::string_view text, int charset) {
    return AnsiToWide(text, CodePageOfCharset(charset));
}

std::string WideToAnsiWithCharset(std::u16string_view text, int charset) {
    return WideToAnsi(text, CodePageOfCharset(charset));
}

}  // namespace kord
