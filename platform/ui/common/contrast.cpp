/*
 * Measures how well two colours stand apart and, when an ink is too close to its background,
 * shifts it in steps of a hundredth towards black or white until the ratio is met.
 */
#include "platform/ui/common/contrast.h"

#include <algorithm>
#include <cmath>

namespace kord {
namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

QColor Mix(const QColor& from, const QColor& to, double share) {
    const auto channel = [share](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * share));
    };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

}  // namespace

double RelativeLuminance(const QColor& color) {
    return 0.2126 * Linear(color.redF()) + 0.7152 * Linear(color.greenF()) +
           0.0722 * Linear(color.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter; black on
    // white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableInk(const QColor& ink, const QColor& background, double minimum) {
    if (ContrastRatio(ink, background) >= minimum) return ink;
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor end =
        ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
    // The least share of the way to `end` that reads, to a hundredth.
    for (int percent = 1; percent < 100; ++percent) {
        const QColor mixed = Mix(ink, end, percent / 100.0);
        if (ContrastRatio(mixed, background) >= minimum) return mixed;
    }
    // Even the pure end colour may fall short: on a background of luminance 0.2, black reaches
    // 0.25 / 0.05 = 5, below a minimum of 7.
    return end;
}

}  // namespace kord
