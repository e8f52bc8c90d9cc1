// The main window MainForm: the toolbar with its three commands, the territory tree on the left,
// the splitter that resizes or collapses it, and the group box with the eleven subject pages.
// Creating the window creates its components and runs FormCreate, which loads the tables into the
// data module; nothing is shown until the caller shows it, so the window also serves offscreen
// (pictures, tests, the command-line export).
#pragma once

#include <QMainWindow>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/grid_print/grid_print.h"
#include "app/subject_view/grid_styles.h"
#include "data/subjects.h"
#include "data/table_source.h"
#include "platform/core/resources.h"
#include "platform/ui/controls/group_box.h"
#include "platform/ui/grid/view/banded_table_view.h"
#include "platform/ui/grid/widget/grid.h"
#include "platform/ui/grid/widget/grid_popup_menu.h"
#include "platform/ui/shell/action_list.h"
#include "platform/ui/shell/bar_manager.h"
#include "platform/ui/shell/page_control.h"
#include "platform/ui/shell/save_dialog.h"
#include "platform/ui/shell/splitter.h"
#include "platform/ui/tree_list/tree_list.h"

namespace kord {

class TBandChart;
class TDataM;
class TImageList;
class TMainFormFeatures;
class TSearchField;

// One subject page of pcGrid: the page, its grid with the grid's one level and banded view, and
// the popup menu attached to the grid.
struct TSubjectGrid {
    TcxTabSheet* page = nullptr;
    TcxGrid* grid = nullptr;
    TcxGridDBBandedTableView* view = nullptr;
    std::unique_ptr<TcxGridPopupMenu> popupMenu;
};

class TMainForm : public QMainWindow {
public:
    // Builds the window over `dataM` (whose pictures and styles it fills in when still empty) and
    // runs FormCreate with the tables of `resources`, or of `tables`.
    explicit TMainForm(TDataM& dataM, const ResourceDirectory& resources = ProgramResources());
    TMainForm(TDataM& dataM, std::shared_ptr<const TTableSource> tables);
    ~TMainForm() override;
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    // --- handlers, as the window's components call them -------------------------------------
    void FormCreate();
    void tlRegionsFocusedNodeChanged(TcxDBTreeList& sender, TcxTreeListNode* previous,
                                     TcxTreeListNode* focused);
    void SwitchDataSources();
    void acExcelExecute(TAction& sender);
    void acAboutExecute(TAction& sender);
    void acExitExecute(TAction& sender);
    void acGenerateExecute(TAction& sender);
    // Ctrl+O: a folder of tables chosen in a folder dialog, opened in place of the tables shown.
    void acOpenTablesExecute(TAction& sender);

    // True once FormCreate failed to load the tables and told the program to end.
    bool TerminateRequested() const { return terminateRequested_; }

    // --- the tables shown (main_form_tables.cpp) ----------------------------------------------
    const TTableSource& Tables() const { return *tables_; }
    // Shows the tables of `tables` instead of those shown, as the start shows them (the country
    // focused); false, with the error shown and the window as it was, when one of them does not
    // load or the folder is not one of tables.
    bool OpenTables(std::shared_ptr<const TTableSource> tables);
    bool OpenTablesFolder(const std::filesystem::path& folder);
    // The folder dialog of acOpenTables: the folder chosen, or empty when cancelled.
    std::function<QString(QWidget* parent)> ChooseTablesFolder;

    // --- for callers that drive the window without a user ----------------------------------
    // Focuses the territory whose code is `id`, opening its region, as a click on its node does;
    // false when the tree has no such territory. A failure while the grids are re-attached is
    // raised, after the territory shown before is shown again.
    bool FocusTerritory(std::string_view id);
    // The same as a user's command (a search hit, a ranking's row): a failure is shown in the
    // error dialog instead, as for a click on a node.
    bool ShowTerritory(std::string_view id);
    void ActivatePage(int pageIndex) { pcGrid.SetActivePageIndex(pageIndex); }
    // The pages in page order (kSubjects).
    TcxGrid& Grid(int pageIndex) const { return *Subject(pageIndex).grid; }
    TcxGridDBBandedTableView& View(int pageIndex) const { return *Subject(pageIndex).view; }
    TcxGrid& ActiveGrid() const { return Grid(pcGrid.ActivePageIndex()); }
    std::array<TcxGrid*, kSubjectCount> Grids() const;
    // By component name ("gMAT", "gMATT", "gpmMAT", "cxTabSheet3"); none for another name.
    TcxGrid* FindGrid(std::string_view name) const;
    TcxGridDBBandedTableView* FindView(std::string_view name) const;
    TcxGridPopupMenu* FindPopupMenu(std::string_view name) const;
    TcxTabSheet* FindPage(std::string_view name) const;
    // The search field on the toolbar, the chart panel under the grid, and what else the window
    // offers beyond its pages (main_form_features.h).
    TSearchField& SearchField() const;
    TBandChart& Chart() const;
    TMainFormFeatures& Features() const { return *features_; }

    // --- the window's components, by the names the program gives them ---------------------
    // Declared in an order in which each outlives what refers to it. The client area, the
    // toolbar and the pages with their grids are the window's Qt children and go after these.
    TActionList al;
    TAction& acExcel;
    TAction& acAbout;
    TAction& acExit;
    TAction& acGenerate;
    // The tables' command, in a list of its own beside the program's four.
    TActionList alTables;
    TAction& acOpenTables;
    TSaveDialog SD;
    TdxBarManager bm;
    TdxBar* bmBar1 = nullptr;
    TcxDBTreeList tlRegions;
    TcxSplitter cxSplitter1;
    TcxGroupBox gb;
    TcxPageControl pcGrid;

protected:
    bool event(QEvent* event) override;

private:
    void KeepMinimumWindowSize();
    // The focus handler as the tree calls it from its events (main_form_territory_failures.cpp).
    void FocusedNodeChanged(TcxDBTreeList& sender, TcxTreeListNode* previous,
                            TcxTreeListNode* focused);
    void BackToTerritory(TcxTreeListNode* previous);
    void CreateToolbar(const TImageList& pictures);
    void CreateTerritoryTree();
    void CreateSubjectPages();
    void CreateTablesCommand();
    // Loads every table of `tables` into `dataM` (LoadTableFromResource), in the start's order.
    static void LoadTables(TDataM& dataM, const TTableSource& tables);
    // Opens the loaded tables and switches their filters on, and fills the tree.
    void OpenLoadedTables();
    // The title, the group box's notice and the grids' export note for the tables shown.
    void ShowWhatTheTablesAre();
    void CreateKeys();  // main_form_keys.cpp
    TGridPrintAppendix PrintedChart();
    const TSubjectGrid& Subject(int pageIndex) const {
        return subjects_.at(static_cast<size_t>(pageIndex));
    }

    TDataM& dataM_;
    std::shared_ptr<const TTableSource> tables_;
    TGridStyles styles_;
    bool terminateRequested_ = false;
    // While a caller that takes failures focuses a territory, and while the window goes back to
    // the territory shown before one that failed.
    bool raiseTerritoryFailures_ = false;
    bool goingBack_ = false;

    std::array<TSubjectGrid, kSubjectCount> subjects_;  // after pcGrid, whose grids they name
    std::unique_ptr<TMainFormFeatures> features_;       // after the grids it serves
};

}  // namespace kord
