// One subject page set up as the viewer sets it up, without a window: the data module with the
// territory, school-type and subject tables loaded from the embedded resources and the result
// tables filtered by territory, the subject's grid declared as the page declares it, and a
// territory focused as the tree's focus handler does it (the territory caption, TerLevel, the
// first band's caption, the view re-attached to the per-district or per-school table and its
// filter run again).
#pragma once

#include <optional>
#include <string>

#include "app/subject_view/grid_styles.h"
#include "data/data_module.h"
#include "platform/ui/grid/view/banded_table_view.h"
#include "platform/ui/grid/widget/grid.h"

namespace kord {

// The page of a subject code in any letter case ("mat" → 2), or none.
std::optional<int> SubjectPageIndex(const std::string& code);

class TSubjectPageSession {
public:
    explicit TSubjectPageSession(int pageIndex);
    TSubjectPageSession(const TSubjectPageSession&) = delete;
    TSubjectPageSession& operator=(const TSubjectPageSession&) = delete;

    // False, with nothing changed, when the territory table has no row with this ID.
    bool FocusTerritory(const std::string& id);
    // Lays the grid out `width` pixels wide, as a window of that width shows it.
    void LayOut(int width, int height = 700);

    TcxGrid& Grid() { return grid_; }
    TcxGridDBBandedTableView& View() { return *view_; }
    TDataM& Module() { return module_; }
    int PageIndex() const { return pageIndex_; }
    // The page caption and the caption the panel shows for the focused territory (UTF-8).
    std::string PageCaption() const;
    const std::string& TerritoryCaption() const { return territoryCaption_; }

private:
    void SwitchDataSource();

    int pageIndex_;
    TDataM module_;
    TcxStyleRepository repository_;
    TGridStyles styles_;
    TcxGrid grid_;
    TcxGridDBBandedTableView* view_;
    std::string territoryCaption_;
};

}  // namespace kord
