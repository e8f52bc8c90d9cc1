// A band chart laid out for a size as a list of shapes — the bars of each band and series, the
// axis with its lines, the band captions, the legend, the title and the note — which the screen,
// a PNG picture and an SVG drawing (band_chart_svg.h) all draw alike. The bars keep their series
// and band, so that a point can be turned into the bar under it.
#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSize>
#include <QString>
#include <vector>

#include "app/chart/band_chart_data.h"

class QPainter;

namespace kord {

enum class TChartShapeKind : uint8_t { Rect, Line, Text };
enum class TChartTextAnchor : uint8_t { Start, Middle, End };

struct TChartShape {
    TChartShapeKind kind = TChartShapeKind::Rect;
    QRectF rect;    // a rectangle; a line from its top left to its bottom right
    QColor fill;    // rectangles; invalid: not filled
    QColor stroke;  // rectangles and lines; invalid: no outline
    QString text;   // texts: drawn on the baseline at rect's top left, anchored there
    TChartTextAnchor anchor = TChartTextAnchor::Start;
    QFont font;
    int series = -1;  // bars: their series and band
    int band = -1;
};

struct TBandChartLayout {
    QSize size;
    QColor background;
    std::vector<TChartShape> shapes;
};

// The series' colours, the first four those of a row, its district, its region and the country.
QColor SeriesColor(int series);

TBandChartLayout LayOutBandChart(const TBandChartData& data, QSize size, const QFont& font);
void PaintBandChart(QPainter& painter, const TBandChartLayout& layout);
// The bar under a point, or none.
const TChartShape* BarAt(const TBandChartLayout& layout, QPointF at);

}  // namespace kord
