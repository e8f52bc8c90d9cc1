// Sort keys of Windows-1251 texts from byte weights. A table built once from a collator gives each
// of the 256 bytes its collation elements (expansions included: "…" weighs as three full stops,
// "№" as two letters), and a text's key is its bytes' primary weights, then their secondary and,
// at tertiary strength, their tertiary weights, each level in one pass over the text. Comparing two
// keys byte by byte orders their texts exactly as the collator does. Where the collator weighs a
// character by its neighbours, the table cannot: contractions and context rules made of the code
// page's characters (the root order's "l·", Czech "ch") are found when the table is built, and a
// text holding one of their later characters is keyed from the collator's own elements for the
// whole text, in the same form. A collator with an option that weighs characters in context
// everywhere (numeric ordering, backwards secondaries, shifted punctuation, a case level or
// case-first ordering, normalization, a quaternary or identical level) gets no table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct UCollator;

namespace kord {

// A collation element as the collator compares it: a 32-bit primary, 16-bit secondary and
// tertiary weights (case bits removed, as comparisons without a case level ignore them).
struct TCollationElement {
    uint32_t primary;
    uint32_t secondary;
    uint32_t tertiary;
};

class TAnsiSortWeights {
public:
    // The table of the collator's order at its strength, or none when it cannot express it. The
    // table reads the collator for texts with contractions: the collator must outlive it.
    static std::optional<TAnsiSortWeights> Build(const UCollator* collator);

    // The key of `text` up to its first zero byte; the bytes `skipped` marks weigh nothing.
    std::string Key(std::string_view text, const std::array<bool, 256>& skipped) const;
    std::string Key(std::string_view text) const { return Key(text, kNothingSkipped); }

private:
    static constexpr std::array<bool, 256> kNothingSkipped{};
    static constexpr int kLevels = 3;
    static constexpr size_t kMostBytes = 15;

    // The weights of one byte at one level, in the level's unit width.
    struct Weights {
        uint8_t length = 0;
        std::array<uint8_t, kMostBytes> bytes{};
    };

    // Replaces the primaries the collator's elements give by their ranks in the collator's order
    // (which reorders scripts after giving the elements); false when a primary cannot be ranked.
    bool RankPrimaries(
        const std::vector<std::pair<std::u16string, std::vector<TCollationElement>>>& sources);
    TCollationElement Ranked(TCollationElement element) const;
    // Appends the units of a weight at a level; false for a weight no unit can carry.
    bool AppendUnits(int level, uint32_t weight, std::string& key) const;
    // The key from the collator's elements for the whole text (without the skipped bytes).
    std::string KeyInContext(std::string_view text, const std::array<bool, 256>& skipped) const;

    const UCollator* collator_ = nullptr;
    std::vector<std::pair<uint32_t, uint32_t>> primaryRanks_;  // by primary: its ranked weight
    int levels_ = 0;
    std::array<int, kLevels> unitWidth_{};
    std::array<std::array<Weights, 256>, kLevels> weights_{};
    std::array<size_t, kLevels> mostPerByte_{};
    // Bytes that follow others in a contraction or context rule: a text holding one is keyed in
    // context.
    std::array<bool, 256> inContext_{};
};

}  // namespace kord
