// Painting of a table view from its layout, in the grid's look.
#pragma once

#include "platform/ui/grid/widget/grid_drag.h"

class QPainter;

namespace kord {

class TcxGridColumn;
class TcxGridTableView;
class TcxGridTableViewInfo;
struct TcxLookAndFeel;

// What the pointer is over, for the parts that answer it.
struct TcxGridHotState {
    const TcxGridColumn* hotColumn = nullptr;      // its header shows the filter button
    const TcxGridColumn* pressedColumn = nullptr;  // its header is drawn pressed
    TcxGridDragState drag;  // a column on the move: its image at the pointer, the drop mark
};

void PaintGridView(QPainter& painter, const TcxGridTableView& view,
                   const TcxGridTableViewInfo& info, const TcxLookAndFeel& lookAndFeel,
                   const TcxGridHotState& hot);

}  // namespace kord
