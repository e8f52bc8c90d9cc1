// Painting of a table view from its layout, in the grid's look.
#pragma once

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
};

void PaintGridView(QPainter& painter, const TcxGridTableView& view,
                   const TcxGridTableViewInfo& info, const TcxLookAndFeel& lookAndFeel,
                   const TcxGridHotState& hot);

}  // namespace kord
