#include "export/core/export_text.h"

#include <algorithm>

#include "platform/core/code_page.h"

namespace kord {
namespace {

template <typename Char>
std::basic_string<Char> WithoutCarriageReturns(std::basic_string_view<Char> text) {
    std::basic_string<Char> result;
    result.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(result),
                 [](Char c) { return c != Char{13}; });
    return result;
}

}  // namespace

std::string RemoveCarriageReturns(std::string_view text) {
    return WithoutCarriageReturns(text);
}

std::u16string RemoveCarriageReturns(std::u16string_view text) {
    return WithoutCarriageReturns(text);
}

bool HasNonAscii(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<uint8_t>(c) >= 128; });
}

std::u16string AnsiToWideWithCharset(std::string_view text, int charset) {
    return AnsiToWide(text, CodePageOfCharset(charset));
}

std::string WideToAnsiWithCharset(std::u16string_view text, int charset) {
    return WideToAnsi(text, CodePageOfCharset(charset));
}

}  // namespace kord
