/*
 * Hands Qt accessible interfaces for the grid and the tree list through one registered factory,
 * and turns each component's focused row or node into a child number for a focus event.
 */
#include "platform/ui/accessible/accessible_factory.h"

#include <QAccessible>

#include "platform/ui/accessible/grid_accessible.h"
#include "platform/ui/accessible/tree_list_accessible.h"
#include "platform/ui/grid/view/view_info.h"
#include "platform/ui/grid/widget/grid.h"
#include "platform/ui/tree_list/tree_list.h"

namespace kord {
namespace {

// Our components carry no meta-object of their own, so Qt asks with the name of the nearest
// Qt class; the object itself tells them apart.
QAccessibleInterface* CreateInterface(const QString& className, QObject* object) {
    if (className != QLatin1String("QWidget")) return nullptr;
    // Qt's accessibility cache takes ownership of the returned interface; null leaves the object
    // to Qt's other factories.
    if (auto* grid = dynamic_cast<TcxGrid*>(object)) return new TcxGridAccessible(*grid);
    if (auto* tree = dynamic_cast<TcxDBTreeList*>(object)) return new TcxTreeListAccessible(*tree);
    return nullptr;
}

void NotifyFocus(QWidget& widget, int child) {
    if (!QAccessible::isActive() || !widget.hasFocus() || child < 0) return;
    QAccessibleEvent event(&widget, QAccessible::Focus);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

void InstallAccessibleInterfaces() {
    QAccessible::installFactory(CreateInterface);
}

void NotifyAccessibleFocus(TcxGrid& grid) {
    const auto* view = dynamic_cast<const TcxGridTableView*>(grid.ActiveView());
    // The cast also gives null when there is no active view.
    if (view == nullptr || view->FocusedRecord().Index < 0) return;
    const int columns = static_cast<int>(view->ViewInfo().ColumnHeaders().size());
    // Children count row by row with the headers as row 0: with 5 columns, record 2 starts at (2 +
    // 1) * 5 = 15.
    NotifyFocus(grid, (view->FocusedRecord().Index + 1) * columns);
}

void NotifyAccessibleFocus(TcxDBTreeList& tree) {
    if (tree.FocusedNode() == nullptr) return;
    NotifyFocus(tree, tree.Nodes().VisibleIndexOf(*tree.FocusedNode()));
}

}  // namespace kord
