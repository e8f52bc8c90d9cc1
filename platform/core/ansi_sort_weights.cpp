#include "platform/core/ansi_sort_weights.h"

#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/uset.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/code_page.h"

namespace kord {
namespace {

using Element = TCollationElement;

constexpr uint32_t kTertiaryWithoutCase = 0x3F3F;
// The 32-bit halves of an element: the second, a continuation, carries the low bits.
constexpr bool IsContinuation(uint32_t half) {
    return (half & 0xC0) == 0xC0;
}

std::u16string CharacterOfByte(int byte) {
    const char ansi = static_cast<char>(byte);
    return AnsiToWide(std::string_view(&ansi, 1));
}

// The collation elements of a text as the collator gives them, before it reorders scripts; none
// when the iterator fails.
std::optional<std::vector<Element>> ElementsOf(const UCollator* collator,
                                               std::u16string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    struct Closer {
        void operator()(UCollationElements* elements) const { ucol_closeElements(elements); }
    };
    std::unique_ptr<UCollationElements, Closer> iterator(
        ucol_openElements(collator, reinterpret_cast<const UChar*>(text.data()),
                          static_cast<int32_t>(text.size()), &status));
    if (U_FAILURE(status)) return std::nullopt;
    std::vector<Element> elements;
    for (;;) {
        const int32_t next = ucol_next(iterator.get(), &status);
        if (U_FAILURE(status)) return std::nullopt;
        if (next == UCOL_NULLORDER) break;
        const auto half = static_cast<uint32_t>(next);
        if (IsContinuation(half) && !elements.empty()) {
            Element& last = elements.back();
            last.primary |= half >> 16;
            last.secondary |= (half >> 8) & 0xFF;
            last.tertiary |= half & 0x3F;
            continue;
        }
        elements.push_back({half & 0xFFFF0000, ((half >> 8) & 0xFF) << 8,
                            ((half & 0xFF) << 8) & kTertiaryWithoutCase});
    }
    return elements;
}

// Whether the collator weighs every character on its own: options that look at neighbours are
// off, the strength is at most tertiary.
bool WeighsCharactersAlone(const UCollator* collator) {
    UErrorCode status = U_ZERO_ERROR;
    const auto attribute = [&](UColAttribute which) {
        return ucol_getAttribute(collator, which, &status);
    };
    const bool alone = attribute(UCOL_FRENCH_COLLATION) == UCOL_OFF &&
                       attribute(UCOL_ALTERNATE_HANDLING) == UCOL_NON_IGNORABLE &&
                       attribute(UCOL_CASE_LEVEL) == UCOL_OFF &&
                       attribute(UCOL_CASE_FIRST) == UCOL_OFF &&
                       attribute(UCOL_NUMERIC_COLLATION) == UCOL_OFF &&
                       attribute(UCOL_NORMALIZATION_MODE) == UCOL_OFF &&
                       ucol_getStrength(collator) <= UCOL_TERTIARY;
    return U_SUCCESS(status) && alone;
}

uint32_t WeightAt(const Element& element, int level) {
    return level == 0 ? element.primary : (level == 1 ? element.secondary : element.tertiary);
}

// Marks the bytes whose characters follow others in a contraction or context rule made only of
// characters the code page holds (`characters[b]` is the character of byte b), and gives those
// contractions; none when the collator does not tell its contractions.
std::optional<std::vector<std::u16string>> MarkCharactersInContext(
    const UCollator* collator, const std::u16string& characters, std::array<bool, 256>& inContext) {
    UErrorCode status = U_ZERO_ERROR;
    struct SetCloser {
        void operator()(USet* set) const { uset_close(set); }
    };
    std::unique_ptr<USet, SetCloser> contractions(uset_openEmpty());
    ucol_getContractionsAndExpansions(collator, contractions.get(), nullptr, true, &status);
    if (U_FAILURE(status)) return std::nullopt;
    std::vector<std::u16string> found;
    const auto inCodePage = [&](char16_t c) {
        return characters.find(c, 1) != std::u16string::npos;
    };
    std::u16string item(256, u'\0');
    for (int32_t i = 0; i < uset_getItemCount(contractions.get()); ++i) {
        UChar32 start = 0, end = 0;
        status = U_ZERO_ERROR;
        const int32_t length =
            uset_getItem(contractions.get(), i, &start, &end, reinterpret_cast<UChar*>(item.data()),
                         static_cast<int32_t>(item.size()), &status);
        if (U_FAILURE(status)) return std::nullopt;
        // Ranges of single code points are no contractions; strings are.
        const std::u16string_view text(item.data(), static_cast<size_t>(std::max(length, 0)));
        if (text.size() < 2 || !std::all_of(text.begin(), text.end(), inCodePage)) continue;
        for (const char16_t c : text.substr(1)) {
            for (size_t byte = 1; byte < characters.size(); ++byte) {
                if (characters[byte] == c) inContext[byte] = true;
            }
        }
        found.emplace_back(text);
    }
    return found;
}

}  // namespace

std::optional<TAnsiSortWeights> TAnsiSortWeights::Build(const UCollator* collator) {
    if (!WeighsCharactersAlone(collator)) return std::nullopt;
    TAnsiSortWeights table;
    table.collator_ = collator;
    table.levels_ = ucol_getStrength(collator) + 1;
    std::array<std::vector<Element>, 256> elements;
    std::u16string characters(1, u'\0');  // by byte
    for (int byte = 1; byte < 256; ++byte) {
        const std::u16string character = CharacterOfByte(byte);
        std::optional<std::vector<Element>> ofByte = ElementsOf(collator, character);
        if (!ofByte || character.size() != 1) return std::nullopt;
        elements[static_cast<size_t>(byte)] = std::move(*ofByte);
        characters += character;
    }
    const std::optional<std::vector<std::u16string>> contractions =
        MarkCharactersInContext(collator, characters, table.inContext_);
    if (!contractions) return std::nullopt;
    // The texts whose weights the keys carry: every byte, and the contractions.
    std::vector<std::pair<std::u16string, std::vector<Element>>> sources;
    for (size_t byte = 1; byte < 256; ++byte)
        sources.emplace_back(characters.substr(byte, 1), elements[byte]);
    for (const std::u16string& contraction : *contractions) {
        std::optional<std::vector<Element>> ofContraction = ElementsOf(collator, contraction);
        if (!ofContraction) return std::nullopt;
        sources.emplace_back(contraction, std::move(*ofContraction));
    }
    if (!table.RankPrimaries(sources)) return std::nullopt;
    std::vector<Element> carried;
    for (auto& [text, ofText] : sources) {
        for (Element& e : ofText) e = table.Ranked(e);
        carried.insert(carried.end(), ofText.begin(), ofText.end());
    }
    for (size_t byte = 1; byte < 256; ++byte) elements[byte] = sources[byte - 1].second;

    for (int level = 0; level < table.levels_; ++level) {
        // Units as wide as the level's weights need: 2 or 4 bytes of primaries, 1 or 2 of the
        // others.
        uint32_t lowBits = 0;
        for (const Element& e : carried)
            lowBits |= WeightAt(e, level) & (level == 0 ? 0xFFFF : 0xFF);
        const int fullWidth = level == 0 ? 4 : 2;
        table.unitWidth_[static_cast<size_t>(level)] = lowBits != 0 ? fullWidth : fullWidth / 2;
        std::string units;
        for (const Element& e : carried) {
            if (!table.AppendUnits(level, WeightAt(e, level), units)) return std::nullopt;
        }
        for (size_t byte = 1; byte < 256; ++byte) {
            units.clear();
            for (const Element& e : elements[byte]) {
                if (!table.AppendUnits(level, WeightAt(e, level), units)) return std::nullopt;
            }
            if (units.size() > kMostBytes) return std::nullopt;
            Weights& weights = table.weights_[static_cast<size_t>(level)][byte];
            weights.length = static_cast<uint8_t>(units.size());
            std::memcpy(weights.bytes.data(), units.data(), units.size());
            size_t& most = table.mostPerByte_[static_cast<size_t>(level)];
            most = std::max(most, units.size());
        }
    }
    return table;
}

bool TAnsiSortWeights::RankPrimaries(
    const std::vector<std::pair<std::u16string, std::vector<TCollationElement>>>& sources) {
    // One text of a single weighty element for each primary weight: comparing those texts
    // compares their primaries as the collator does, after it has reordered the scripts.
    std::map<uint32_t, std::u16string> representatives;
    for (const auto& [text, elements] : sources) {
        if (std::count_if(elements.begin(), elements.end(),
                          [](const Element& e) { return e.primary != 0; }) != 1)
            continue;
        for (const Element& e : elements) {
            if (e.primary != 0) representatives.emplace(e.primary, text);
        }
    }
    for (const auto& [text, elements] : sources) {
        for (const Element& e : elements) {
            if (e.primary != 0 && representatives.count(e.primary) == 0) return false;
        }
    }
    std::vector<std::pair<uint32_t, std::u16string>> order(representatives.begin(),
                                                           representatives.end());
    std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        return ucol_strcoll(collator_, reinterpret_cast<const UChar*>(a.second.data()),
                            static_cast<int32_t>(a.second.size()),
                            reinterpret_cast<const UChar*>(b.second.data()),
                            static_cast<int32_t>(b.second.size())) == UCOL_LESS;
    });
    // Ranks from 0x0200 up: the first byte of every unit stays above the level separator.
    if (order.size() > 0xFD00) return false;
    primaryRanks_.clear();
    for (size_t rank = 0; rank < order.size(); ++rank)
        primaryRanks_.emplace_back(order[rank].first, static_cast<uint32_t>(0x0200 + rank) << 16);
    std::sort(primaryRanks_.begin(), primaryRanks_.end());
    return true;
}

TCollationElement TAnsiSortWeights::Ranked(TCollationElement element) const {
    if (element.primary == 0) return element;
    const auto it = std::lower_bound(primaryRanks_.begin(), primaryRanks_.end(),
                                     std::make_pair(element.primary, uint32_t{0}));
    // Every primary of the code page's characters and contractions has its rank.
    element.primary = it != primaryRanks_.end() && it->first == element.primary ? it->second : 0;
    return element;
}

bool TAnsiSortWeights::AppendUnits(int level, uint32_t weight, std::string& key) const {
    if (weight == 0) return true;  // ignorable at this level
    const int fullWidth = level == 0 ? 4 : 2;
    const int width = unitWidth_[static_cast<size_t>(level)];
    for (int i = 0; i < width; ++i) {
        const auto unitByte = static_cast<char>(weight >> (8 * (fullWidth - 1 - i)));
        // Every unit starts above the level separator, so that a level that ends sorts first.
        if (i == 0 && static_cast<uint8_t>(unitByte) <= 1) return false;
        key += unitByte;
    }
    // Weights with bits below the unit width cannot be carried.
    return width == fullWidth || (weight & (level == 0 ? 0xFFFF : 0xFF)) == 0;
}

std::string TAnsiSortWeights::KeyInContext(std::string_view text,
                                           const std::array<bool, 256>& skipped) const {
    std::string kept;
    for (const char c : text) {
        if (!skipped[static_cast<uint8_t>(c)]) kept += c;
    }
    const std::optional<std::vector<Element>> elements = ElementsOf(collator_, AnsiToWide(kept));
    std::string key;
    for (int level = 0; level < levels_; ++level) {
        if (level > 0) key += '\x01';
        for (const Element& e : elements.value_or(std::vector<Element>{}))
            AppendUnits(level, WeightAt(Ranked(e), level), key);
    }
    return key;
}

std::string TAnsiSortWeights::Key(std::string_view text,
                                  const std::array<bool, 256>& skipped) const {
    text = text.substr(0, text.find('\0'));
    size_t most = static_cast<size_t>(levels_);
    for (int level = 0; level < levels_; ++level)
        most += text.size() * mostPerByte_[static_cast<size_t>(level)];
    // Room for a whole unit array at every byte, so each byte's weights are one fixed-size copy.
    std::string key(most + kMostBytes, '\0');
    auto* out = reinterpret_cast<uint8_t*>(key.data());
    for (int level = 0; level < levels_; ++level) {
        if (level > 0) *out++ = 1;  // the level separator, below every weight
        const std::array<Weights, 256>& ofLevel = weights_[static_cast<size_t>(level)];
        bool inContext = false;
        for (const char c : text) {
            const auto byte = static_cast<uint8_t>(c);
            if (skipped[byte]) continue;
            inContext |= inContext_[byte];
            const Weights& weights = ofLevel[byte];
            std::memcpy(out, weights.bytes.data(), kMostBytes);
            out += weights.length;
        }
        if (inContext) return KeyInContext(text, skipped);
    }
    key.resize(static_cast<size_t>(out - reinterpret_cast<uint8_t*>(key.data())));
    return key;
}

}  // namespace kord
