// The grid control: levels that show views, and the widget that paints the active level's view
// from its layout and turns mouse and keys into the view's commands. Views belong to the grid;
// the grid's repainting can be locked while a caller (the export) walks and expands the records.
#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/common/look_and_feel.h"
#include "platform/ui/common/styles.h"
#include "platform/ui/grid/view/table_view.h"
#include "platform/ui/grid/widget/grid_drag.h"

class QScrollBar;

namespace kord {

class TcxGrid;
class TcxGridInput;
class TcxGridPopupMenu;

class TcxGridLevel {
public:
    explicit TcxGridLevel(TcxGrid& grid) : grid_(grid) {}
    TcxGridLevel(const TcxGridLevel&) = delete;
    TcxGridLevel& operator=(const TcxGridLevel&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    TcxCustomGridView* GridView() const { return view_; }
    void SetGridView(TcxCustomGridView* view);

private:
    TcxGrid& grid_;
    std::string name_;
    TcxCustomGridView* view_ = nullptr;
};

class TcxGrid : public QWidget {
public:
    explicit TcxGrid(QWidget* parent = nullptr);
    ~TcxGrid() override;

    // A view owned by the grid, shown once a level refers to it.
    template <typename View>
    View& CreateView() {
        auto view = std::make_unique<View>(*this);
        View& created = *view;
        views_.push_back(std::move(view));
        return created;
    }
    TcxGridLevel& AddLevel();
    int LevelCount() const { return static_cast<int>(levels_.size()); }
    TcxGridLevel& Levels(int index) const { return *levels_.at(static_cast<size_t>(index)); }
    TcxGridLevel* ActiveLevel() const { return levels_.empty() ? nullptr : levels_.front().get(); }
    // The view of the active level; with one level per grid it is also the focused view.
    TcxCustomGridView* ActiveView() const;
    TcxCustomGridView* FocusedView() const { return ActiveView(); }

    TcxLookAndFeel& LookAndFeel() { return lookAndFeel_; }
    const TcxLookAndFeel& LookAndFeel() const { return lookAndFeel_; }
    void SetLookAndFeel(TcxLookAndFeel lookAndFeel);
    // The font of parts whose styles set none.
    const TFont& GridFont() const { return font_; }
    void SetGridFont(TFont font);

    // The popup menu attached to the grid (TcxGridPopupMenu::SetGrid); without one the grid offers
    // no context menu.
    TcxGridPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TcxGridPopupMenu* menu) { popupMenu_ = menu; }

    // A line that a sheet exported from the grid carries in a row of its own below the grid
    // (Windows-1251): what the data are, when they must not be taken for what they look like.
    // None by default.
    const std::string& ExportNote() const { return exportNote_; }
    void SetExportNote(std::string note) { exportNote_ = std::move(note); }

    // While locked the grid does not repaint; unlocking repaints once.
    void BeginUpdate();
    void EndUpdate();
    bool UpdateLocked() const { return updateCount_ > 0; }

    // The size the active view lays itself out in: the grid less the scroll bars it needs.
    int ScrollBarExtent() const;
    // Called by views when they must be laid out and painted again.
    void ViewChanged(const TcxCustomGridView& view);
    // Brings the scroll bars in line with the active view's layout.
    void SyncScrollBars();

    // A column dragged in from outside (the field chooser): the pointer at `at`, in grid
    // coordinates, shows where it would drop; DropDraggedColumn drops it there (false: refused).
    void DragColumnOver(TcxGridColumn& column, QPoint at);
    bool DropDraggedColumn();
    void CancelColumnDrag();
    // The column drag under way, if any: what a release would do and where it shows that.
    const TcxGridDragState& ColumnDrag() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    TcxGridTableView* ActiveTableView() const;

    std::vector<std::unique_ptr<TcxCustomGridView>> views_;
    std::vector<std::unique_ptr<TcxGridLevel>> levels_;
    TcxLookAndFeel lookAndFeel_;
    TFont font_;
    int updateCount_ = 0;
    QScrollBar* verticalBar_;  // children of the widget
    QScrollBar* horizontalBar_;
    std::unique_ptr<TcxGridInput> input_;
    TcxGridPopupMenu* popupMenu_ = nullptr;
    std::string exportNote_;
    bool syncingBars_ = false;
};

}  // namespace kord
