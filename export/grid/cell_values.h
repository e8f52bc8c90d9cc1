// The values the export writes for data and summary cells: which editors let a value go out as
// itself (a number stays a number), and how such a value is converted on its way.
#pragma once

#include "platform/core/variant.h"
#include "platform/ui/grid/model/edit_properties.h"
#include "platform/ui/grid/view/grid_column.h"

namespace kord {

// Editors whose values are written natively when the export asks for native values: the number
// editors (spin and currency); texts, lookups and everything else go out as their display text.
bool IsNativeValueEditor(const TcxCustomEditProperties& properties);

// The value as the sheet should hold it when native values are written. A currency editor gives
// currency (the only editor of a money field that keeps money); other currency values give
// doubles unless their field is flagged as money (the percentages arrive as four-decimal currency
// and leave as 23.7257); every other value is unchanged. A value that cannot be converted is
// left as it was.
Variant NativeCellValue(const Variant& value, const TcxGridColumn& column,
                        const TcxCustomEditProperties& properties);

}  // namespace kord
