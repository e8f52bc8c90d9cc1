// The form in which names are searched: Windows-1251 texts with letters in lower case, the
// apostrophes (', `, ‘, ’) dropped, runs of spaces made one space and the spaces beside "№"
// dropped, so that "Кам’янка", "Кам'янка" and "КАМЯНКА" read alike and so do "№ 5" and "№5".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kord {

// The searched form of a text.
std::string FoldForSearch(std::string_view ansiText);
// The same, with the position in `ansiText` of each byte of the result.
std::string FoldForSearch(std::string_view ansiText, std::vector<uint32_t>& origins);

// Whether a byte of a searched form is a letter or a digit: words are runs of them.
bool IsSearchWordByte(unsigned char byte);

// -1, 0 or 1: searched forms in the order of the Ukrainian alphabet, byte by byte.
int CompareFoldedAlphabetically(std::string_view a, std::string_view b);

}  // namespace kord
