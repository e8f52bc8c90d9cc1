// The grammatical forms of place names that official school names are built from. Region,
// district and city adjectives of the division follow the regular adjective endings ("Барський",
// "Барська", "Барської", "Барського"); the irregular step from a city's name to its adjective is
// stored with the city instead.
#pragma once

#include <string>
#include <string_view>

namespace kord::tables {

// "Барський" → "Барська".
std::string FeminineOf(std::string_view masculine);
// "Барська" → "Барський".
std::string MasculineOf(std::string_view feminine);
// "Барська" → "Барської".
std::string FeminineGenitiveOf(std::string_view feminine);
// "Барський" → "Барського".
std::string MasculineGenitiveOf(std::string_view masculine);
// The text with its first letter in capitals ("ліцей …" → "Ліцей …").
std::string Capitalized(std::string_view text);

}  // namespace kord::tables
