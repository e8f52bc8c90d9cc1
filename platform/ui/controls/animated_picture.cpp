/*
 * Plays a list of frames with one timer that is restarted for each frame's own delay. NextFrame
 * moves the index and StartDelay decides whether the timer runs at all.
 */
#include "platform/ui/controls/animated_picture.h"

#include <QMouseEvent>
#include <QPainter>

namespace kord {

TRxGIFAnimator::TRxGIFAnimator(QWidget* parent) : QWidget(parent) {
    // Single shot because delays differ by frame; StartDelay arms it again.
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { NextFrame(); });
}

void TRxGIFAnimator::SetFrames(std::vector<TAnimationFrame> frames) {
    frames_ = std::move(frames);
    frameIndex_ = 0;
    StartDelay();
    update();
}

void TRxGIFAnimator::SetAnimate(bool animate) {
    animate_ = animate;
    StartDelay();
}

void TRxGIFAnimator::NextFrame() {
    if (frames_.empty()) return;
    const bool last = frameIndex_ + 1 == FrameCount();
    // With three frames, index 2 is the last: looping goes on to 0, otherwise the timer stops and
    // the picture stays on frame 2.
    if (last && !loop_) {
        timer_.stop();
        return;
    }
    frameIndex_ = last ? 0 : frameIndex_ + 1;
    StartDelay();
    update();
}

void TRxGIFAnimator::StartDelay() {
    // A single frame has nothing to change to.
    if (animate_ && frames_.size() > 1)
        timer_.start(frames_[frameIndex_].DelayMs);
    else
        timer_.stop();
}

void TRxGIFAnimator::paintEvent(QPaintEvent*) {
    if (frames_.empty()) return;
    QPainter painter(this);
    painter.drawPixmap(rect(), frames_[frameIndex_].Picture);
}

void TRxGIFAnimator::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

}  // namespace kord
