// The keyboard's way to the menus and filter lists of the columns. The grid selects whole rows,
// so no column has the focus: this menu lists the columns shown, by caption, each with its
// header menu and, for a column that filters, "Filter..." for its filter list.
#pragma once

class QMenu;
class QPoint;

namespace kord {

class TcxGrid;
class TcxGridTableView;

// Fills `menu` with a submenu per shown column; a chosen filter list opens once the menu has
// closed (OpenChosenFilterList).
class TcxGridColumnMenu {
public:
    TcxGridColumnMenu(TcxGrid& grid, TcxGridTableView& view) : grid_(grid), view_(view) {}
    void Fill(QMenu& menu);
    // Opens the filter list chosen in the menu, if any, below its column's header.
    void OpenChosenFilterList();

private:
    TcxGrid& grid_;
    TcxGridTableView& view_;
    int chosenFilterColumn_ = -1;
};

// Shows the column menu at `globalAt` and runs what is chosen.
void ShowColumnMenu(TcxGrid& grid, TcxGridTableView& view, const QPoint& globalAt);

}  // namespace kord
