/*
 * Breaks text into lines that fit a cell, then paints them clipped to the cell's rectangle.
 * DrawCellText and DrawMatchedPrefix share the layout and placement helpers, so with the same
 * text, font, bounds and options the prefix lands on the first line of the drawn text. The prefix
 * has to be drawn second, or the cell text would cover it. WrappedLineCount paints nothing and
 * tells how many lines a text needs at a given width.
 */
#include "platform/ui/cell_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <vector>

namespace kord {
namespace {

// The width is that of the text as shown, after trimming and eliding, because LineLeft aligns by
// it.
struct LaidOutLine {
    QString text;
    int width = 0;
};

// The lines the text takes in `width`, at most `maxLines` (0: no limit); a cut last line keeps
// as much as fits before an ellipsis.
std::vector<LaidOutLine> LayOut(const QString& text, const QFont& font, int width, bool wrap,
                                int maxLines) {
    const QFontMetrics metrics(font);
    std::vector<LaidOutLine> lines;
    if (!wrap) {
        // Qt elides by fractional widths; a text whose whole advance fits is never cut.
        const QString shown = metrics.horizontalAdvance(text) <= width
                                  ? text
                                  : metrics.elidedText(text, Qt::ElideRight, width);
        lines.push_back({shown, metrics.horizontalAdvance(shown)});
        return lines;
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        // The last allowed line takes all the remaining text, not just its own part, so the
        // ellipsis appears only when something is really cut. With maxLines 3 this happens once
        // two lines are stored.
        if (maxLines > 0 && static_cast<int>(lines.size()) == maxLines - 1) {
            const QString rest = text.mid(line.textStart()).trimmed();
            const QString shown = metrics.elidedText(rest, Qt::ElideRight, width);
            lines.push_back({shown, metrics.horizontalAdvance(shown)});
            break;
        }
        // Trimming drops the space at the break, which would otherwise shift right-aligned and
        // centered lines.
        const QString part = text.mid(line.textStart(), line.textLength()).trimmed();
        lines.push_back({part, metrics.horizontalAdvance(part)});
    }
    layout.endLayout();
    // Callers may rely on at least one line; DrawMatchedPrefix takes front() unchecked.
    if (lines.empty()) lines.push_back({});
    return lines;
}

int LineLeft(const QRect& bounds, int lineWidth, TAlignment alignment) {
    switch (alignment) {
        case TAlignment::taRightJustify:
            return bounds.right() + 1 - lineWidth;
        case TAlignment::taCenter:
            return bounds.left() + (bounds.width() - lineWidth) / 2;
        case TAlignment::taLeftJustify:
            break;
    }
    return bounds.left();
}

// A block as tall as the cell or taller starts at the top even when centered, so its first line
// stays visible. Two lines of 16 in a height of 50 start 9 below the top.
int FirstLineTop(const QRect& bounds, int lineCount, int lineHeight, bool centered) {
    const int height = lineCount * lineHeight;
    return centered && height < bounds.height() ? bounds.top() + (bounds.height() - height) / 2
                                                : bounds.top();
}

// Counts whole lines only: a height of 50 with lines of 16 gives 3. The result is at least 1 even
// in a very low cell, since LayOut would read 0 as no limit.
int FittingLines(const QRect& bounds, int lineHeight, int maxLines) {
    const int fit = std::max(1, bounds.height() / std::max(1, lineHeight));
    return maxLines > 0 ? std::min(fit, maxLines) : fit;
}

}  // namespace

int WrappedLineCount(const QFontMetrics& metrics, const QString& text, int width) {
    if (text.isEmpty() || width <= 0) return 1;
    if (metrics.horizontalAdvance(text) <= width && !text.contains(QLatin1Char('\n'))) return 1;
    // The huge height leaves the width as the only constraint on the measured text.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text);
    // Rounds up to whole lines: 33 pixels at a line height of 16 give 3.
    return std::max(1, (bounds.height() + metrics.height() - 1) / metrics.height());
}

void DrawCellText(QPainter& painter, const QRect& bounds, const QString& text, const QFont& font,
                  const QColor& color, const CellTextOptions& options) {
    if (text.isEmpty() || bounds.width() <= 0) return;
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();
    const std::vector<LaidOutLine> lines =
        LayOut(text, font, bounds.width(), options.wrap,
               options.wrap ? FittingLines(bounds, lineHeight, options.maxLines) : 1);
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    // Intersecting keeps a clip the caller has already set; restore() brings it back afterwards.
    painter.setClipRect(bounds, Qt::IntersectClip);
    int y = FirstLineTop(bounds, static_cast<int>(lines.size()), lineHeight,
                         options.verticallyCentered);
    for (const LaidOutLine& line : lines) {
        // drawText takes the baseline, so the ascent is added to the line's top.
        painter.drawText(LineLeft(bounds, line.width, options.alignment), y + metrics.ascent(),
                         line.text);
        y += lineHeight;
    }
    painter.restore();
}

void DrawMatchedPrefix(QPainter& painter, const QRect& bounds, const QString& text, int length,
                       const QFont& font, const QColor& color, const QColor& background,
                       const CellTextOptions& options) {
    if (length <= 0 || text.isEmpty()) return;
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();
    const std::vector<LaidOutLine> lines =
        LayOut(text, font, bounds.width(), options.wrap,
               options.wrap ? FittingLines(bounds, lineHeight, options.maxLines) : 1);
    const LaidOutLine& first = lines.front();
    // Counted in the first line as shown; a length beyond its end marks the whole line and never
    // reaches the second.
    const QString matched = first.text.left(length);
    const int left = LineLeft(bounds, first.width, options.alignment);
    const int top = FirstLineTop(bounds, static_cast<int>(lines.size()), lineHeight,
                                 options.verticallyCentered);
    painter.save();
    painter.setClipRect(bounds, Qt::IntersectClip);
    // An invalid color, such as a default-constructed QColor, means no fill: just the prefix text
    // is redrawn in its own color.
    if (background.isValid())
        painter.fillRect(QRect(left, top, metrics.horizontalAdvance(matched), lineHeight),
                         background);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(left, top + metrics.ascent(), matched);
    painter.restore();
}

}  // namespace kord
