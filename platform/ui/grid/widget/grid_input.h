// What the grid does with the mouse and the keys: header clicks sort, header edges size columns,
// filter buttons open filter lists, group rows expand and collapse, keys move the focus and feed
// the incremental search, and the context menus of headers and footers open.
#pragma once

#include <QPoint>
#include <optional>

#include "platform/ui/grid/widget/grid_painter.h"

class QContextMenuEvent;
class QHelpEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace kord {

class TcxGrid;
class TcxGridColumn;
class TcxGridTableView;

class TcxGridInput {
public:
    explicit TcxGridInput(TcxGrid& grid) : grid_(grid) {}

    void MousePress(QMouseEvent& event);
    void MouseMove(QMouseEvent& event);
    void MouseRelease(QMouseEvent& event);
    void MouseDoubleClick(QMouseEvent& event);
    void Wheel(QWheelEvent& event);
    bool KeyPress(QKeyEvent& event);  // false when the key is not the grid's
    void ContextMenu(QContextMenuEvent& event);
    void Leave();
    bool ToolTip(QHelpEvent& event);  // true when a hint was shown

    // A column dragged in from outside the grid (the field chooser), the pointer in grid
    // coordinates; DropOutsideDrag releases it, false when the drop is refused.
    void DragFromOutside(TcxGridColumn& column, QPoint at);
    bool DropOutsideDrag();
    void CancelDrag();

    const TcxGridHotState& HotState() const { return hot_; }

private:
    TcxGridTableView* View() const;
    // The owner's menu of a data row, at a point or (none) under the row.
    void RecordMenu(TcxGridTableView& view, int index, std::optional<QPoint> globalAt);
    void ResizeColumnTo(int x);
    void MoveDrag(QPoint at);
    bool EndDrag(bool drop);

    TcxGrid& grid_;
    TcxGridHotState hot_;
    TcxGridColumn* sizing_ = nullptr;
    int sizingStartX_ = 0;
    int sizingStartWidth_ = 0;
    int sizingStartDesignWidth_ = 0;
    // Where a header or grouping button was pressed: moving far enough from it starts a drag.
    QPoint pressPoint_;
    TcxGridDragSource pressSource_ = TcxGridDragSource::Header;
};

}  // namespace kord
