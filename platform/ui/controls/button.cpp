/*
 * Draws a push button entirely by itself and ties its click to the form that holds it. The state
 * flags of the button and hot_ pick one face colour in FaceColor, from which the frame's light and
 * dark lines are derived. A click, whether by mouse or by Enter, runs through the clicked signal,
 * where a modal result other than mrNone ends the surrounding form.
 */
#include "platform/ui/controls/button.h"

#include <QKeyEvent>
#include <QPainter>

#include "platform/ui/controls/form.h"

namespace kord {

TcxButton::TcxButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    // Only a button made the default answers Enter from elsewhere on the form; a focused one
    // answers it itself (keyPressEvent).
    setAutoDefault(false);
    setIconSize(QSize(16, 16));
    connect(this, &QPushButton::clicked, this, [this] {
        // mrNone marks an ordinary button, whose click leaves the form open. In a window that is
        // not a TForm the result has no effect.
        if (modalResult_ == mrNone) return;
        if (auto* form = dynamic_cast<TForm*>(window())) form->SetModalResult(modalResult_);
    });
}

void TcxButton::SetColors(const TcxButtonColors& colors) {
    colors_ = colors;
    update();
}

void TcxButton::SetLookAndFeel(TcxLookAndFeelKind kind) {
    lookAndFeel_ = kind;
    update();
}

QColor TcxButton::FaceColor() const {
    // The order of the tests is the precedence: a pressed button under the mouse shows Pressed,
    // and a default one under the mouse shows Hot.
    if (isDown()) return colors_.Pressed;
    if (hot_) return colors_.Hot;
    return isDefault() ? colors_.Default : colors_.Normal;
}

void TcxButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        // Goes through click() so that the clicked signal, and with it the modal result, works as
        // for the mouse.
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TcxButton::enterEvent(QEnterEvent* event) {
    hot_ = true;
    update();
    QPushButton::enterEvent(event);
}

void TcxButton::leaveEvent(QEvent* event) {
    hot_ = false;
    update();
    QPushButton::leaveEvent(event);
}

void TcxButton::PaintFrame(QPainter& painter, const QRect& rect) const {
    const QColor face = FaceColor();
    if (lookAndFeel_ == TcxLookAndFeelKind::lfUltraFlat ||
        lookAndFeel_ == TcxLookAndFeelKind::lfOffice11) {
        // One plain line; the default button's is darker.
        painter.setPen(face.darker(isDefault() ? 260 : 170));
        // drawRect with a one pixel pen reaches one pixel past the rectangle's size, so it is
        // shrunk to stay inside the button.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        return;
    }
    const QColor light = face.lighter(135);
    const QColor dark = face.darker(165);
    // Swapping light and dark when pressed turns the raised edge into a sunken one.
    const QColor topLeft = isDown() ? dark : light;
    const QColor bottomRight = isDown() ? light : dark;
    painter.setPen(topLeft);
    // The top and left lines stop a pixel short, which leaves the two shared corners to the bottom
    // and right lines.
    painter.drawLine(rect.topLeft(), rect.topRight() - QPoint(1, 0));
    painter.drawLine(rect.topLeft(), rect.bottomLeft() - QPoint(0, 1));
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    if (isDefault()) {
        painter.setPen(face.darker(260));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

void TcxButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect bounds = rect();
    painter.fillRect(bounds, FaceColor());
    PaintFrame(painter, bounds);

    // The picture and the caption side by side, centred as one; pressed, they sink a pixel.
    const QString caption = text();
    // TextShowMnemonic leaves the & marker out of the measured width, matching how the caption is
    // drawn below.
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, caption);
    const bool hasIcon = !icon().isNull();
    const int gap = hasIcon && !caption.isEmpty() ? 4 : 0;
    // A 16 pixel icon, a gap of 4 and a text of 50 make 70; in a button 100 wide the icon starts
    // at 15 and the text at 35.
    const int contentWidth = (hasIcon ? iconSize().width() : 0) + gap + textSize.width();
    const QPoint sink = isDown() ? QPoint(1, 1) : QPoint();
    int x = bounds.left() + (bounds.width() - contentWidth) / 2 + sink.x();
    if (hasIcon) {
        const QRect iconRect(
            QPoint(x, bounds.top() + (bounds.height() - iconSize().height()) / 2 + sink.y()),
            iconSize());
        icon().paint(&painter, iconRect, Qt::AlignCenter,
                     isEnabled() ? QIcon::Normal : QIcon::Disabled);
        x += iconSize().width() + gap;
    }
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(QRect(x, bounds.top() + sink.y(), textSize.width(), bounds.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, caption);

    if (hasFocus()) {
        QPen dotted(palette().color(QPalette::ButtonText), 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.drawRect(bounds.adjusted(3, 3, -4, -4));
    }
}

}  // namespace kord
