/*
 * Paints the toolbar pictures and the window icon from fixed coordinates with QPainter. Each
 * drawing function sets the pens and brushes it needs and works from back to front, so a later
 * shape covers what lies beneath it. The first three are laid out on a square of 16 units and go
 * to the image list as functions; the last is laid out on 32 units and becomes an icon.
 */
#include "app/shell/pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "platform/ui/shell/image_list.h"

namespace kord {

namespace {

// A door standing open in its frame, and a green arrow leaving through it.
void DrawExit(QPainter& painter) {
    painter.setPen(QPen(QColor(90, 60, 30), 1));
    painter.setBrush(QColor(60, 48, 40));
    painter.drawRect(QRectF(2.5, 1.5, 8, 13));
    QPainterPath leaf;
    leaf.moveTo(2.5, 1.5);
    leaf.lineTo(7.5, 3.5);
    leaf.lineTo(7.5, 15.5);
    leaf.lineTo(2.5, 14.5);
    leaf.closeSubpath();
    QLinearGradient wood(2, 0, 8, 0);
    wood.setColorAt(0, QColor(222, 164, 96));
    wood.setColorAt(1, QColor(176, 112, 48));
    painter.fillPath(leaf, wood);
    painter.drawPath(leaf);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 230, 120));
    painter.drawEllipse(QPointF(6.2, 9), 0.8, 0.8);

    QPainterPath arrow;
    arrow.moveTo(8, 7);
    arrow.lineTo(11, 7);
    arrow.lineTo(11, 4.5);
    arrow.lineTo(15.5, 8.5);
    arrow.lineTo(11, 12.5);
    arrow.lineTo(11, 10);
    arrow.lineTo(8, 10);
    arrow.closeSubpath();
    painter.setBrush(QColor(40, 168, 60));
    painter.setPen(QPen(QColor(20, 100, 30), 0.8));
    painter.drawPath(arrow);
}

// A sheet of cells with a green header row, and a green badge with a white cross.
void DrawSpreadsheet(QPainter& painter) {
    // The half coordinates let the outline, 1 unit wide, fill the strip from 1 to 2 exactly. The
    // inside then runs from 2 to 14, which is where the header fill and the grid lines begin and
    // end.
    const QRectF sheet(1.5, 1.5, 13, 13);
    painter.setPen(QPen(QColor(90, 110, 90), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(sheet);
    painter.fillRect(QRectF(2, 2, 12, 3), QColor(120, 190, 120));
    painter.setPen(QPen(QColor(150, 170, 150), 0.8));
    for (qreal y : {5.0, 8.0, 11.0}) painter.drawLine(QPointF(2, y), QPointF(14, y));
    for (qreal x : {6.0, 10.0}) painter.drawLine(QPointF(x, 2), QPointF(x, 14));

    // Drawn after the sheet to cover its lower left corner. The cross shares the badge's centre,
    // (4.5, 11.5), so moving the badge means moving both strokes.
    const QRectF badge(0.5, 7.5, 8, 8);
    painter.setPen(QPen(QColor(16, 90, 40), 1));
    painter.setBrush(QColor(30, 130, 60));
    painter.drawRoundedRect(badge, 1.2, 1.2);
    painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(2.6, 9.6), QPointF(6.4, 13.4));
    painter.drawLine(QPointF(6.4, 9.6), QPointF(2.6, 13.4));
}

// A blue disc with a white letter i.
void DrawAbout(QPainter& painter) {
    // The gradient's centre lies up and left of the disc's centre (8, 8), which puts the light
    // spot there; the darkest blue is reached about at the lower right rim.
    QRadialGradient disc(QPointF(6, 5), 10);
    disc.setColorAt(0, QColor(120, 170, 245));
    disc.setColorAt(1, QColor(20, 70, 170));
    painter.setPen(QPen(QColor(15, 50, 130), 1));
    painter.setBrush(disc);
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(8, 4.9), 1.3, 1.3);
    painter.drawRoundedRect(QRectF(6.9, 7, 2.2, 5.6), 0.6, 0.6);
}

// A navy tile with four rising bars in the colours of score bands.
void DrawWindowIcon(QPainter& painter) {
    QLinearGradient tile(0, 0, 0, 32);
    tile.setColorAt(0, QColor(40, 90, 180));
    tile.setColorAt(1, QColor(12, 40, 110));
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    const struct {
        qreal height;
        QColor color;
    } bars[] = {{8, QColor(230, 90, 70)},
                {13, QColor(245, 170, 50)},
                {19, QColor(250, 220, 80)},
                {15, QColor(110, 200, 100)}};
    // Bars are 4.5 wide with a gap of 1, so they start at 6, 11.5, 17 and 22.5 and the last ends
    // at 27. All stand on y = 26: the tallest, 19, has its top at 7.
    qreal x = 6;
    for (const auto& bar : bars) {
        painter.setBrush(bar.color);
        painter.drawRect(QRectF(x, 26 - bar.height, 4.5, bar.height));
        x += 5.5;
    }
    painter.setPen(QPen(QColor(220, 230, 250), 1.2));
    painter.drawLine(QPointF(5, 26.5), QPointF(27, 26.5));
}

}  // namespace

// The order of the calls decides each picture's index, so a new picture belongs at the end.
void AddToolbarPictures(TImageList& list) {
    list.Add(DrawExit);
    list.Add(DrawSpreadsheet);
    list.Add(DrawAbout);
}

QIcon WindowIcon() {
    // 32 matches the square that DrawWindowIcon's coordinates assume.
    return PaintedIcon(DrawWindowIcon, 32);
}

}  // namespace kord
