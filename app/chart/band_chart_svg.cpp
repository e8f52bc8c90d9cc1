/*
 * Writes a finished chart layout as SVG text, one element for a shape and in the order of the
 * list, so that later shapes cover earlier ones as on screen. Positions are taken over as they
 * stand and nothing is laid out again. SvgColor and SvgNumber give colours and coordinates the
 * form that the attributes need.
 */
#include "app/chart/band_chart_svg.h"

#include <QFontInfo>

namespace kord {
namespace {

QString SvgColor(const QColor& color) {
    // SVG fills a shape with black when no fill is given, so a missing colour has to be written as
    // "none".
    return color.isValid() ? color.name(QColor::HexRgb) : QStringLiteral("none");
}

QString SvgNumber(qreal value) {
    // QString::number uses a decimal point in any locale, as SVG requires; two decimals keep the
    // half-pixel positions.
    return QString::number(value, 'f', 2);
}

}  // namespace

QByteArray BandChartSvg(const TBandChartLayout& layout) {
    QString svg;
    const QString w = QString::number(layout.size.width());
    const QString h = QString::number(layout.size.height());
    svg += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    // The view box equals the size in pixels, so layout coordinates serve unchanged and the
    // drawing still scales.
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
                // The font may be set in points, while the drawing uses pixels; QFontInfo tells
                // the size and family of the font really matched.
                const QFontInfo info(shape.font);
                const char* anchor = shape.anchor == TChartTextAnchor::Start    ? "start"
                                     : shape.anchor == TChartTextAnchor::Middle ? "middle"
                                                                                : "end";
                // The strings go in with one arg() call, which replaces the markers in a single
                // pass, so a "%1" inside a label stays text. Escaping keeps characters such as &
                // and < from breaking the XML. The anchor is left to the viewer, which shifts the
                // text by its own measure of the width.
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
    // The bytes have to match the encoding named in the XML declaration.
    return svg.toUtf8();
}

}  // namespace kord
