// A splitter bar that resizes the control on its left: dragging the bar changes the control's
// width; a click on its hot zone (the marked middle part, drawn in the task-bar style) collapses
// the control, and a second click restores it to the width it had.
#pragma once

#include <QWidget>

namespace kord {

enum class TcxSplitterState : uint8_t { ssOpened, ssClosed };

class TcxSplitter : public QWidget {
public:
    explicit TcxSplitter(QWidget* parent = nullptr);

    QWidget* Control() const { return control_; }
    // The control the bar resizes; its current width is the width it opens to.
    void SetControl(QWidget* control);

    TcxSplitterState State() const { return state_; }
    void CloseSplitter();
    void OpenSplitter();

    // The hot zone in the bar's coordinates.
    QRect HotZoneRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetControlWidth(int width);
    void SetHot(bool hot);

    QWidget* control_ = nullptr;
    int openWidth_ = 0;
    TcxSplitterState state_ = TcxSplitterState::ssOpened;
    bool hot_ = false;
    bool pressedOnHotZone_ = false;
    bool dragging_ = false;
    int dragStartX_ = 0;
    int dragStartWidth_ = 0;
};

}  // namespace kord
