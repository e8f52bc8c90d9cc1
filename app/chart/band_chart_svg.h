// A laid-out band chart written as an SVG 1.1 document, from the same shapes the screen paints,
// so that a saved drawing shows what the panel shows; no SVG library is needed for it.
#pragma once

#include <QByteArray>

#include "app/chart/band_chart_layout.h"

namespace kord {

// The document in UTF-8: the background, then every shape in the layout's order.
QByteArray BandChartSvg(const TBandChartLayout& layout);

}  // namespace kord
