// The grid popup menu: attached to a grid, it gives the grid its built-in context menus (the
// header menu of sorting, grouping, alignment, columns and best fit; the footer menu of
// summaries), and the menu of a data row when its owner fills one. A grid without one offers no
// context menu. Declare it after the grid it serves, so that it detaches before the grid goes.
#pragma once

#include <functional>
#include <string>

class QMenu;

namespace kord {

class TcxGrid;
class TcxGridTableView;
struct TcxGridRecord;

class TcxGridPopupMenu {
public:
    explicit TcxGridPopupMenu(std::string name = {}) : name_(std::move(name)) {}
    ~TcxGridPopupMenu();
    TcxGridPopupMenu(const TcxGridPopupMenu&) = delete;
    TcxGridPopupMenu& operator=(const TcxGridPopupMenu&) = delete;

    const std::string& Name() const { return name_; }
    TcxGrid* Grid() const { return grid_; }
    void SetGrid(TcxGrid* grid);

    // Fills the menu of a data row (a right click on it, or the menu key on the focused row),
    // which the grid has focused first; a menu left empty is not shown.
    std::function<void(QMenu& menu, TcxGridTableView& view, const TcxGridRecord& record)>
        OnRecordMenu;

private:
    std::string name_;
    TcxGrid* grid_ = nullptr;
};

}  // namespace kord
