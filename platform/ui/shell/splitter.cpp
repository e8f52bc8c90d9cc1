/*
 * Lets the user resize, collapse and restore a neighbouring control with the mouse. A left press
 * is either a click on the hot zone or the start of a drag; the move and release handlers act on
 * the flag it set. Closing hides the control and keeps its width in openWidth_, and opening puts
 * that width back.
 */
#include "platform/ui/shell/splitter.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace kord {

namespace {

constexpr int kHotZoneLength = 96;
// The narrowest a drag makes the control, and the least room it leaves right of the bar.
constexpr int kMinSize = 30;

}  // namespace

TcxSplitter::TcxSplitter(QWidget* parent) : QWidget(parent) {
    // Hover moves must arrive without a button held, or the hot zone would not light up.
    setMouseTracking(true);
    setCursor(Qt::SizeHorCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void TcxSplitter::SetControl(QWidget* control) {
    control_ = control;
    state_ = TcxSplitterState::ssOpened;
    openWidth_ = control != nullptr ? control->width() : 0;
    update();
}

// The zone is centred and shrinks with the bar: a bar 300 px high has it at 102 to 197, and one 60
// px high is all hot zone.
QRect TcxSplitter::HotZoneRect() const {
    const int length = std::min(kHotZoneLength, height());
    return QRect(0, (height() - length) / 2, width(), length);
}

void TcxSplitter::SetControlWidth(int width) {
    // A fixed width sets both minimum and maximum, so a layout cannot stretch the control away
    // from the chosen size.
    if (control_ != nullptr) control_->setFixedWidth(width);
}

void TcxSplitter::CloseSplitter() {
    if (control_ == nullptr || state_ == TcxSplitterState::ssClosed) return;
    // The width is read on each close, so a width set by dragging is the one restored later.
    openWidth_ = control_->width();
    state_ = TcxSplitterState::ssClosed;
    control_->hide();
    update();
}

void TcxSplitter::OpenSplitter() {
    if (control_ == nullptr || state_ == TcxSplitterState::ssOpened) return;
    state_ = TcxSplitterState::ssOpened;
    SetControlWidth(openWidth_);
    control_->show();
    update();
}

void TcxSplitter::SetHot(bool hot) {
    // Called on every hover move; the early return avoids needless cursor changes and repaints.
    if (hot == hot_) return;
    hot_ = hot;
    setCursor(hot ? Qt::PointingHandCursor : Qt::SizeHorCursor);
    update(HotZoneRect());
}

void TcxSplitter::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || control_ == nullptr) return;
    pressedOnHotZone_ = HotZoneRect().contains(event->position().toPoint());
    if (pressedOnHotZone_) return;
    dragging_ = true;
    // Global coordinates are used because the bar itself moves during the drag, which would shift
    // its local ones.
    dragStartX_ = static_cast<int>(event->globalPosition().x());
    // A closed control counts as 0 wide, so dragging the bar opens it from nothing.
    dragStartWidth_ = state_ == TcxSplitterState::ssOpened ? control_->width() : 0;
}

void TcxSplitter::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        SetHot(HotZoneRect().contains(event->position().toPoint()));
        return;
    }
    const int room = parentWidget() != nullptr ? parentWidget()->width() - width() - kMinSize : 0;
    const int wanted =
        dragStartWidth_ + static_cast<int>(event->globalPosition().x()) - dragStartX_;
    // In a parent 500 px wide with a bar 8 px wide, room is 462: a wanted width of 500 becomes
    // 462, and 10 becomes 30. The inner max keeps the upper bound from falling below the lower
    // one, which std::clamp does not allow.
    const int width = std::clamp(wanted, kMinSize, std::max(kMinSize, room));
    if (state_ == TcxSplitterState::ssClosed) {
        state_ = TcxSplitterState::ssOpened;
        control_->show();
        update();
    }
    SetControlWidth(width);
}

void TcxSplitter::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (dragging_) {
        dragging_ = false;
        return;
    }
    // Only a press and a release that both fall in the hot zone count as a click; the end of a
    // drag has returned above and never toggles.
    if (pressedOnHotZone_ && HotZoneRect().contains(event->position().toPoint())) {
        state_ == TcxSplitterState::ssOpened ? CloseSplitter() : OpenSplitter();
    }
    pressedOnHotZone_ = false;
}

void TcxSplitter::leaveEvent(QEvent*) {
    SetHot(false);
}

void TcxSplitter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));

    // The task-bar style: a blue bar with a white arrow pointing the way the click moves the
    // bar, between two rows of grip dots.
    const QRect zone = HotZoneRect().adjusted(1, 0, -1, 0);
    QLinearGradient gradient(zone.topLeft(), zone.topRight());
    gradient.setColorAt(0, hot_ ? QColor(124, 166, 232) : QColor(89, 135, 214));
    gradient.setColorAt(1, hot_ ? QColor(64, 108, 196) : QColor(37, 81, 171));
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath pill;
    pill.addRoundedRect(QRectF(zone), 2, 2);
    painter.fillPath(pill, gradient);

    const qreal middleX = zone.center().x() + 0.5;
    const qreal middleY = zone.center().y() + 0.5;
    // The arrow's tip lies 2 px to the side of the middle that direction gives: left (-1) while
    // open, right (1) while closed.
    const qreal direction = state_ == TcxSplitterState::ssOpened ? -1 : 1;
    QPainterPath arrow;
    arrow.moveTo(middleX + direction * 2, middleY);
    arrow.lineTo(middleX - direction * 1.5, middleY - 3.5);
    arrow.lineTo(middleX - direction * 1.5, middleY + 3.5);
    arrow.closeSubpath();
    painter.fillPath(arrow, Qt::white);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    for (int i = 0; i < 5; ++i) {
        // The dots sit 12, 17, 22, 27 and 32 px above and below the middle, inside the 48 px half
        // of a full-length zone.
        const qreal offset = 12 + i * 5;
        painter.drawEllipse(QPointF(middleX, middleY - offset), 1, 1);
        painter.drawEllipse(QPointF(middleX, middleY + offset), 1, 1);
    }
}

}  // namespace kord
