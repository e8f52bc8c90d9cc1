#include "app/chart/band_chart_layout.h"

#include <QFontInfo>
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
const QColor kTextColor(0, 0, 0);
const QColor kNoteColor(90, 90, 90);
const QColor kGridColor(222, 226, 232);
const QColor kAxisColor(120, 120, 120);

double Percent(int64_t share) {
    return static_cast<double>(share) / 10000.0;
}

class ShapeList {
public:
    explicit ShapeList(std::vector<TChartShape>& shapes) : shapes_(shapes) {}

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
        if (metrics.horizontalAdvance(candidate) <= width || line.isEmpty()) {
            line = candidate;
            continue;
        }
        if (static_cast<int>(lines.size()) + 1 == maxLines) {
            line = candidate + QLatin1Char(' ') + words.mid(i + 1).join(QLatin1Char(' '));
            break;
        }
        lines.push_back(line);
        line = words[i];
    }
    if (!line.isEmpty()) lines.push_back(metrics.elidedText(line, Qt::ElideRight, width));
    return lines;
}

// A step of the percent axis that gives four to six lines up to the largest share.
double AxisStep(double largest) {
    for (double step : {2.0, 5.0, 10.0, 20.0})
        if (largest <= step * 5) return step;
    return 25.0;
}

QString SeriesLegend(const TChartSeries& series) {
    return series.label + QStringLiteral("  (") + UiText(sfChartCandidates).arg(series.candidates) +
           QLatin1Char(')');
}

}  // namespace

QColor SeriesColor(int series) {
    static const std::array<QColor, 12> colors = {
        QColor(47, 109, 181), QColor(72, 169, 153),  QColor(240, 160, 48),  QColor(150, 150, 150),
        QColor(196, 78, 82),  QColor(129, 114, 178), QColor(204, 185, 116), QColor(100, 181, 205),
        QColor(140, 86, 75),  QColor(227, 119, 194), QColor(85, 168, 104),  QColor(31, 56, 110)};
    return colors[static_cast<size_t>(series) % colors.size()];
}

TBandChartLayout LayOutBandChart(const TBandChartData& data, QSize size, const QFont& font) {
    TBandChartLayout layout;
    layout.size = size;
    layout.background = Qt::white;
    ShapeList shapes(layout.shapes);
    QFont bold = font;
    bold.setBold(true);
    QFont small = font;
    if (font.pointSizeF() > 0) small.setPointSizeF(font.pointSizeF() * 0.92);
    const QFontMetricsF metrics(font);
    const QFontMetricsF boldMetrics(bold);
    const QFontMetricsF smallMetrics(small);
    const qreal width = size.width();
    const qreal height = size.height();
    const qreal inner = std::max<qreal>(10, width - 2 * kMargin);

    qreal y = kMargin;
    shapes.Text(boldMetrics.elidedText(data.title, Qt::ElideRight, inner),
                QPointF(kMargin, y + boldMetrics.ascent()), bold, kTextColor);
    y += boldMetrics.height() + 4;
    if (data.series.empty()) {
        shapes.Text(metrics.elidedText(data.emptyText, Qt::ElideRight, inner),
                    QPointF(width / 2, std::max(y + metrics.ascent(), height / 2)), font,
                    kNoteColor, TChartTextAnchor::Middle);
        return layout;
    }

    // The legend, its entries flowing over as many lines as they need.
    qreal x = kMargin;
    const qreal lineHeight = metrics.height();
    for (size_t s = 0; s < data.series.size(); ++s) {
        const QString text = SeriesLegend(data.series[s]);
        const qreal entryWidth =
            std::min(inner, kSwatch + 4 + metrics.horizontalAdvance(text) + 14);
        if (x > kMargin && x + entryWidth > width - kMargin) {
            x = kMargin;
            y += lineHeight + 2;
        }
        shapes.Rect(QRectF(x, y + (lineHeight - kSwatch) / 2, kSwatch, kSwatch),
                    SeriesColor(static_cast<int>(s)));
        shapes.Text(metrics.elidedText(text, Qt::ElideRight, entryWidth - kSwatch - 4),
                    QPointF(x + kSwatch + 4, y + metrics.ascent()), font, kTextColor);
        x += entryWidth;
    }
    y += lineHeight + 6;

    // The note at the foot, on at most two lines.
    const std::vector<QString> note = Wrap(data.note, smallMetrics, inner, 2);
    qreal bottom = height - kMargin;
    for (size_t line = note.size(); line-- > 0;) {
        shapes.Text(note[line], QPointF(kMargin, bottom - smallMetrics.descent()), small,
                    kNoteColor);
        bottom -= smallMetrics.height();
    }
    if (!note.empty()) bottom -= 4;

    // The band captions: on one line when they all fit their groups, else on two.
    const qreal left = kMargin + metrics.horizontalAdvance(QStringLiteral("100")) + 6;
    const qreal right = width - kMargin;
    const qreal groupWidth = std::max<qreal>(1, (right - left) / kBandCount);
    std::array<QString, kBandCount> captions;
    bool oneLine = true;
    for (int band = 0; band < kBandCount; ++band) {
        captions[static_cast<size_t>(band)] = QString::fromUtf8(BandCaption(band));
        oneLine = oneLine &&
                  metrics.horizontalAdvance(captions[static_cast<size_t>(band)]) <= groupWidth - 4;
    }
    // Narrower still, the two lines keep the numbers alone ("100" over "123.5").
    bool numbersOnly = false;
    for (const QString& caption : captions)
        for (const QString& part : caption.split(QStringLiteral(" до ")))
            numbersOnly = numbersOnly || metrics.horizontalAdvance(part) > groupWidth - 2;
    if (!oneLine && numbersOnly) {
        for (QString& caption : captions) caption.remove(QStringLiteral("від "));
    }
    const qreal captionHeight = (oneLine ? 1 : 2) * lineHeight;
    const qreal plotBottom = std::round(bottom - captionHeight - 4) + 0.5;
    const qreal plotTop = y + smallMetrics.height();
    const qreal plotHeight = std::max<qreal>(0, plotBottom - plotTop);

    double largest = 0;
    for (const TChartSeries& series : data.series)
        for (int64_t share : series.shares) largest = std::max(largest, Percent(share));
    const double step = AxisStep(largest);
    const double axisMax = std::max(step, std::ceil(largest / step - 1e-9) * step);
    for (double value = 0; value <= axisMax + 1e-9; value += step) {
        const qreal lineY = std::round(plotBottom - value / axisMax * plotHeight) + 0.5;
        if (value > 0) shapes.Line(QPointF(left, lineY), QPointF(right, lineY), kGridColor);
        shapes.Text(QString::number(value, 'f', 0),
                    QPointF(left - 4, lineY + metrics.ascent() / 2 - 1), font, kNoteColor,
                    TChartTextAnchor::End);
    }

    const size_t count = data.series.size();
    const qreal barsWidth = groupWidth * 0.82;
    const qreal barWidth = barsWidth / static_cast<qreal>(count);
    const qreal gap = barWidth >= 5 ? 1 : 0;
    const qreal labelWidth = smallMetrics.horizontalAdvance(QStringLiteral("100.00"));
    for (int band = 0; band < kBandCount; ++band) {
        const qreal groupLeft = left + band * groupWidth;
        for (size_t s = 0; s < count; ++s) {
            const double percent = Percent(data.series[s].shares[static_cast<size_t>(band)]);
            const qreal barHeight = percent / axisMax * plotHeight;
            const qreal barLeft = groupLeft + (groupWidth - barsWidth) / 2 + s * barWidth;
            TChartShape& bar =
                shapes.Rect(QRectF(barLeft, plotBottom - barHeight, barWidth - gap, barHeight),
                            SeriesColor(static_cast<int>(s)));
            bar.series = static_cast<int>(s);
            bar.band = band;
            // The focused row's value above its bar, where there is room for it.
            if (s == 0 && barWidth - gap >= labelWidth) {
                shapes.Text(QString::number(percent, 'f', 2),
                            QPointF(barLeft + (barWidth - gap) / 2,
                                    plotBottom - barHeight - smallMetrics.descent() - 1),
                            small, kTextColor, TChartTextAnchor::Middle);
            }
        }
        const QString& caption = captions[static_cast<size_t>(band)];
        const QPointF center(groupLeft + groupWidth / 2, plotBottom + 2 + metrics.ascent());
        const qsizetype split = caption.indexOf(QStringLiteral(" до "));
        if (oneLine || split < 0) {
            shapes.Text(metrics.elidedText(caption, Qt::ElideRight, groupWidth), center, font,
                        kTextColor, TChartTextAnchor::Middle);
        } else {
            shapes.Text(caption.left(split), center, font, kTextColor, TChartTextAnchor::Middle);
            const QString second = caption.mid(split + 1);
            shapes.Text(numbersOnly ? second.mid(3) : second, center + QPointF(0, lineHeight), font,
                        kTextColor, TChartTextAnchor::Middle);
        }
    }
    shapes.Line(QPointF(left, plotBottom), QPointF(right, plotBottom), kAxisColor);
    shapes.Line(QPointF(left + 0.5, plotTop), QPointF(left + 0.5, plotBottom), kAxisColor);
    return layout;
}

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

namespace {

QString SvgColor(const QColor& color) {
    return color.isValid() ? color.name(QColor::HexRgb) : QStringLiteral("none");
}

QString SvgNumber(qreal value) {
    return QString::number(value, 'f', 2);
}

}  // namespace

QByteArray BandChartSvg(const TBandChartLayout& layout) {
    QString svg;
    const QString w = QString::number(layout.size.width());
    const QString h = QString::number(layout.size.height());
    svg += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    svg += QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%1\" "
               "height=\"%2\" viewBox=\"0 0 %1 %2\">\n")
               .arg(w, h);
    svg += QStringLiteral("<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"%3\"/>\n")
               .arg(w, h, SvgColor(layout.background));
    for (const TChartShape& shape : layout.shapes) {
        switch (shape.kind) {
            case TChartShapeKind::Rect:
                svg += QStringLiteral(
                           "<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" "
                           "stroke=\"%6\"/>\n")
                           .arg(SvgNumber(shape.rect.x()), SvgNumber(shape.rect.y()),
                                SvgNumber(shape.rect.width()), SvgNumber(shape.rect.height()),
                                SvgColor(shape.fill), SvgColor(shape.stroke));
                break;
            case TChartShapeKind::Line:
                svg += QStringLiteral(
                           "<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" "
                           "stroke-width=\"1\"/>\n")
                           .arg(SvgNumber(shape.rect.left()), SvgNumber(shape.rect.top()),
                                SvgNumber(shape.rect.right()), SvgNumber(shape.rect.bottom()),
                                SvgColor(shape.stroke));
                break;
            case TChartShapeKind::Text: {
                const QFontInfo info(shape.font);
                const char* anchor = shape.anchor == TChartTextAnchor::Start    ? "start"
                                     : shape.anchor == TChartTextAnchor::Middle ? "middle"
                                                                                : "end";
                svg +=
                    QStringLiteral(
                        "<text x=\"%1\" y=\"%2\" font-family=\"%3\" font-size=\"%4px\" "
                        "font-weight=\"%5\" text-anchor=\"%6\" fill=\"%7\">%8</text>\n")
                        .arg(SvgNumber(shape.rect.x()), SvgNumber(shape.rect.y()),
                             info.family().toHtmlEscaped(), QString::number(info.pixelSize()),
                             shape.font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"),
                             QString::fromLatin1(anchor), SvgColor(shape.fill),
                             shape.text.toHtmlEscaped());
                break;
            }
        }
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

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
