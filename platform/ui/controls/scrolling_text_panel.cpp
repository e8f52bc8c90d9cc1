/*
 * Scrolls lines of text upwards on a timer. A single counter, scrolled_, holds the position:
 * Step() raises it by one, TextTop() subtracts it from the panel's height, and paintEvent() lays
 * the lines out downwards from there. SetLines() resets the counter, so new text enters from the
 * bottom.
 */
#include "platform/ui/controls/scrolling_text_panel.h"

#include <QPainter>

namespace kord {

TSecretPanel::TSecretPanel(QWidget* parent) : QWidget(parent) {
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
}

void TSecretPanel::SetLines(const QStringList& lines) {
    lines_ = lines;
    scrolled_ = 0;
    // A screen reader reads the whole text at once, not the piece scrolled into view.
    setAccessibleName(lines.join(QChar('\n')).trimmed());
    update();
}

void TSecretPanel::SetActive(bool active) {
    if (active)
        timer_.start();
    else
        timer_.stop();
}

int TSecretPanel::TextHeight() const {
    return static_cast<int>(lines_.size()) * fontMetrics().height();
}

void TSecretPanel::Step() {
    ++scrolled_;
    // True once the last line is above the panel: at a height of 100 with 80 pixels of text, after
    // 180 steps.
    if (TextTop() + TextHeight() <= 0) {
        if (cycled_)
            scrolled_ = 0;
        else
            timer_.stop();
    }
    update();
}

void TSecretPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    const int lineHeight = fontMetrics().height();
    const int flags = static_cast<int>(alignment_ | Qt::AlignTop) | Qt::TextSingleLine;
    const QColor light = palette().color(QPalette::Light);
    const QColor ink = palette().color(QPalette::WindowText);
    int top = TextTop();
    for (const QString& line : lines_) {
        // One pixel narrower than the panel, leaving room for the light copy shifted to the right.
        const QRect lineRect(0, top, width() - 1, lineHeight);
        if (lineRect.intersects(rect()) && !line.isEmpty()) {
            if (textStyle_ == TPanelBevel::bvLowered) {
                // The light copy goes first, so that the ink lies on top of it.
                painter.setPen(light);
                painter.drawText(lineRect.translated(1, 1), flags, line);
            }
            painter.setPen(ink);
            painter.drawText(lineRect, flags, line);
        }
        // Skipped lines still advance, so empty ones keep their space.
        top += lineHeight;
    }
}

}  // namespace kord
