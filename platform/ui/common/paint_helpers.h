// Drawing pieces that the grid and the tree list share: header cells in each look, expand
// buttons, sort marks and drop-down arrows.
#pragma once

#include <QColor>
#include <QRect>

#include "platform/ui/common/look_and_feel.h"

class QPainter;
class QWidget;

namespace kord {

// A header cell's face and frame; `pressed` draws it pushed in.
void DrawHeaderFace(QPainter& painter, const QRect& bounds, const QColor& color,
                    const TcxLookAndFeel& lookAndFeel, bool pressed);
// A small square with a plus (collapsed) or a minus (expanded), or with the native style the
// desktop's branch indicator of `widget`.
void DrawExpandButton(QPainter& painter, const QRect& bounds, bool expanded,
                      const TcxLookAndFeel& lookAndFeel, const QWidget& widget);
// A triangle pointing up (ascending) or down, centred in the bounds.
void DrawSortMark(QPainter& painter, const QRect& bounds, bool ascending, const QColor& color);
void DrawDropDownArrow(QPainter& painter, const QRect& bounds, const QColor& color);
// A frame drawn inside the bounds along the given sides.
void DrawFrame(QPainter& painter, const QRect& bounds, const QColor& color, bool left, bool top,
               bool right, bool bottom);

}  // namespace kord
