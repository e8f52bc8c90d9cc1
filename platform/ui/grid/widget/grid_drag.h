// Dragging columns about the grid: a column header into the group-by box groups by it at the
// drop position, a grouping button moves within the box to reorder the levels or leaves it to
// stop grouping, and a removed column from the field chooser comes back where it is dropped on
// the header row. While a drag is on, the drop target says what a release would do and where
// the painter shows it.
#pragma once

#include <cstdint>

#include "platform/ui/common/geometry.h"

namespace kord {

class TcxGridColumn;
class TcxGridTableView;

enum class TcxGridDragSource : uint8_t { Header, GroupByBox, FieldChooser };

enum class TcxGridDropKind : uint8_t {
    None,        // a release does nothing: the drop is refused
    Group,       // group by the column at GroupIndex (a grouped column moves there)
    Ungroup,     // stop grouping by the column
    ShowColumn,  // show the column in front of Before (none: at the end of its band)
};

struct TcxGridDropTarget {
    TcxGridDropKind Kind = TcxGridDropKind::None;
    int GroupIndex = -1;
    const TcxGridColumn* Before = nullptr;
    // Where the insertion mark goes: a thin upright strip; empty when there is none to show.
    TRect Marker;
};

struct TcxGridDragState {
    const TcxGridColumn* Column = nullptr;  // none while nothing is dragged
    TcxGridDragSource Source = TcxGridDragSource::Header;
    int X = 0, Y = 0;  // the pointer, in grid coordinates
    TcxGridDropTarget Target;
    bool Active() const { return Column != nullptr; }
};

// What releasing `dragged` from `source` at (x, y) would do.
TcxGridDropTarget FindDropTarget(const TcxGridTableView& view, const TcxGridColumn& dragged,
                                 TcxGridDragSource source, int x, int y);
// Does it; false when the target refuses the drop.
bool ApplyDrop(TcxGridTableView& view, TcxGridColumn& dragged, const TcxGridDropTarget& target);

}  // namespace kord
