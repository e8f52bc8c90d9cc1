// The grid popup menu: attached to a grid, it gives the grid its built-in context menus (the
// header menu of sorting, grouping, alignment, columns and best fit; the footer menu of
// summaries). A grid without one offers no context menu. Declare it after the grid it serves,
// so that it detaches before the grid goes.
#pragma once

#include <string>

namespace kord {

class TcxGrid;

class TcxGridPopupMenu {
public:
    explicit TcxGridPopupMenu(std::string name = {}) : name_(std::move(name)) {}
    ~TcxGridPopupMenu();
    TcxGridPopupMenu(const TcxGridPopupMenu&) = delete;
    TcxGridPopupMenu& operator=(const TcxGridPopupMenu&) = delete;

    const std::string& Name() const { return name_; }
    TcxGrid* Grid() const { return grid_; }
    void SetGrid(TcxGrid* grid);

private:
    std::string name_;
    TcxGrid* grid_ = nullptr;
};

}  // namespace kord
