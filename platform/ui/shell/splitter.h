// A splitter bar that resizes the control on its left (or, aligned to the bottom, the control
// below it): dragging the bar changes the control's width (height); a click on its hot zone (the
// marked middle part, drawn in the task-bar style) collapses the control, and a second click
// restores it to the size it had. The control may instead keep a share of its parent's size, so
// that a control below a grid grows and shrinks with the window and leaves the grid most of a
// small one.
#pragma once

#include <QWidget>

namespace kord {

enum class TcxSplitterState : uint8_t { ssOpened, ssClosed };
enum class TcxSplitterAlign : uint8_t { salLeft, salBottom };

class TcxSplitter : public QWidget {
public:
    explicit TcxSplitter(QWidget* parent = nullptr);

    QWidget* Control() const { return control_; }
    // The control the bar resizes; its current width (height) is the size it opens to.
    void SetControl(QWidget* control);
    TcxSplitterAlign AlignSplitter() const { return align_; }
    // Where the control lies: left of the bar (a vertical bar) or below it (a horizontal bar).
    void SetAlignSplitter(TcxSplitterAlign align);

    // The control's size as a share (0 … 1) of the parent's size across the bar, less the bar's:
    // kept as the parent grows or shrinks; a drag of the bar sets it anew. 0, as a splitter
    // starts, keeps the control's size whatever the parent's.
    double ControlShare() const { return share_; }
    void SetControlShare(double share);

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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Horizontal() const { return align_ == TcxSplitterAlign::salBottom; }
    // The control's size across the bar, and a point's place along the drag.
    int ControlExtent() const;
    void SetControlExtent(int extent);
    int DragCoordinate(const QMouseEvent& event) const;
    // The parent's size across the bar, less the bar's own.
    int ParentExtent() const;
    // The control sized to its share of the parent (to open to it, when it is closed).
    void FollowShare();
    void SetHot(bool hot);

    QWidget* control_ = nullptr;
    TcxSplitterAlign align_ = TcxSplitterAlign::salLeft;
    int openWidth_ = 0;
    double share_ = 0;
    TcxSplitterState state_ = TcxSplitterState::ssOpened;
    bool hot_ = false;
    bool pressedOnHotZone_ = false;
    bool dragging_ = false;
    int dragStartX_ = 0;
    int dragStartWidth_ = 0;
};

}  // namespace kord
