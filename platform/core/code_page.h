// Conversion between 8-bit texts of a Windows code page, UTF-16 and UTF-8. Table texts are
// Windows-1251 (the system's default ANSI code page, a constant of this program); the export
// picks other code pages from a font's character set.
#pragma once

#include <string>
#include <string_view>

namespace kord {

constexpr int kSystemAnsiCodePage = 1251;

std::u16string AnsiToWide(std::string_view text, int codePage = kSystemAnsiCodePage);
// Windows-1251 into a reused buffer, for hot paths that convert many short texts.
void AnsiToWideInto(std::string_view text, std::u16string& result);
// Characters that the code page cannot represent become '?'; `lossless`, when given, tells
// whether every character was represented.
std::string WideToAnsi(std::u16string_view text, int codePage = kSystemAnsiCodePage,
                       bool* lossless = nullptr);

std::string AnsiToUtf8(std::string_view text, int codePage = kSystemAnsiCodePage);
std::string Utf8ToAnsi(std::string_view text, int codePage = kSystemAnsiCodePage,
                       bool* lossless = nullptr);
std::u16string Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::u16string_view text);

// The Windows code page of a font character set: 204 gives 1251, 238 gives 1250, 128 gives 932 …;
// any character set without a code page of its own gives the system's default ANSI code page.
int CodePageOfCharset(int charset);

// Upper case of a Windows-1251 text (Latin and Cyrillic letters), and case-insensitive equality
// in that sense: how field names and resource names are matched.
std::string AnsiUpperCase(std::string_view text);
bool SameAnsiText(std::string_view a, std::string_view b);
// A hash under which texts equal in that sense are equal.
size_t HashIgnoringAnsiCase(std::string_view text);

}  // namespace kord
