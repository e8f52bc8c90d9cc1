// The gallery's window: the territory tree on the left and, on the right, subject pages whose
// grids follow the focused territory as the viewer's do. Named states set up what a picture
// should show.
#pragma once

#include <QGroupBox>
#include <QSplitter>
#include <QTabWidget>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "app/subject_view/grid_styles.h"
#include "app/subject_view/subject_view.h"
#include "gallery_tables.h"
#include "platform/ui/grid/widget/grid.h"
#include "platform/ui/tree_list/tree_list.h"

namespace kord::gallery {

class GalleryWindow : public QWidget {
public:
    GalleryWindow();

    static const std::vector<std::string>& StateNames();
    // Sets up a state by name; false for an unknown name.
    bool ApplyState(const std::string& name);
    // A picture of what the state shows: the window, or the popup or dialog it opens.
    QPixmap Picture();

private:
    void FocusTerritory(const char* utf8Name);
    void TerritoryFocused(TcxTreeListNode* node);
    void SwitchDataSources();
    TcxGridDBBandedTableView& View(int page) const { return *views_.at(static_cast<size_t>(page)); }

    SampleTables tables_;
    TcxStyleRepository repository_;
    TGridStyles styles_;
    int level_ = 0;
    std::string focusedId_;
    QSplitter splitter_;
    TcxDBTreeList tree_;
    QGroupBox box_;
    QTabWidget pages_;
    std::array<TcxGrid, 2> grids_;
    std::array<TcxGridDBBandedTableView*, 2> views_{};
    QWidget* pictured_ = nullptr;  // a popup or dialog of the state, owned by this window
    std::unique_ptr<QWidget> popup_;
};

}  // namespace kord::gallery
