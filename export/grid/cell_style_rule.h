// How the look of a grid part becomes a cell style of the export: colours and font of the view
// parameters, the drawn border sides and the horizontal alignment. Every laid-out cell, the base
// style and the expand buttons of group rows are built by these rules.
#pragma once

#include "export/core/cell_style.h"
#include "platform/core/enum_set.h"
#include "platform/db/field.h"
#include "platform/ui/common/styles.h"
#include "platform/ui/grid/view/table_view.h"

namespace kord {

using TcxCellSides = EnumSet<CellSide>;

inline constexpr TcxCellSides kAllCellSides{CellSide::Left, CellSide::Top, CellSide::Right,
                                            CellSide::Bottom};

// The two enumerations order their members differently (left, right, centre against left,
// centre, right), so the mapping is spelled out rather than cast.
CellAlign CellAlignOf(TAlignment alignment);

// The sides a view's grid lines draw around a cell.
TcxCellSides GridLineSides(TcxGridLines lines);

// A copy of the default style with the colours and font of `params`, the alignment, and the
// sides of `sides` drawn one pixel wide in `borderColor`; a border colour of clDefault draws no
// side at all.
CellStyle BuildCellStyle(const TcxViewParams& params, TColor borderColor, TcxCellSides sides,
                         TAlignment alignment);

// The cell of a group row's expand button: the default style with the sides of `sides` drawn in
// `borderColor` and the button face as its fill.
CellStyle BuildExpandButtonStyle(TColor borderColor, TcxCellSides sides);

}  // namespace kord
