/*
 * Draws a captioned frame and keeps child layouts clear of it. The caption strip's height follows
 * from the widget's font, and both the contents margins and the painting take it from CaptionRect,
 * so the two agree as long as the margins are recomputed after a font change.
 */
#include "platform/ui/shell/group_box.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

namespace kord {

namespace {

constexpr int kFrame = 1;
constexpr int kInnerMargin = 3;

bool Office2003(const TcxLookAndFeel& look) {
    return look.Kind == TcxLookAndFeelKind::lfOffice11;
}

// Used both to measure the strip and to draw the text, so the caption fits its strip.
QFont CaptionFont(const QWidget& box) {
    QFont font = box.font();
    font.setBold(true);
    return font;
}

}  // namespace

TcxGroupBox::TcxGroupBox(QWidget* parent) : QWidget(parent) {
    UpdateMargins();
}

void TcxGroupBox::SetCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    // The caption is drawn nowhere but in the strip, so the rest need not be repainted.
    update(CaptionRect());
}

void TcxGroupBox::SetLookAndFeel(TcxLookAndFeel lookAndFeel) {
    lookAndFeel_ = lookAndFeel;
    update();
}

QRect TcxGroupBox::CaptionRect() const {
    const int height = QFontMetrics(CaptionFont(*this)).height() + 8;
    return QRect(0, 0, width(), height);
}

void TcxGroupBox::UpdateMargins() {
    // A font 16 pixels high gives a strip of 24 and a top margin of 27; the other sides get 4.
    const int top = CaptionRect().height() + kInnerMargin;
    setContentsMargins(kFrame + kInnerMargin, top, kFrame + kInnerMargin, kFrame + kInnerMargin);
}

void TcxGroupBox::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A larger font makes the strip taller, and with the old margins it would run into the
    // children.
    if (event->type() == QEvent::FontChange) UpdateMargins();
}

void TcxGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect strip = CaptionRect();
    const bool office = Office2003(lookAndFeel_);
    const QColor frame = office ? QColor(59, 97, 156) : palette().color(QPalette::Mid);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (office) {
        QLinearGradient gradient(strip.topLeft(), strip.bottomLeft());
        gradient.setColorAt(0, QColor(227, 239, 255));
        gradient.setColorAt(1, QColor(158, 191, 236));
        painter.fillRect(strip, gradient);
    } else {
        painter.fillRect(strip, palette().color(QPalette::Button));
    }
    painter.setPen(frame);
    // A one-pixel pen draws the right and bottom edges just outside the given rectangle, so it is
    // shrunk to keep them inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawLine(strip.bottomLeft(), strip.bottomRight());

    painter.setFont(CaptionFont(*this));
    painter.setPen(office ? QColor(0, 21, 110) : palette().color(QPalette::WindowText));
    const QRect text = strip.adjusted(8, 0, -8, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(caption_, Qt::ElideRight, text.width()));
}

}  // namespace kord
