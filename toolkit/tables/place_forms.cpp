/*
 * Derives adjective forms by swapping one fixed ending for another. A word without the expected
 * ending throws instead of passing through unchanged.
 */
#include "toolkit/tables/place_forms.h"

#include <stdexcept>

#include "platform/core/code_page.h"

namespace kord::tables {
namespace {

std::string ReplaceEnding(std::string_view word, std::string_view ending,
                          std::string_view replacement) {
    if (!word.ends_with(ending)) {
        throw std::invalid_argument("Назва «" + std::string(word) + "» не закінчується на «" +
                                    std::string(ending) + "»");
    }
    // Sizes count bytes, two for each Cyrillic letter. The whole ending has matched, so the cut
    // falls between characters.
    std::string result(word.substr(0, word.size() - ending.size()));
    result += replacement;
    return result;
}

}  // namespace

std::string FeminineOf(std::string_view masculine) {
    return ReplaceEnding(masculine, "ий", "а");
}

std::string MasculineOf(std::string_view feminine) {
    return ReplaceEnding(feminine, "а", "ий");
}

std::string FeminineGenitiveOf(std::string_view feminine) {
    return ReplaceEnding(feminine, "а", "ої");
}

std::string MasculineGenitiveOf(std::string_view masculine) {
    return ReplaceEnding(masculine, "ий", "ого");
}

std::string Capitalized(std::string_view text) {
    // Through the 8-bit code page, where every letter is one byte and has its capital.
    std::string ansi = Utf8ToAnsi(text);
    // On an empty string substr(1) below would throw std::out_of_range, so empty text returns
    // early.
    if (ansi.empty()) return {};
    return AnsiToUtf8(AnsiUpperCase(ansi.substr(0, 1)) + ansi.substr(1));
}

}  // namespace kord::tables
