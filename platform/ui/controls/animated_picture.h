// An animated picture: frames shown in turn, each for its own delay, looping without end or
// stopping on the last frame. Double-clicking it does nothing.
#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace kord {

struct TAnimationFrame {
    QPixmap Picture;
    int DelayMs = 100;
};

class TRxGIFAnimator : public QWidget {
public:
    explicit TRxGIFAnimator(QWidget* parent);

    // Starts again from the first frame.
    void SetFrames(std::vector<TAnimationFrame> frames);
    void SetLoop(bool loop) { loop_ = loop; }
    void SetAnimate(bool animate);

    bool Animate() const { return timer_.isActive(); }
    int FrameIndex() const { return frameIndex_; }
    int FrameCount() const { return static_cast<int>(frames_.size()); }
    const TAnimationFrame& Frame(int index) const { return frames_.at(index); }
    // The timer that ends the current frame's delay.
    const QTimer& FrameTimer() const { return timer_; }

    // Shows the next frame, as the end of the current frame's delay does.
    void NextFrame();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void StartDelay();

    std::vector<TAnimationFrame> frames_;
    int frameIndex_ = 0;
    bool loop_ = true;
    bool animate_ = false;
    QTimer timer_;
};

}  // namespace kord
