// The workbook's 56-colour palette. It starts as the standard default palette; each colour a font,
// fill or border asks for is handed out once, from the top slot down: a colour already in the
// palette moves to the next free slot, a new one takes it. Slots above the next free one never
// move again, so a colour keeps its index once handed out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/core/system_colors.h"

namespace kord {

class XlsPalette {
public:
    static constexpr int kSlotCount = 56;
    // Palette index of slot 0; indexes below it are the fixed colours of the format.
    static constexpr uint16_t kFirstIndex = 8;
    static constexpr uint16_t kAutomaticFont = 0x7FFF;
    static constexpr uint16_t kAutomaticLine = 64;  // also "no fill" for a fill colour
    static constexpr uint16_t kAutomaticBackground = 65;

    enum class Use { Font, Fill, Border };

    // `windowColor` is the fill colour that means no fill at all.
    explicit XlsPalette(TColor windowColor);

    // The palette index for an RGB colour; the use's automatic index once all slots are taken.
    uint16_t IndexOf(TColor color, Use use);

    const std::array<TColor, kSlotCount>& Colors() const { return colors_; }

private:
    TColor windowColor_;
    std::array<TColor, kSlotCount> colors_;
    int nextFree_ = kSlotCount - 1;
};

}  // namespace kord
