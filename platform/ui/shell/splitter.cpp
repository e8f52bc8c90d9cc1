/*
 * Resizes one neighbouring control by fixing its width or height, and leaves it to the layout to
 * move the bar. Horizontal() picks the axis, so the sizing and drag code can work with a single
 * extent. A press decides what follows: inside the hot zone it waits for a release that toggles
 * the control, elsewhere it starts a drag. A closed control is hidden, with its size kept in
 * openWidth_. With a share set, an event filter on the parent refits the control at each resize.
 */
#include "platform/ui/shell/splitter.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace kord {

namespace {

constexpr int kHotZoneLength = 96;
// The narrowest a drag makes the control, and the least room it leaves right of the bar.
constexpr int kMinSize = 30;

}  // namespace

TcxSplitter::TcxSplitter(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setCursor(Qt::SizeHorCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void TcxSplitter::SetAlignSplitter(TcxSplitterAlign align) {
    align_ = align;
    setCursor(Horizontal() ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    setSizePolicy(Horizontal() ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                  Horizontal() ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    // Taking the same control again measures openWidth_ along the new axis and sets the state to
    // opened.
    SetControl(control_);
}

void TcxSplitter::SetControl(QWidget* control) {
    control_ = control;
    state_ = TcxSplitterState::ssOpened;
    openWidth_ = control != nullptr ? ControlExtent() : 0;
    update();
}

// In a bar 400 long the zone starts at 152 and is 96 long; in one of 96 or less it fills the bar,
// and no press there starts a drag.
QRect TcxSplitter::HotZoneRect() const {
    if (Horizontal()) {
        const int length = std::min(kHotZoneLength, width());
        return QRect((width() - length) / 2, 0, length, height());
    }
    const int length = std::min(kHotZoneLength, height());
    return QRect(0, (height() - length) / 2, width(), length);
}

int TcxSplitter::ControlExtent() const {
    return Horizontal() ? control_->height() : control_->width();
}

void TcxSplitter::SetControlExtent(int extent) {
    if (control_ == nullptr) return;
    if (Horizontal())
        control_->setFixedHeight(extent);
    else
        control_->setFixedWidth(extent);
}

// Global positions are used because the bar moves under the pointer during a drag, which would
// shift local ones. Moving up from y 500 to 470 turns -500 into -470, so the control below grows
// by 30.
int TcxSplitter::DragCoordinate(const QMouseEvent& event) const {
    // The control below the bar grows as the bar moves up.
    return Horizontal() ? -static_cast<int>(event.globalPosition().y())
                        : static_cast<int>(event.globalPosition().x());
}

int TcxSplitter::ParentExtent() const {
    if (parentWidget() == nullptr) return 0;
    return Horizontal() ? parentWidget()->height() - height() : parentWidget()->width() - width();
}

void TcxSplitter::SetControlShare(double share) {
    share_ = std::clamp(share, 0.0, 1.0);
    // The filter goes on the parent the bar has at this moment, so the bar needs its parent first;
    // without one the share is stored but no resize is followed.
    if (parentWidget() != nullptr) parentWidget()->installEventFilter(this);
    FollowShare();
}

void TcxSplitter::FollowShare() {
    const int room = ParentExtent();
    if (control_ == nullptr || share_ <= 0 || room <= 0) return;
    // A share of 0.3 in a room of 800 gives 240, within 30 to 770. In a room of 20 the bounds are
    // 20 and 30: min and max keep the lower from passing the upper, which std::clamp requires.
    const int extent = std::clamp(static_cast<int>(std::lround(share_ * room)),
                                  std::min(kMinSize, room), std::max(kMinSize, room - kMinSize));
    if (state_ == TcxSplitterState::ssOpened)
        SetControlExtent(extent);
    else
        openWidth_ = extent;
}

bool TcxSplitter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) FollowShare();
    return QWidget::eventFilter(watched, event);
}

void TcxSplitter::CloseSplitter() {
    if (control_ == nullptr || state_ == TcxSplitterState::ssClosed) return;
    openWidth_ = ControlExtent();
    state_ = TcxSplitterState::ssClosed;
    control_->hide();
    update();
}

void TcxSplitter::OpenSplitter() {
    if (control_ == nullptr || state_ == TcxSplitterState::ssOpened) return;
    state_ = TcxSplitterState::ssOpened;
    // FollowShare may have changed openWidth_ while the control was hidden, so the size is set
    // again before it shows.
    SetControlExtent(openWidth_);
    control_->show();
    update();
}

void TcxSplitter::SetHot(bool hot) {
    if (hot == hot_) return;
    hot_ = hot;
    setCursor(hot ? Qt::PointingHandCursor
                  : (Horizontal() ? Qt::SizeVerCursor : Qt::SizeHorCursor));
    update(HotZoneRect());
}

void TcxSplitter::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || control_ == nullptr) return;
    pressedOnHotZone_ = HotZoneRect().contains(event->position().toPoint());
    if (pressedOnHotZone_) return;
    dragging_ = true;
    dragStartX_ = DragCoordinate(*event);
    dragStartWidth_ = state_ == TcxSplitterState::ssOpened ? ControlExtent() : 0;
}

void TcxSplitter::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        SetHot(HotZoneRect().contains(event->position().toPoint()));
        return;
    }
    const int parentExtent = ParentExtent();
    const int wanted = dragStartWidth_ + DragCoordinate(*event) - dragStartX_;
    // From 200 wide, a drag from x 500 to 540 wants 240. A closed control starts from 0, so moving
    // 1 pixel wants 1, which is raised to 30, and the control reopens.
    const int width = std::clamp(wanted, kMinSize, std::max(kMinSize, parentExtent - kMinSize));
    if (state_ == TcxSplitterState::ssClosed) {
        state_ = TcxSplitterState::ssOpened;
        control_->show();
        update();
    }
    SetControlExtent(width);
    // The share follows the drag only if one is in use: 240 of 800 stores 0.3, while 0 stays 0 and
    // the control keeps a fixed size.
    if (share_ > 0 && parentExtent > 0) share_ = static_cast<double>(width) / parentExtent;
}

void TcxSplitter::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (dragging_) {
        dragging_ = false;
        return;
    }
    // Sliding off the zone before the release cancels the click.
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
    const QRect zone =
        Horizontal() ? HotZoneRect().adjusted(0, 1, 0, -1) : HotZoneRect().adjusted(1, 0, -1, 0);
    QLinearGradient gradient(zone.topLeft(), Horizontal() ? zone.bottomLeft() : zone.topRight());
    gradient.setColorAt(0, hot_ ? QColor(124, 166, 232) : QColor(89, 135, 214));
    gradient.setColorAt(1, hot_ ? QColor(64, 108, 196) : QColor(37, 81, 171));
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath pill;
    pill.addRoundedRect(QRectF(zone), 2, 2);
    painter.fillPath(pill, gradient);

    const qreal middleX = zone.center().x() + 0.5;
    const qreal middleY = zone.center().y() + 0.5;
    // Collapsing moves the bar towards the control: left, or down for a control below it.
    const qreal opened = state_ == TcxSplitterState::ssOpened ? 1 : -1;
    // An opened vertical bar gets -1, so the tip lies 2 left of the middle and the base 1.5 right
    // of it; closing flips the arrow.
    const qreal direction = Horizontal() ? opened : -opened;
    // Points given along the drag and across it, for either orientation.
    const auto at = [&](qreal along, qreal across) {
        return Horizontal() ? QPointF(middleX + across, middleY + along)
                            : QPointF(middleX + along, middleY + across);
    };
    QPainterPath arrow;
    arrow.moveTo(at(direction * 2, 0));
    arrow.lineTo(at(-direction * 1.5, -3.5));
    arrow.lineTo(at(-direction * 1.5, 3.5));
    arrow.closeSubpath();
    painter.fillPath(arrow, Qt::white);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    for (int i = 0; i < 5; ++i) {
        // Offsets run 12, 17, 22, 27, 32 on both sides of the arrow, within the 48 a full zone has
        // each way.
        const qreal offset = 12 + i * 5;
        painter.drawEllipse(at(0, -offset), 1, 1);
        painter.drawEllipse(at(0, offset), 1, 1);
    }
}

}  // namespace kord
