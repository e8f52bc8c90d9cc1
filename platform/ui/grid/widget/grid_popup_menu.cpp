/*
 * Keeps the two-way link between a menu and its grid in step when either end changes.
 */
#include "platform/ui/grid/widget/grid_popup_menu.h"

#include "platform/ui/grid/widget/grid.h"

namespace kord {

TcxGridPopupMenu::~TcxGridPopupMenu() {
    SetGrid(nullptr);
}

void TcxGridPopupMenu::SetGrid(TcxGrid* grid) {
    if (grid == grid_) return;
    // The old grid is cleared only while it still names this menu, so another menu attached since
    // stays.
    if (grid_ != nullptr && grid_->PopupMenu() == this) grid_->SetPopupMenu(nullptr);
    grid_ = grid;
    if (grid_ != nullptr) grid_->SetPopupMenu(this);
}

}  // namespace kord
