// Drawing texts into cells: one line cut with an ellipsis, or word-wrapped lines up to a limit
// whose last line ends in an ellipsis when the text goes on; and the part of a text that the
// incremental search matched, drawn in its own colours over the cell's text.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>

#include "platform/db/field.h"

class QPainter;

namespace kord {

struct CellTextOptions {
    TAlignment alignment;
    bool wrap = false;
    int maxLines = 0;  // 0: as many as fit
    bool verticallyCentered = true;
    bool knownToFit = false;  // one line that the layout has measured as fitting
};

// The lines a text takes word-wrapped into `width` pixels (at least 1).
int WrappedLineCount(const QFont& font, const QFontMetrics& metrics, const QString& text,
                     int width);

void DrawCellText(QPainter& painter, const QRect& bounds, const QString& text, const QFont& font,
                  const QFontMetrics& metrics, const QColor& color, const CellTextOptions& options);

// Draws the first `length` characters of the text's first line again, in `color` on `background`
// (no fill when invalid), where DrawCellText put them.
void DrawMatchedPrefix(QPainter& painter, const QRect& bounds, const QString& text, int length,
                       const QFont& font, const QColor& color, const QColor& background,
                       const CellTextOptions& options);

}  // namespace kord
