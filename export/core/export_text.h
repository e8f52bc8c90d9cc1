// Text functions every provider shares: carriage returns out of cell texts, the test for texts that
// need a code page, and conversions that take the code page from a font's character set.
#pragma once

#include <string>
#include <string_view>

namespace kord {

// The text with every carriage return (13) removed; line feeds stay.
std::string RemoveCarriageReturns(std::string_view text);
std::u16string RemoveCarriageReturns(std::u16string_view text);
// The same without a copy when there is nothing to remove: the text itself, or the text without
// carriage returns held in `scratch`.
std::string_view RemoveCarriageReturns(std::string_view text, std::string& scratch);
std::u16string_view RemoveCarriageReturns(std::u16string_view text, std::u16string& scratch);

// The text's first `maximum` code units, one fewer when the last of them would be the first half
// of a character that takes two.
std::u16string_view CutText(std::u16string_view text, size_t maximum);

// True when any byte is 128 or above, so the text means something only in a code page.
bool HasNonAscii(std::string_view text);

// Conversions with the code page of a Windows character set (204 Cyrillic gives 1251, 238 gives
// 1250, …); a character set without a code page of its own uses the system's default ANSI page.
std::u16string AnsiToWideWithCharset(std::string_view text, int charset);
std::string WideToAnsiWithCharset(std::u16string_view text, int charset);

}  // namespace kord
