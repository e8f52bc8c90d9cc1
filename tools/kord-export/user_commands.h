// The grid changes of kord-export, made as a user makes them: header clicks for sorting, the
// header menu for grouping and for switching footers on, the footer menus for summaries.
#pragma once

#include "platform/ui/grid/view/table_view.h"
#include "tools/kord-export/export_options.h"

namespace kord {

// ExportUsageError naming the field when no visible column shows it, when the column cannot be
// sorted or grouped, or when the menu offers no such summary for it.
void ApplyGridAction(TcxGridTableView& view, const TGridAction& action, bool firstSort);

}  // namespace kord
