/*
 * Draws cell text as one line with an ellipsis or as wrapped lines, and counts the lines a wrapped
 * text takes. DrawCellText sets the painter up and clips it, then takes a single line from LayOut
 * or passes wrapped text to DrawWrapped. DrawMatchedPrefix lays the same text out again through
 * LayOut and paints over the start of its first line. The two agree on positions because both go
 * through FittingLines, FirstLineTop and LineLeft. The wrap mode is set in three places, and they
 * have to stay alike or counted, drawn and highlighted lines drift apart.
 */
#include "platform/ui/common/cell_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <vector>

namespace kord {
namespace {

struct LaidOutLine {
    QString text;
    int width = 0;  // 0 for a left-aligned line, whose width nothing needs
};

// The lines the text takes in `width`, at most `maxLines` (0: no limit); a cut last line keeps
// as much as fits before an ellipsis. Measuring shapes the text, which is the dear part of
// painting a cell: a line known to fit is not measured, nor is a left-aligned one.
std::vector<LaidOutLine> LayOut(const QString& text, const QFont& font, const QFontMetrics& metrics,
                                int width, const CellTextOptions& options, int maxLines) {
    const bool measure = options.alignment != TAlignment::taLeftJustify;
    const auto line = [&](QString part) {
        // Measured before the text is moved into the result on the next line.
        const int partWidth = measure ? metrics.horizontalAdvance(part) : 0;
        return LaidOutLine{std::move(part), partWidth};
    };
    std::vector<LaidOutLine> lines;
    // Without wrapping `maxLines` plays no part: the result is one line, cut if it is too wide.
    if (!options.wrap) {
        // Qt elides by fractional widths; a text whose whole advance fits is never cut.
        const bool fits = options.knownToFit || metrics.horizontalAdvance(text) <= width;
        lines.push_back(line(fits ? text : metrics.elidedText(text, Qt::ElideRight, width)));
        return lines;
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine laidOut = layout.createLine();
        if (!laidOut.isValid()) break;
        // Setting the width is what breaks the line; its length and the start of the next line
        // follow from it.
        laidOut.setLineWidth(width);
        // The stored lines number the current one from 0: with `maxLines` 3 and two lines stored,
        // this is the last. It takes all the remaining text, not just its own share, so the
        // ellipsis shows that more follows.
        if (maxLines > 0 && static_cast<int>(lines.size()) == maxLines - 1) {
            const QString rest = text.mid(laidOut.textStart()).trimmed();
            lines.push_back(line(metrics.horizontalAdvance(rest) <= width
                                     ? rest
                                     : metrics.elidedText(rest, Qt::ElideRight, width)));
            break;
        }
        // The space a line broke at would count in its advance and push right-aligned text off the
        // edge.
        lines.push_back(line(text.mid(laidOut.textStart(), laidOut.textLength()).trimmed()));
    }
    layout.endLayout();
    // Callers take front() unchecked, so there has to be at least one line.
    if (lines.empty()) lines.push_back({});
    return lines;
}

// QRect::right() is the last pixel inside, hence the + 1. For bounds from 10 with width 100 and a
// line of 30, right alignment gives 109 + 1 - 30 = 80 and centring 10 + 70 / 2 = 45.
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

// Two lines of 16 in a height of 40 start 4 pixels down. A block as tall as the bounds or taller
// starts at the top, so its first line stays visible.
int FirstLineTop(const QRect& bounds, int lineCount, int lineHeight, bool centered) {
    const int height = lineCount * lineHeight;
    return centered && height < bounds.height() ? bounds.top() + (bounds.height() - height) / 2
                                                : bounds.top();
}

// Counts whole lines, but at least one even in a cell lower than a line: height 50 with lines of
// 16 gives 3, and `maxLines` 2 lowers that to 2.
int FittingLines(const QRect& bounds, int lineHeight, int maxLines) {
    const int fit = std::max(1, bounds.height() / std::max(1, lineHeight));
    return maxLines > 0 ? std::min(fit, maxLines) : fit;
}

}  // namespace

int WrappedLineCount(const QFont& font, const QFontMetrics& metrics, const QString& text,
                     int width) {
    if (text.isEmpty() || width <= 0) return 1;
    // Spares the layout for a short text; one with a newline goes through the layout whatever its
    // width.
    if (metrics.horizontalAdvance(text) <= width && !text.contains(QLatin1Char('\n'))) return 1;
    // Broken as DrawCellText breaks it: at word boundaries, inside a word too long for a line.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return std::max(1, lines);
}

namespace {

// The counterpart of LineLeft for lines that the layout places itself.
Qt::Alignment LineAlignment(TAlignment alignment) {
    switch (alignment) {
        case TAlignment::taRightJustify:
            return Qt::AlignRight;
        case TAlignment::taCenter:
            return Qt::AlignHCenter;
        case TAlignment::taLeftJustify:
            break;
    }
    return Qt::AlignLeft;
}

// Wrapped lines are drawn from the layout that broke them, so each text is shaped once; a last
// line that must be cut is drawn apart with its ellipsis.
void DrawWrapped(QPainter& painter, const QRect& bounds, const QString& text, const QFont& font,
                 const QFontMetrics& metrics, const CellTextOptions& options) {
    const int lineHeight = metrics.height();
    const int fitting = FittingLines(bounds, lineHeight, options.maxLines);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(LineAlignment(options.alignment));
    layout.setTextOption(option);
    layout.beginLayout();
    // Counts the lines to be drawn from the layout. With room for 3 lines and a text that needs 5,
    // it ends at 2 and the third line is drawn from `cut`.
    int whole = 0;
    QString cut;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(bounds.width());
        // Lines are spaced by the font's height, the same step FirstLineTop and the cut line count
        // with.
        line.setPosition(QPointF(0, whole * lineHeight));
        if (whole == fitting - 1 && line.textStart() + line.textLength() < text.size()) {
            cut = metrics.elidedText(text.mid(line.textStart()).trimmed(), Qt::ElideRight,
                                     bounds.width());
            break;
        }
        ++whole;
    }
    layout.endLayout();
    const int shown = whole + (cut.isEmpty() ? 0 : 1);
    // Known only after the loop, since centring depends on how many lines are shown; the line
    // positions above are therefore relative to 0.
    const int top = FirstLineTop(bounds, shown, lineHeight, options.verticallyCentered);
    for (int i = 0; i < whole; ++i) layout.lineAt(i).draw(&painter, QPointF(bounds.left(), top));
    if (!cut.isEmpty()) {
        const int width =
            options.alignment == TAlignment::taLeftJustify ? 0 : metrics.horizontalAdvance(cut);
        painter.drawText(LineLeft(bounds, width, options.alignment),
                         top + whole * lineHeight + metrics.ascent(), cut);
    }
}

}  // namespace

void DrawCellText(QPainter& painter, const QRect& bounds, const QString& text, const QFont& font,
                  const QFontMetrics& metrics, const QColor& color,
                  const CellTextOptions& options) {
    if (text.isEmpty() || bounds.width() <= 0) return;
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    // Intersecting keeps a clip the caller has already set.
    painter.setClipRect(bounds, Qt::IntersectClip);
    if (options.wrap) {
        DrawWrapped(painter, bounds, text, font, metrics, options);
    } else {
        // Copied by value: the vector is a temporary, and a reference into it would dangle.
        const LaidOutLine line = LayOut(text, font, metrics, bounds.width(), options, 1).front();
        const int top = FirstLineTop(bounds, 1, metrics.height(), options.verticallyCentered);
        painter.drawText(LineLeft(bounds, line.width, options.alignment), top + metrics.ascent(),
                         line.text);
    }
    painter.restore();
}

// The metrics are made from `font`, so the prefix covers the cell's text when DrawCellText was
// given the same font with its own metrics, and the same bounds and options.
void DrawMatchedPrefix(QPainter& painter, const QRect& bounds, const QString& text, int length,
                       const QFont& font, const QColor& color, const QColor& background,
                       const CellTextOptions& options) {
    if (length <= 0 || text.isEmpty()) return;
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();
    // The lines after the first matter just for their number, which decides where a centred block
    // begins.
    const std::vector<LaidOutLine> lines =
        LayOut(text, font, metrics, bounds.width(), options,
               options.wrap ? FittingLines(bounds, lineHeight, options.maxLines) : 1);
    const LaidOutLine& first = lines.front();
    // A length beyond the first line takes that whole line; a match is not carried on to the
    // second.
    const QString matched = first.text.left(length);
    // Placed by the width of the whole line, not of the match, or a centred or right-aligned
    // prefix would miss its characters.
    const int left = LineLeft(bounds, first.width, options.alignment);
    const int top = FirstLineTop(bounds, static_cast<int>(lines.size()), lineHeight,
                                 options.verticallyCentered);
    painter.save();
    painter.setClipRect(bounds, Qt::IntersectClip);
    if (background.isValid())
        painter.fillRect(QRect(left, top, metrics.horizontalAdvance(matched), lineHeight),
                         background);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(left, top + metrics.ascent(), matched);
    painter.restore();
}

}  // namespace kord
