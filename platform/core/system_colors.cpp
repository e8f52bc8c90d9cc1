/*
 * Keeps one palette and one vertical resolution for the whole process, built with its defaults on
 * first use. The setters overwrite that shared state and the getters read it without a lock, so
 * settings belong before any concurrent reading. ColorToRGB looks the palette up on each call, so
 * a system colour reference follows later changes.
 */
#include "platform/core/system_colors.h"

#include <array>
#include <cstddef>

namespace kord {
namespace {

// The process-wide system palette and screen resolution: written once by the user-interface layer
// at start, read by the export.
struct SystemMetrics {
    // Slots the constructor does not set stay zero, which is black; 32 slots cover the highest
    // named index, 18.
    std::array<TColor, 32> colors{};
    int pixelsPerInchY = 96;

    SystemMetrics() {
        colors[static_cast<int>(SystemColor::Window)] = RGB(255, 255, 255);
        colors[static_cast<int>(SystemColor::WindowText)] = RGB(0, 0, 0);
        colors[static_cast<int>(SystemColor::ButtonFace)] = RGB(240, 240, 240);
        colors[static_cast<int>(SystemColor::ButtonShadow)] = RGB(160, 160, 160);
        colors[static_cast<int>(SystemColor::GrayText)] = RGB(109, 109, 109);
        colors[static_cast<int>(SystemColor::ButtonText)] = RGB(0, 0, 0);
        colors[static_cast<int>(SystemColor::Highlight)] = RGB(0, 120, 215);
        colors[static_cast<int>(SystemColor::HighlightText)] = RGB(255, 255, 255);
    }
};

SystemMetrics& Metrics() {
    static SystemMetrics metrics;
    return metrics;
}

}  // namespace

TColor GetSysColor(int index) {
    const auto& colors = Metrics().colors;
    return (index >= 0 && index < static_cast<int>(colors.size()))
               ? colors[static_cast<size_t>(index)]
               : clBlack;
}

void SetSysColor(SystemColor color, TColor rgb) {
    Metrics().colors[static_cast<size_t>(color)] = rgb;
}

// For clWindow, 0x80000005, the mask leaves index 5, white by default; clNone passes through
// unchanged.
TColor ColorToRGB(TColor color) {
    return IsSystemColor(color) ? GetSysColor(color & 0xFF) : color;
}

int ScreenPixelsPerInchY() {
    return Metrics().pixelsPerInchY;
}

void SetScreenPixelsPerInchY(int dpi) {
    Metrics().pixelsPerInchY = dpi > 0 ? dpi : 96;
}

}  // namespace kord
