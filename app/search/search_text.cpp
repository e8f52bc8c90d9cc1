#include "app/search/search_text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kord {
namespace {

constexpr unsigned char kNumeroSign = 0xB9;  // "№"

bool IsApostrophe(unsigned char byte) {
    return byte == '\'' || byte == '`' || byte == 0x91 || byte == 0x92;
}

bool IsSpace(unsigned char byte) {
    return byte == ' ' || byte == '\t' || byte == 0xA0 || byte == '\r' || byte == '\n';
}

// Windows-1251 letters in lower case.
constexpr std::array<unsigned char, 256> MakeLowerCase() {
    std::array<unsigned char, 256> lower{};
    for (int byte = 0; byte < 256; ++byte)
        lower[static_cast<size_t>(byte)] = static_cast<unsigned char>(byte);
    for (int byte = 'A'; byte <= 'Z'; ++byte)
        lower[static_cast<size_t>(byte)] = static_cast<unsigned char>(byte + 0x20);
    for (int byte = 0xC0; byte <= 0xDF; ++byte)
        lower[static_cast<size_t>(byte)] = static_cast<unsigned char>(byte + 0x20);
    // Ґ ґ, Є є, І і, Ї ї, Ё ё, Ў ў
    const std::pair<int, int> pairs[] = {{0xA5, 0xB4}, {0xAA, 0xBA}, {0xB2, 0xB3},
                                         {0xAF, 0xBF}, {0xA8, 0xB8}, {0xA1, 0xA2}};
    for (const auto& [upper, lowerCase] : pairs)
        lower[static_cast<size_t>(upper)] = static_cast<unsigned char>(lowerCase);
    return lower;
}
constexpr std::array<unsigned char, 256> kLowerCase = MakeLowerCase();

// The order of the bytes of searched forms: spaces, signs and digits as the code page has them,
// Latin letters, then the Cyrillic letters in the order of the Ukrainian alphabet (with the
// letters of other alphabets beside their neighbours).
std::array<uint16_t, 256> MakeAlphabetWeights() {
    std::array<uint16_t, 256> weights{};
    for (size_t byte = 0; byte < 256; ++byte) weights[byte] = static_cast<uint16_t>(byte);
    // а б в г ґ д е ё є ж з и і ї й к л м н о п р с т у ў ф х ц ч ш щ ъ ы ь э ю я
    const unsigned char alphabet[] = {0xE0, 0xE1, 0xE2, 0xE3, 0xB4, 0xE4, 0xE5, 0xB8, 0xBA, 0xE6,
                                      0xE7, 0xE8, 0xB3, 0xBF, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE,
                                      0xEF, 0xF0, 0xF1, 0xF2, 0xF3, 0xA2, 0xF4, 0xF5, 0xF6, 0xF7,
                                      0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};
    uint16_t next = 300;
    for (unsigned char letter : alphabet) weights[letter] = next++;
    return weights;
}

}  // namespace

bool IsSearchWordByte(unsigned char byte) {
    if ((byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z')) return true;
    if (byte >= 0xC0) return true;
    switch (byte) {
        case 0xA2:
        case 0xB3:
        case 0xB4:
        case 0xB8:
        case 0xBA:
        case 0xBF:
            return true;
        default:
            return false;
    }
}

std::string FoldForSearch(std::string_view ansiText, std::vector<uint32_t>& origins) {
    std::string folded;
    folded.reserve(ansiText.size());
    origins.clear();
    const size_t size = ansiText.size();
    for (size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(ansiText[i]);
        if (IsApostrophe(byte)) continue;
        if (!IsSpace(byte)) {
            folded.push_back(static_cast<char>(kLowerCase[byte]));
            origins.push_back(static_cast<uint32_t>(i));
            continue;
        }
        size_t next = i;
        while (next < size && (IsSpace(static_cast<unsigned char>(ansiText[next])) ||
                               IsApostrophe(static_cast<unsigned char>(ansiText[next]))))
            ++next;
        const bool atEdge = folded.empty() || next == size;
        const bool besideNumero =
            (!folded.empty() && static_cast<unsigned char>(folded.back()) == kNumeroSign) ||
            (next < size && static_cast<unsigned char>(ansiText[next]) == kNumeroSign);
        if (!atEdge && !besideNumero) {
            folded.push_back(' ');
            origins.push_back(static_cast<uint32_t>(i));
        }
        i = next - 1;
    }
    return folded;
}

std::string FoldForSearch(std::string_view ansiText) {
    std::vector<uint32_t> origins;
    return FoldForSearch(ansiText, origins);
}

int CompareFoldedAlphabetically(std::string_view a, std::string_view b) {
    static const std::array<uint16_t, 256> weights = MakeAlphabetWeights();
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const uint16_t left = weights[static_cast<unsigned char>(a[i])];
        const uint16_t right = weights[static_cast<unsigned char>(b[i])];
        if (left != right) return left < right ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace kord
