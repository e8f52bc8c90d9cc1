#include "platform/ui/controls/shape.h"

#include <QPainter>

namespace kord {

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::SetBrushColor(const QColor& color) {
    brushColor_ = color;
    update();
}

void TShape::SetPen(const QColor& color, int width) {
    penColor_ = color;
    penWidth_ = width;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    // The frame lies inside the bounds, so a wider pen never leaves the control.
    QPainter painter(this);
    const QRect bounds = rect();
    painter.fillRect(bounds, penColor_);
    painter.fillRect(bounds.adjusted(penWidth_, penWidth_, -penWidth_, -penWidth_), brushColor_);
}

}  // namespace kord
