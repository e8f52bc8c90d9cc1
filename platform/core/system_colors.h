// Colours as the components and the export carry them: TColor holds either an RGB value (red in
// the low byte) or a reference to a system colour (high byte 0x80, low byte the colour's index).
// The system colours themselves are set by the user-interface layer from the application's
// palette at start; without it they keep the defaults of a plain light desktop.
#pragma once

#include <cstdint>

namespace kord {

using TColor = int32_t;

constexpr TColor RGB(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}

enum class SystemColor : uint8_t {
    Window = 5,      // COLOR_WINDOW
    WindowText = 8,  // COLOR_WINDOWTEXT
    ButtonFace = 15,
    ButtonShadow = 16,
    GrayText = 17,
    ButtonText = 18,
    Highlight = 13,
    HighlightText = 14,
};

constexpr TColor SystemColorRef(SystemColor color) {
    return static_cast<TColor>(0x80000000u | static_cast<uint8_t>(color));
}

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clWindow = SystemColorRef(SystemColor::Window);
constexpr TColor clWindowText = SystemColorRef(SystemColor::WindowText);
constexpr TColor clBtnFace = SystemColorRef(SystemColor::ButtonFace);
constexpr TColor clBtnShadow = SystemColorRef(SystemColor::ButtonShadow);
constexpr TColor clGrayText = SystemColorRef(SystemColor::GrayText);
constexpr TColor clBtnText = SystemColorRef(SystemColor::ButtonText);
constexpr TColor clHighlight = SystemColorRef(SystemColor::Highlight);
constexpr TColor clHighlightText = SystemColorRef(SystemColor::HighlightText);

constexpr bool IsSystemColor(TColor color) {
    return (static_cast<uint32_t>(color) & 0xFF000000u) == 0x80000000u;
}

// The current RGB value of a system colour index (unknown indexes give black).
TColor GetSysColor(int index);
void SetSysColor(SystemColor color, TColor rgb);

// A system colour reference replaced by its current RGB value; any other value unchanged.
TColor ColorToRGB(TColor color);

// The screen's vertical resolution in dots per inch: 96 unless the user-interface layer reports
// another at start.
int ScreenPixelsPerInchY();
void SetScreenPixelsPerInchY(int dpi);

}  // namespace kord
