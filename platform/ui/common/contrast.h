// Contrast of a text against its background, as the accessibility guidelines for the web reckon
// it: the ratio of the two colours' relative luminances, each plus 0.05, from 1 (the same) to 21
// (black on white). Texts whose colours the program leaves to its components must read at least
// kMinimumTextContrast against what they stand on; their inks are chosen for kTextInkContrast,
// so that the smoothed edges of thin 8-point strokes, paler than the ink, still read so.
#pragma once

#include <QColor>

namespace kord {

inline constexpr double kMinimumTextContrast = 4.5;
inline constexpr double kTextInkContrast = 7.0;

double RelativeLuminance(const QColor& color);
double ContrastRatio(const QColor& a, const QColor& b);
// `ink` itself when it stands out enough on `background`; else `ink` moved towards black or white,
// whichever reads better there, just far enough.
QColor ReadableInk(const QColor& ink, const QColor& background, double minimum = kTextInkContrast);

}  // namespace kord
