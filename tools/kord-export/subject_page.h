// One subject page as the viewer shows it, without a window on screen: the data module and the
// main window created as the viewer creates them (every table loaded, the result tables filtered
// by territory), the subject's page activated, a territory focused through the tree as a click
// on its node does (the panel caption, TerLevel, the first band's caption, the views re-attached
// and filtered again), and the page's grid laid out at a given width.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/shell/main_form.h"
#include "data/data_module.h"

namespace kord {

// The page of a subject code in any letter case ("mat" → 2), or none.
std::optional<int> SubjectPageIndex(const std::string& code);

class TSubjectPageSession {
public:
    // Over the program's own tables, or over `tables`, which must load (CheckTables): the window
    // would otherwise wait for someone to answer its load failure.
    explicit TSubjectPageSession(int pageIndex);
    TSubjectPageSession(int pageIndex, std::shared_ptr<const TTableSource> tables);
    TSubjectPageSession(const TSubjectPageSession&) = delete;
    TSubjectPageSession& operator=(const TSubjectPageSession&) = delete;

    // Activates another subject's page of the same window. Focusing a territory afterwards
    // leaves it as on a fresh session: every focus change re-attaches all eleven views.
    void SetPage(int pageIndex);

    // False, with nothing changed, when the tree has no territory with this ID.
    bool FocusTerritory(const std::string& id) { return form_.FocusTerritory(id); }
    // Lays the page's grid out `width` pixels wide, as a window of that width shows it.
    void LayOut(int width, int height = 700);

    TcxGrid& Grid() { return form_.Grid(pageIndex_); }
    TcxGridDBBandedTableView& View() { return form_.View(pageIndex_); }
    TDataM& Module() { return module_; }
    int PageIndex() const { return pageIndex_; }
    // The page caption and the caption the panel shows for the focused territory (UTF-8).
    std::string PageCaption() const;
    std::string TerritoryCaption() const { return form_.gb.Caption().toStdString(); }

private:
    int pageIndex_;
    TDataM module_;
    TMainForm form_;
};

}  // namespace kord
