/*
 * Paints the small parts of grid and tree headers: frames, header faces, expand buttons and
 * triangles. DrawFrame is the base for the faces and the box button, and the look chosen in
 * TcxLookAndFeel decides the colours and edges. Shadow and mark colours are looked up at each
 * call, so they follow the current system colours.
 */
#include "platform/ui/common/paint_helpers.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include "platform/ui/common/qt_conversions.h"

namespace kord {

// Sides are filled as strips one pixel thick, so the painter's pen plays no part. right() and
// bottom() are the last pixels inside: bounds from 0 with width 10 get their right line at 9.
void DrawFrame(QPainter& painter, const QRect& bounds, const QColor& color, bool left, bool top,
               bool right, bool bottom) {
    if (bounds.isEmpty()) return;
    if (left) painter.fillRect(QRect(bounds.left(), bounds.top(), 1, bounds.height()), color);
    if (top) painter.fillRect(QRect(bounds.left(), bounds.top(), bounds.width(), 1), color);
    if (right) painter.fillRect(QRect(bounds.right(), bounds.top(), 1, bounds.height()), color);
    if (bottom) painter.fillRect(QRect(bounds.left(), bounds.bottom(), bounds.width(), 1), color);
}

void DrawHeaderFace(QPainter& painter, const QRect& bounds, const QColor& color,
                    const TcxLookAndFeel& lookAndFeel, bool pressed) {
    const QColor shadow = ToQColor(clBtnShadow);
    switch (lookAndFeel.Kind) {
        case TcxLookAndFeelKind::lfOffice11: {
            // A soft vertical gradient, lighter above; pressed cells turn it round.
            QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
            const QColor light = color.lighter(112);
            const QColor dark = color.darker(106);
            gradient.setColorAt(0, pressed ? dark : light);
            gradient.setColorAt(1, pressed ? light : dark);
            painter.fillRect(bounds, gradient);
            DrawFrame(painter, bounds, shadow, false, false, true, true);
            // Drawn one pixel short on the right and bottom, so the highlight stops before the
            // shadow lines instead of overwriting their ends.
            DrawFrame(painter, bounds.adjusted(0, 0, -1, -1), color.lighter(125), true, true, false,
                      false);
            break;
        }
        case TcxLookAndFeelKind::lfUltraFlat:
            painter.fillRect(bounds, pressed ? color.darker(110) : color);
            // Lines on two sides are enough: cells that touch are then parted by a single line,
            // not a double one.
            DrawFrame(painter, bounds, shadow, false, false, true, true);
            break;
        case TcxLookAndFeelKind::lfFlat:
        case TcxLookAndFeelKind::lfStandard:
            painter.fillRect(bounds, color);
            // Pressing swaps the light and dark edges and leaves the face colour alone. The right
            // and bottom edges come second and so own the two corners they share with the top and
            // left.
            DrawFrame(painter, bounds, pressed ? shadow : QColor(Qt::white), true, true, false,
                      false);
            DrawFrame(painter, bounds, pressed ? QColor(Qt::white) : shadow, false, false, true,
                      true);
            break;
    }
}

void DrawExpandButton(QPainter& painter, const QRect& bounds, bool expanded,
                      const TcxLookAndFeel& lookAndFeel, const QWidget& widget) {
    if (lookAndFeel.NativeStyle) {
        QStyleOption option;
        option.initFrom(&widget);
        // The style gets three pixels more on every side: a button of 9 by 9 gives it 15 by 15.
        option.rect = bounds.adjusted(-3, -3, 3, 3);
        // State_Children tells the style that the branch has something to expand; State_Open then
        // selects the expanded form.
        option.state = QStyle::State_Children | QStyle::State_Item;
        if (expanded) option.state |= QStyle::State_Open;
        widget.style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter, &widget);
        return;
    }
    const QColor border = lookAndFeel.Kind == TcxLookAndFeelKind::lfOffice11
                              ? QColor(120, 140, 170)
                              : ToQColor(clBtnShadow);
    painter.fillRect(bounds, Qt::white);
    DrawFrame(painter, bounds, border, true, true, true, true);
    const QColor mark = ToQColor(clBtnText);
    // An odd size has a true middle: with height 9 the bar lies at offset 4, with four pixels on
    // either side.
    const int midY = bounds.top() + bounds.height() / 2;
    const int midX = bounds.left() + bounds.width() / 2;
    // The mark keeps two pixels clear at both ends, so a box 9 wide gets a bar of 5. A box of 4 or
    // less has no room for one.
    painter.fillRect(QRect(bounds.left() + 2, midY, bounds.width() - 4, 1), mark);
    if (!expanded) painter.fillRect(QRect(midX, bounds.top() + 2, 1, bounds.height() - 4), mark);
}

// The triangle has a fixed size, 8 pixels wide and 4 high, around the centre; the bounds place it
// but do not scale it.
void DrawSortMark(QPainter& painter, const QRect& bounds, bool ascending, const QColor& color) {
    const int half = 4;
    const QPoint center = bounds.center();
    QPolygon triangle;
    if (ascending) {
        triangle << QPoint(center.x() - half, center.y() + 2)
                 << QPoint(center.x() + half, center.y() + 2) << QPoint(center.x(), center.y() - 2);
    } else {
        triangle << QPoint(center.x() - half, center.y() - 2)
                 << QPoint(center.x() + half, center.y() - 2) << QPoint(center.x(), center.y() + 2);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(triangle);
    painter.restore();
}

void DrawDropDownArrow(QPainter& painter, const QRect& bounds, const QColor& color) {
    DrawSortMark(painter, bounds, false, color);
}

}  // namespace kord
