// What the main window offers beyond its pages: the search field on the toolbar, the chart
// panel under the grid (behind a splitter that can shut it to nothing), the menu of a grid's
// rows, the comparison and ranking windows, and the commands with their keys. Everything that
// needs the whole country's tables (the search index, the totals, the windows) is made when
// first used, so the start-up does not wait for it.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "app/catalog/results_catalog.h"
#include "app/chart/band_chart.h"
#include "app/search/search_field.h"
#include "app/subject_view/shown_rows.h"
#include "platform/ui/shell/action_list.h"
#include "platform/ui/shell/splitter.h"

class QMenu;
class QVBoxLayout;

namespace kord {

class TAction;
class TMainForm;
class TSearchIndex;
struct TSearchEntry;

class TMainFormFeatures {
public:
    // Places the search field on the window's toolbar and the chart panel below `pages` in
    // `boxLayout`.
    TMainFormFeatures(TMainForm& form, TDataM& dataM, QVBoxLayout& boxLayout);
    ~TMainFormFeatures();
    TMainFormFeatures(const TMainFormFeatures&) = delete;
    TMainFormFeatures& operator=(const TMainFormFeatures&) = delete;

    // The commands, by the names they carry: acFind (Ctrl+F), acChart (Ctrl+G).
    TActionList& Actions() { return actions_; }
    TSearchField& SearchField() { return *searchField_; }
    TBandChart& Chart() { return *chart_; }
    TcxSplitter& ChartSplitter() { return *chartSplitter_; }
    TResultsCatalog& Catalog() { return catalog_; }
    // The index, built on the first call.
    const TSearchIndex& SearchIndex();

    // Shows a hit of the search: its territory focused in the tree, the active page kept when
    // it lists the school (else the first page that does), the school's row focused.
    void ShowSearchEntry(const TSearchEntry& entry);
    // The chart of the active page's focused row beside its district, region and country.
    TBandChartData FocusedRowChart();
    // The menu of a subject grid's row.
    void FillRowMenu(QMenu& menu, int page, const TShownResultRow& row);

private:
    void CreateCommands();
    void CreateSearchField();
    void CreateChartPanel(QVBoxLayout& boxLayout);
    void FollowTheFocus();
    QString SearchDetails(const TSearchEntry& entry);
    // The focused territory: its code and level.
    std::string FocusedTerritoryId() const;

    TMainForm& form_;
    TDataM& dataM_;
    TResultsCatalog catalog_;
    TActionList actions_;
    std::unique_ptr<TSearchIndex> searchIndex_;
    TSearchField* searchField_ = nullptr;  // children of the window
    TcxSplitter* chartSplitter_ = nullptr;
    TBandChart* chart_ = nullptr;
};

}  // namespace kord
