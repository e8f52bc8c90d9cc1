/*
 * Computes the screen's scale and turns pixels into rounded, bounded row heights.
 */
#include "export/core/sheet_units.h"

#include <algorithm>
#include <cmath>

#include "platform/core/system_colors.h"

namespace kord {

double ScreenScale() {
    return std::max(1.0, ScreenPixelsPerInchY() / 96.0);
}

double RoundToField(double value, double maximum) {
    return std::clamp(std::nearbyint(value), 0.0, maximum);
}

uint16_t RowHeightTwips(int pixels, double screenScale) {
    // At scale 1, 20 pixels give 400 / 1.325 = 301.9, stored as 302.
    return static_cast<uint16_t>(RoundToField(pixels * 20 / (1.325 * screenScale), 0x7FFF));
}

}  // namespace kord
