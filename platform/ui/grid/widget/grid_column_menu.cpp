/*
 * Builds a menu of column submenus for the keyboard and, once that menu has closed, opens the
 * filter list picked in it. A picked filter item only records the column's index, and
 * OpenChosenFilterList acts on it later, so the TcxGridColumnMenu object has to outlive the menu's
 * exec.
 */
#include "platform/ui/grid/widget/grid_column_menu.h"

#include <QMenu>
#include <QPoint>
#include <algorithm>

#include "platform/core/texts/grid_strings.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/dialogs/filter_popup.h"
#include "platform/ui/grid/view/view_info.h"
#include "platform/ui/grid/widget/grid.h"
#include "platform/ui/grid/widget/grid_menus.h"

namespace kord {

void TcxGridColumnMenu::Fill(QMenu& menu) {
    for (const TcxGridColumnHeaderViewInfo& header : view_.ViewInfo().ColumnHeaders()) {
        auto* column = const_cast<TcxGridColumn*>(header.Column);
        QMenu* columnMenu = menu.addMenu(ToQString(column->Caption()));
        FillHeaderMenu(*columnMenu, view_, column);
        if (!column->Options().Filtering) continue;
        columnMenu->addSeparator();
        const int index = column->Index();
        QObject::connect(columnMenu->addAction(UiText(scxGridColumnMenuFilter)),
                         &QAction::triggered, columnMenu,
                         [this, index] { chosenFilterColumn_ = index; });
    }
}

void TcxGridColumnMenu::OpenChosenFilterList() {
    if (chosenFilterColumn_ < 0) return;
    TcxGridColumn& column = view_.Columns(chosenFilterColumn_);
    // Cleared before the list opens, so a second call finds nothing to do.
    chosenFilterColumn_ = -1;
    const TcxGridColumnHeaderViewInfo* header = view_.ViewInfo().ColumnHeaderOf(column);
    if (header == nullptr) return;
    // Under the header, or under the grid's left edge when the header has scrolled away.
    const TRect bounds = header->Bounds;
    // Left -40 gives 0, and Left 350 in a grid 300 wide gives 299; the inner max keeps clamp's
    // upper bound from dropping below 0 at zero width.
    const int x = std::clamp(bounds.Left, 0, std::max(0, grid_.width() - 1));
    ShowFilterPopup(grid_, view_, column, grid_.mapToGlobal(QPoint(x, bounds.Bottom)));
}

void ShowColumnMenu(TcxGrid& grid, TcxGridTableView& view, const QPoint& globalAt) {
    TcxGridColumnMenu columns(grid, view);
    QMenu menu(&grid);
    columns.Fill(menu);
    if (menu.isEmpty()) return;
    menu.exec(globalAt);
    columns.OpenChosenFilterList();
}

}  // namespace kord
