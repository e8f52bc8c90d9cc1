/*
 * Paints the message dialogs' pictures and the button glyphs as vector shapes, with no image
 * files. MessageKindPicture and GlyphPixmap each open a Canvas, pass its painter to the drawing
 * code and take the finished pixmap. The painters work in logical units, 48 or 16 to a side, and
 * the Canvas scales them to the pixel ratio.
 */
#include "dialogs/dialog_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "dialogs/message_dialog.h"

namespace kord {
namespace {

// A transparent canvas of a logical size for the given pixel ratio, painted smooth.
class Canvas {
public:
    // The pixel ratio must be set before painting begins, so that the painter scales logical
    // units. The fill is needed because a new QPixmap has undefined contents.
    Canvas(int size, qreal devicePixelRatio) : pixmap_(QSize(size, size) * devicePixelRatio) {
        pixmap_.setDevicePixelRatio(devicePixelRatio);
        pixmap_.fill(Qt::transparent);
        painter_.begin(&pixmap_);
        painter_.setRenderHint(QPainter::Antialiasing);
    }
    QPainter& Painter() { return painter_; }
    // Ends the painting before handing out the pixmap, so the canvas can be drawn on no more after
    // this call.
    QPixmap Take() {
        painter_.end();
        return pixmap_;
    }

private:
    // Declared before the painter, so that the painter is destroyed first and does not outlast the
    // pixmap it paints on.
    QPixmap pixmap_;
    QPainter painter_;
};

// A round badge with a soft shadow, lit from the top left.
void PaintBadge(QPainter& painter, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 50));
    painter.drawEllipse(QRectF(5, 6, 40, 40));
    // The light sits up and left of the badge's centre at (23.5, 23.5). The radius of 30 just
    // about reaches the far edge, where the plain colour is met.
    QRadialGradient shade(QPointF(18, 15), 30);
    shade.setColorAt(0, colour.lighter(150));
    shade.setColorAt(1, colour);
    painter.setBrush(shade);
    painter.setPen(QPen(colour.darker(150), 1.5));
    painter.drawEllipse(QRectF(3.5, 3.5, 40, 40));
}

void PaintWarning(QPainter& painter) {
    QPainterPath triangle;
    triangle.moveTo(24, 3);
    triangle.lineTo(45, 42);
    triangle.lineTo(3, 42);
    triangle.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 50));
    // The shadow is the same triangle moved right and down, painted first so that the sign covers
    // most of it.
    painter.drawPath(triangle.translated(1.5, 2));
    QLinearGradient shade(0, 3, 0, 42);
    shade.setColorAt(0, QColor(255, 224, 90));
    shade.setColorAt(1, QColor(240, 176, 0));
    painter.setBrush(shade);
    painter.setPen(QPen(QColor(160, 110, 0), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(triangle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 30, 0));
    painter.drawRoundedRect(QRectF(21.5, 14, 5, 17), 2.5, 2.5);
    painter.drawEllipse(QRectF(21.5, 33, 5, 5));
}

// Both strokes span the same square, so the cross is centred midway between from and to: 15.5 and
// 31.5 give 23.5, the badge's centre.
void PaintCross(QPainter& painter, const QColor& colour, qreal from, qreal to, qreal width) {
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(from, from), QPointF(to, to));
    painter.drawLine(QPointF(from, to), QPointF(to, from));
}

void PaintError(QPainter& painter) {
    PaintBadge(painter, QColor(205, 30, 30));
    PaintCross(painter, Qt::white, 15.5, 31.5, 5);
}

void PaintInformation(QPainter& painter) {
    PaintBadge(painter, QColor(30, 80, 190));
    // PaintBadge leaves its outline pen and gradient brush set, so both are replaced before the
    // letter is drawn.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(20.5, 10, 6, 6));
    painter.drawRoundedRect(QRectF(20.5, 19, 6, 17), 2, 2);
}

void PaintConfirmation(QPainter& painter) {
    PaintBadge(painter, QColor(30, 140, 50));
    QPainterPath question;
    question.moveTo(17.5, 18);
    question.cubicTo(17.5, 9.5, 30.5, 9.5, 30.5, 17.5);
    question.cubicTo(30.5, 22.5, 23.5, 23, 23.5, 29);
    painter.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without this the badge's gradient would still be the brush, and drawPath would fill the open
    // hook of the question mark.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(question);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(20.75, 32, 5.5, 5.5));
}

QPixmap GlyphPixmap(TButtonGlyph glyph, qreal devicePixelRatio) {
    Canvas canvas(16, devicePixelRatio);
    QPainter& painter = canvas.Painter();
    if (glyph == TButtonGlyph::Check) {
        QPainterPath tick;
        tick.moveTo(3.5, 8.5);
        tick.lineTo(6.5, 11.5);
        tick.lineTo(12.5, 4.5);
        painter.setPen(QPen(QColor(20, 120, 40), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // No brush has been set on this fresh painter, so the open path is stroked and not filled.
        painter.drawPath(tick);
    } else {
        PaintCross(painter, QColor(190, 30, 30), 4.5, 11.5, 2.5);
    }
    return canvas.Take();
}

}  // namespace

QPixmap MessageKindPicture(TMsgDlgKind kind, qreal devicePixelRatio) {
    Canvas canvas(48, devicePixelRatio);
    // A kind outside these four would give a fully transparent picture.
    switch (kind) {
        case TMsgDlgKind::Warning:
            PaintWarning(canvas.Painter());
            break;
        case TMsgDlgKind::Error:
            PaintError(canvas.Painter());
            break;
        case TMsgDlgKind::Information:
            PaintInformation(canvas.Painter());
            break;
        case TMsgDlgKind::Confirmation:
            PaintConfirmation(canvas.Painter());
            break;
    }
    return canvas.Take();
}

QIcon ButtonGlyph(TButtonGlyph glyph) {
    QIcon icon;
    // Pixmaps of 16 and 32 device pixels let QIcon pick a sharp one for ordinary and for
    // double-density screens.
    for (const qreal ratio : {1.0, 2.0}) icon.addPixmap(GlyphPixmap(glyph, ratio));
    return icon;
}

}  // namespace kord
