/*
 * Maps RGB colours to palette indexes while filling the palette from the top slot down. nextFree_
 * divides the array: slots above it are handed out and fixed, the rest still hold colours that may
 * be replaced.
 */
#include "export/xls/palette.h"

#include <utility>

namespace kord {
namespace {

constexpr TColor Hex(uint32_t rrggbb) {
    return RGB(static_cast<uint8_t>(rrggbb >> 16), static_cast<uint8_t>(rrggbb >> 8),
               static_cast<uint8_t>(rrggbb));
}

// The standard's default colours of palette indexes 8 to 63.
constexpr std::array<TColor, XlsPalette::kSlotCount> kDefaultColors = {
    Hex(0x000000), Hex(0xFFFFFF), Hex(0xFF0000), Hex(0x00FF00), Hex(0x0000FF), Hex(0xFFFF00),
    Hex(0xFF00FF), Hex(0x00FFFF), Hex(0x800000), Hex(0x008000), Hex(0x000080), Hex(0x808000),
    Hex(0x800080), Hex(0x008080), Hex(0xC0C0C0), Hex(0x808080), Hex(0x9999FF), Hex(0x993366),
    Hex(0xFFFFCC), Hex(0xCCFFFF), Hex(0x660066), Hex(0xFF8080), Hex(0x0066CC), Hex(0xCCCCFF),
    Hex(0x000080), Hex(0xFF00FF), Hex(0xFFFF00), Hex(0x00FFFF), Hex(0x800080), Hex(0x800000),
    Hex(0x008080), Hex(0x0000FF), Hex(0x00CCFF), Hex(0xCCFFFF), Hex(0xCCFFCC), Hex(0xFFFF99),
    Hex(0x99CCFF), Hex(0xFF99CC), Hex(0xCC99FF), Hex(0xFFCC99), Hex(0x3366FF), Hex(0x33CCCC),
    Hex(0x99CC00), Hex(0xFFCC00), Hex(0xFF9900), Hex(0xFF6600), Hex(0x666699), Hex(0x969696),
    Hex(0x003366), Hex(0x339966), Hex(0x003300), Hex(0x333300), Hex(0x993300), Hex(0x993366),
    Hex(0x333399), Hex(0x333333),
};

}  // namespace

XlsPalette::XlsPalette(TColor windowColor) : windowColor_(windowColor), colors_(kDefaultColors) {}

uint16_t XlsPalette::IndexOf(TColor color, Use use) {
    // Black text, black borders and a fill in the window colour use automatic indexes and take no
    // slot.
    if (use == Use::Font && color == 0) return kAutomaticFont;
    if (use == Use::Fill && color == windowColor_) return kAutomaticLine;
    if (use == Use::Border && color == 0) return kAutomaticLine;

    // Searching from the top finds a colour already handed out before any second copy of it among
    // the defaults.
    for (int slot = kSlotCount - 1; slot >= 0; --slot) {
        if (colors_[static_cast<size_t>(slot)] != color) continue;
        if (slot > nextFree_) return static_cast<uint16_t>(slot + kFirstIndex);
        // Swapping keeps the displaced default available further down. If red in slot 2 is the
        // first colour requested, it moves to slot 55, gets index 63, and nextFree_ drops to 54.
        std::swap(colors_[static_cast<size_t>(slot)], colors_[static_cast<size_t>(nextFree_)]);
        return static_cast<uint16_t>(nextFree_-- + kFirstIndex);
    }
    if (nextFree_ < 0) return use == Use::Font ? kAutomaticFont : kAutomaticLine;
    colors_[static_cast<size_t>(nextFree_)] = color;
    return static_cast<uint16_t>(nextFree_-- + kFirstIndex);
}

}  // namespace kord
