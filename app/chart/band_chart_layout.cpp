/*
 * Turns chart data into positioned shapes, which are then painted or searched for the bar under a
 * point. LayOutBandChart works inward from both ends: the title and the legend move y down, the
 * note and the band captions move the bottom up, and the bars get the height between. Measured
 * text widths decide the columns of the legend, the form of the captions and whether values stand
 * above the bars. PaintBandChart and BarAt need just the finished shapes, not the chart data.
 */
#include "app/chart/band_chart_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

#include "app/subject_view/subject_view.h"
#include "app/texts/feature_texts.h"
#include "platform/ui/common/qt_conversions.h"

namespace kord {
namespace {

constexpr qreal kMargin = 8;
constexpr qreal kSwatch = 10;
constexpr qreal kLeastHeightForTitle = 200;
const QColor kTextColor(0, 0, 0);
const QColor kNoteColor(90, 90, 90);
const QColor kGridColor(222, 226, 232);
const QColor kAxisColor(120, 120, 120);

double Percent(int64_t share) {
    return static_cast<double>(share) / 10000.0;
}

// Appends shapes to the layout's list. The order of the calls is the order of painting, so a later
// shape covers an earlier one.
class ShapeList {
public:
    explicit ShapeList(std::vector<TChartShape>& shapes) : shapes_(shapes) {}

    // The reference lets the caller mark the shape as a bar. It holds until the next shape is
    // added, as the vector may then move its elements.
    TChartShape& Rect(QRectF rect, QColor fill, QColor stroke = {}) {
        TChartShape shape;
        shape.rect = rect;
        shape.fill = fill;
        shape.stroke = stroke;
        shapes_.push_back(shape);
        return shapes_.back();
    }
    void Line(QPointF from, QPointF to, QColor color) {
        TChartShape shape;
        shape.kind = TChartShapeKind::Line;
        shape.rect = QRectF(from, to);
        shape.stroke = color;
        shapes_.push_back(shape);
    }
    // The rectangle carries just the baseline point and no size; the anchor is applied when the
    // text is drawn.
    void Text(const QString& text, QPointF baseline, const QFont& font, QColor color,
              TChartTextAnchor anchor = TChartTextAnchor::Start) {
        TChartShape shape;
        shape.kind = TChartShapeKind::Text;
        shape.rect = QRectF(baseline, QSizeF());
        shape.text = text;
        shape.font = font;
        shape.fill = color;
        shape.anchor = anchor;
        shapes_.push_back(shape);
    }

private:
    std::vector<TChartShape>& shapes_;
};

// Words laid into at most `maxLines` lines of `width`; the last line is cut with an ellipsis
// when the words need more.
std::vector<QString> Wrap(const QString& text, const QFontMetricsF& metrics, qreal width,
                          int maxLines) {
    std::vector<QString> lines;
    QString line;
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString candidate = line.isEmpty() ? words[i] : line + QLatin1Char(' ') + words[i];
        // The first word of a line is taken whatever its width, so that no empty line is pushed
        // before it.
        if (metrics.horizontalAdvance(candidate) <= width || line.isEmpty()) {
            line = candidate;
            continue;
        }
        // On the last line allowed, the remaining words are joined on even though they do not fit,
        // so that the cut below has an overflow to mark with an ellipsis.
        if (static_cast<int>(lines.size()) + 1 == maxLines) {
            line = candidate + QLatin1Char(' ') + words.mid(i + 1).join(QLatin1Char(' '));
            break;
        }
        lines.push_back(line);
        line = words[i];
    }
    // Text that fits comes back unchanged, and a text without words gives no lines.
    if (!line.isEmpty()) lines.push_back(metrics.elidedText(line, Qt::ElideRight, width));
    return lines;
}

// A share as the grids show it: "23.73".
QString ValueText(int64_t share) {
    return QString::number(Percent(share), 'f', 2);
}

// A step of the percent axis that gives at most five lines up to the largest share, and no more
// than `lines` lines, so that their numbers never overlap on a short axis.
double AxisStep(double largest, double lines) {
    // For a largest share of 23.73 and room for seven lines, most is 5: step 2 would need 12
    // lines, step 5 needs 5 and is chosen. With room for three, step 10 is the first that fits.
    // The lower bound of 1 covers a plot with no height.
    const double most = std::clamp(std::floor(lines), 1.0, 5.0);
    for (double step : {2.0, 5.0, 10.0, 20.0, 25.0, 50.0})
        if (std::ceil(largest / step - 1e-9) <= most) return step;
    // Reached when even step 50 needs too many lines, as with a share of 60 and room for one.
    return 100.0;
}

// What follows a series' label in the legend: "  (учасників: 165)".
QString CandidatesNote(const TChartSeries& series) {
    return QStringLiteral("  (") + UiText(sfChartCandidates).arg(series.candidates) +
           QLatin1Char(')');
}

}  // namespace

QColor SeriesColor(int series) {
    static const std::array<QColor, 12> colors = {
        QColor(47, 109, 181), QColor(72, 169, 153),  QColor(240, 160, 48),  QColor(150, 150, 150),
        QColor(196, 78, 82),  QColor(129, 114, 178), QColor(204, 185, 116), QColor(100, 181, 205),
        QColor(140, 86, 75),  QColor(227, 119, 194), QColor(85, 168, 104),  QColor(31, 56, 110)};
    // Colours repeat after twelve series: series 12 looks like series 0.
    return colors[static_cast<size_t>(series) % colors.size()];
}

// Places the parts from the top down to the legend, then from the foot up, and gives the plot what
// is left. Sizes are clamped on the way, so a very small widget still gets a layout without
// negative plot height or group width.
TBandChartLayout LayOutBandChart(const TBandChartData& data, QSize size, const QFont& font) {
    TBandChartLayout layout;
    layout.size = size;
    layout.background = Qt::white;
    ShapeList shapes(layout.shapes);
    QFont bold = font;
    bold.setBold(true);
    QFont small = font;
    // A font set in pixels reports a point size of -1; the small font then stays as large as the
    // normal one.
    if (font.pointSizeF() > 0) small.setPointSizeF(font.pointSizeF() * 0.92);
    const QFontMetricsF metrics(font);
    const QFontMetricsF boldMetrics(bold);
    const QFontMetricsF smallMetrics(small);
    const qreal width = size.width();
    const qreal height = size.height();
    const qreal inner = std::max<qreal>(10, width - 2 * kMargin);

    qreal y = kMargin;
    // A short panel leaves the title out for the bars (the page's tab names the subject); a
    // picture or a drawing of it is saved at a size that keeps it.
    if (data.series.empty() || height >= kLeastHeightForTitle) {
        shapes.Text(boldMetrics.elidedText(data.title, Qt::ElideRight, inner),
                    QPointF(kMargin, y + boldMetrics.ascent()), bold, kTextColor);
        y += boldMetrics.height() + 4;
    }
    // Without series the layout ends here. What follows relies on at least one, as it divides by
    // their number and reads the first.
    if (data.series.empty()) {
        shapes.Text(metrics.elidedText(data.emptyText, Qt::ElideRight, inner),
                    QPointF(width / 2, std::max(y + metrics.ascent(), height / 2)), font,
                    kNoteColor, TChartTextAnchor::Middle);
        return layout;
    }

    // The legend: its entries side by side while they all fit one line, else two to a line, each
    // label cut to its column before its count of candidates, which stays whole.
    const qreal lineHeight = metrics.height();
    const auto naturalWidth = [&](const TChartSeries& series) {
        // The swatch, 4 to the text, the text itself and 14 before the next entry.
        return kSwatch + 4 + metrics.horizontalAdvance(series.label + CandidatesNote(series)) + 14;
    };
    qreal oneLineWidth = 0;
    for (const TChartSeries& series : data.series) oneLineWidth += naturalWidth(series);
    // A single series that is too wide keeps the whole line and has its label cut, since a second
    // column would gain nothing.
    const bool twoColumns = oneLineWidth > inner && data.series.size() > 1;
    qreal x = kMargin;
    for (size_t s = 0; s < data.series.size(); ++s) {
        const TChartSeries& series = data.series[s];
        const qreal entryWidth = twoColumns ? inner / 2 : std::min(inner, naturalWidth(series));
        // The first entry of a line stays on it however wide it is. The half pixel of tolerance
        // lets two columns of inner / 2 fill a line exactly despite rounding.
        if (x > kMargin && x + entryWidth > width - kMargin + 0.5) {
            x = kMargin;
            y += lineHeight + 2;
        }
        shapes.Rect(QRectF(x, y + (lineHeight - kSwatch) / 2, kSwatch, kSwatch),
                    SeriesColor(static_cast<int>(s)));
        const QString count = CandidatesNote(series);
        // Of the 14 that follow an entry, 10 are kept free here, which leaves a label at its
        // natural width 4 to spare and so uncut.
        const qreal labelRoom = entryWidth - kSwatch - 4 - 10 - metrics.horizontalAdvance(count);
        shapes.Text(
            metrics.elidedText(series.label, Qt::ElideRight, std::max<qreal>(0, labelRoom)) + count,
            QPointF(x + kSwatch + 4, y + metrics.ascent()), font, kTextColor);
        x += entryWidth;
    }
    // y stands at the top of the legend's last line, so that line is still to be passed.
    y += lineHeight + 6;

    // The band captions: on one line when they all fit their groups, else on two.
    const qreal left = kMargin + metrics.horizontalAdvance(QStringLiteral("100")) + 6;
    const qreal right = width - kMargin;
    const qreal groupWidth = std::max<qreal>(1, (right - left) / kBandCount);
    std::array<QString, kBandCount> captions;
    bool oneLine = true;
    for (int band = 0; band < kBandCount; ++band) {
        captions[static_cast<size_t>(band)] = QString::fromUtf8(BandCaption(band));
        // The 4 keeps neighbouring captions from touching.
        oneLine = oneLine &&
                  metrics.horizontalAdvance(captions[static_cast<size_t>(band)]) <= groupWidth - 4;
    }
    // Narrower still, the two lines keep the numbers alone ("100" over "123.5").
    bool numbersOnly = false;
    // One part too wide for its group shortens the captions of all bands, so that they stay alike.
    for (const QString& caption : captions)
        for (const QString& part : caption.split(QStringLiteral(" до ")))
            numbersOnly = numbersOnly || metrics.horizontalAdvance(part) > groupWidth - 2;
    if (!oneLine && numbersOnly) {
        for (QString& caption : captions) caption.remove(QStringLiteral("від "));
    }
    const qreal captionHeight = (oneLine ? 1 : 2) * lineHeight;

    // The note at the foot, on two lines at most, on one where two would leave the bars less
    // than five lines of text's height.
    const qreal plotTop = y + smallMetrics.height();
    const qreal roomWithTwoLines =
        height - kMargin - 2 * smallMetrics.height() - 4 - captionHeight - 4 - plotTop;
    const std::vector<QString> note =
        Wrap(data.note, smallMetrics, inner, roomWithTwoLines >= 5 * lineHeight ? 2 : 1);
    qreal bottom = height - kMargin;
    // The note is placed from its last line upward; the count goes down before the body runs, so
    // the unsigned index stops at 0.
    for (size_t line = note.size(); line-- > 0;) {
        shapes.Text(note[line], QPointF(kMargin, bottom - smallMetrics.descent()), small,
                    kNoteColor);
        bottom -= smallMetrics.height();
    }
    if (!note.empty()) bottom -= 4;
    // The half pixel puts a line one pixel wide on the middle of a pixel row, where it is drawn
    // sharp.
    const qreal plotBottom = std::round(bottom - captionHeight - 4) + 0.5;
    const qreal plotHeight = std::max<qreal>(0, plotBottom - plotTop);

    double largest = 0;
    for (const TChartSeries& series : data.series)
        for (int64_t share : series.shares) largest = std::max(largest, Percent(share));
    const double step = AxisStep(largest, plotHeight / lineHeight);
    // The axis ends at a whole step: 23.73 with step 5 gives 25. With shares that are all zero it
    // still spans one step, so the divisions by axisMax below are defined.
    const double axisMax = std::max(step, std::ceil(largest / step - 1e-9) * step);
    for (double value = 0; value <= axisMax + 1e-9; value += step) {
        const qreal lineY = std::round(plotBottom - value / axisMax * plotHeight) + 0.5;
        // Zero gets its number but no grid line, as the axis itself is drawn there at the end.
        if (value > 0) shapes.Line(QPointF(left, lineY), QPointF(right, lineY), kGridColor);
        shapes.Text(QString::number(value, 'f', 0),
                    QPointF(left - 4, lineY + metrics.ascent() / 2 - 1), font, kNoteColor,
                    TChartTextAnchor::End);
    }

    const size_t count = data.series.size();
    // The bars take 82 % of a group and the rest is split between its two sides. A group 50 wide
    // with four series has bars of 10.25, starting 4.5 from its left edge.
    const qreal barsWidth = groupWidth * 0.82;
    const qreal barWidth = barsWidth / static_cast<qreal>(count);
    // Bars narrower than 5 stand side by side, as a gap would take too much of them.
    const qreal gap = barWidth >= 5 ? 1 : 0;
    // The focused row's values go above its bars when the widest of them fits a bar.
    qreal labelWidth = 0;
    // The widest value decides for the whole row, so its values appear above every band or above
    // none.
    for (int64_t share : data.series.front().shares)
        labelWidth = std::max(labelWidth, smallMetrics.horizontalAdvance(ValueText(share)));
    for (int band = 0; band < kBandCount; ++band) {
        const qreal groupLeft = left + band * groupWidth;
        for (size_t s = 0; s < count; ++s) {
            const double percent = Percent(data.series[s].shares[static_cast<size_t>(band)]);
            const qreal barHeight = percent / axisMax * plotHeight;
            const qreal barLeft = groupLeft + (groupWidth - barsWidth) / 2 + s * barWidth;
            TChartShape& bar =
                shapes.Rect(QRectF(barLeft, plotBottom - barHeight, barWidth - gap, barHeight),
                            SeriesColor(static_cast<int>(s)));
            // Marked before the value's text is added, since that may move the shape the reference
            // points to. Legend swatches stay unmarked and so are not taken for bars.
            bar.series = static_cast<int>(s);
            bar.band = band;
            if (s == 0 && barWidth - gap >= labelWidth) {
                shapes.Text(ValueText(data.series[s].shares[static_cast<size_t>(band)]),
                            QPointF(barLeft + (barWidth - gap) / 2,
                                    plotBottom - barHeight - smallMetrics.descent() - 1),
                            small, kTextColor, TChartTextAnchor::Middle);
            }
        }
        const QString& caption = captions[static_cast<size_t>(band)];
        const QPointF center(groupLeft + groupWidth / 2, plotBottom + 2 + metrics.ascent());
        // The index is -1 for a caption without this separator; it then stays in one piece and is
        // cut to its group.
        const qsizetype split = caption.indexOf(QStringLiteral(" до "));
        if (oneLine || split < 0) {
            shapes.Text(metrics.elidedText(caption, Qt::ElideRight, groupWidth), center, font,
                        kTextColor, TChartTextAnchor::Middle);
        } else {
            shapes.Text(caption.left(split), center, font, kTextColor, TChartTextAnchor::Middle);
            // Skipping the space leaves the second line starting with "до ", the three characters
            // that mid(3) drops when numbers stand alone.
            const QString second = caption.mid(split + 1);
            shapes.Text(numbersOnly ? second.mid(3) : second, center + QPointF(0, lineHeight), font,
                        kTextColor, TChartTextAnchor::Middle);
        }
    }
    // The axes come last, over the feet of the bars and the ends of the grid lines.
    shapes.Line(QPointF(left, plotBottom), QPointF(right, plotBottom), kAxisColor);
    shapes.Line(QPointF(left + 0.5, plotTop), QPointF(left + 0.5, plotBottom), kAxisColor);
    return layout;
}

// Draws the shapes in list order over a background that fills the layout's size from the painter's
// origin.
void PaintBandChart(QPainter& painter, const TBandChartLayout& layout) {
    painter.fillRect(QRect(QPoint(), layout.size), layout.background);
    for (const TChartShape& shape : layout.shapes) {
        switch (shape.kind) {
            case TChartShapeKind::Rect:
                if (shape.fill.isValid()) painter.fillRect(shape.rect, shape.fill);
                if (shape.stroke.isValid()) {
                    painter.setPen(shape.stroke);
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(shape.rect);
                }
                break;
            case TChartShapeKind::Line:
                painter.setPen(QPen(shape.stroke, 1));
                painter.drawLine(QLineF(shape.rect.topLeft(), shape.rect.bottomRight()));
                break;
            case TChartShapeKind::Text: {
                painter.setFont(shape.font);
                painter.setPen(shape.fill);
                // The painter draws from the left end of the baseline, so a centred text moves
                // left by half its width and one anchored at its end by the full width.
                const qreal advance = QFontMetricsF(shape.font).horizontalAdvance(shape.text);
                const qreal shift = shape.anchor == TChartTextAnchor::Start    ? 0
                                    : shape.anchor == TChartTextAnchor::Middle ? advance / 2
                                                                               : advance;
                painter.drawText(shape.rect.topLeft() - QPointF(shift, 0), shape.text);
                break;
            }
        }
    }
}

// The result points into the layout's own list and is valid as long as that list is unchanged.
const TChartShape* BarAt(const TBandChartLayout& layout, QPointF at) {
    for (const TChartShape& shape : layout.shapes) {
        if (shape.series < 0) continue;
        // A bar too low to aim at is found by the column above it.
        const QRectF column(shape.rect.left(), std::min(shape.rect.top(), shape.rect.bottom() - 6),
                            shape.rect.width(), std::max<qreal>(shape.rect.height(), 6));
        if (column.contains(at)) return &shape;
    }
    return nullptr;
}

}  // namespace kord
