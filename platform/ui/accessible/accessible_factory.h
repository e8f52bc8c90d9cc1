// What screen readers learn of our painted components through Qt's accessibility interface:
// the grid as a table (its column headers, its rows' cells with their shown texts, the focused
// row selected) and the tree list as a tree of its shown nodes. Qt's own widgets (the page
// tabs, the toolbar, the dialogs' labels and buttons) describe themselves.
#pragma once

namespace kord {

class TcxDBTreeList;
class TcxGrid;

// Registers the interfaces with Qt; called once at start, before any window is shown.
void InstallAccessibleInterfaces();

// Tell an assistive technology listening that the focus moved inside the component: to the
// focused row's first cell, or to the focused node.
void NotifyAccessibleFocus(TcxGrid& grid);
void NotifyAccessibleFocus(TcxDBTreeList& tree);

}  // namespace kord
