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
#include "app/compare/comparison_window.h"
#include "app/rank/ranking_window.h"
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

    // The commands, by the names they carry: acFind (Ctrl+F), acChart (Ctrl+G), acPin (Ctrl+D:
    // the focused row; in the search field, the field pins its current hit itself), acCompare
    // (Ctrl+Shift+D), acPinTotal (Ctrl+T: the focused territory's total), acPinRegions
    // (Ctrl+Shift+R), acRank (Ctrl+R: the focused territory's schools).
    TActionList& Actions() { return actions_; }
    TSearchField& SearchField() { return *searchField_; }
    TBandChart& Chart() { return *chart_; }
    TcxSplitter& ChartSplitter() { return *chartSplitter_; }
    TResultsCatalog& Catalog() { return catalog_; }
    // The index, built on the first call.
    const TSearchIndex& SearchIndex();
    // The window shows other tables now: what was built from the old ones is forgotten, the
    // pinned rows and the search's hits let go, the comparison and ranking windows closed and
    // the chart drawn anew.
    void TablesReplaced();

    // Shows a hit of the search: its territory focused in the tree, the active page kept when
    // it lists the school (else the first page that does), the school's row focused.
    void ShowSearchEntry(const TSearchEntry& entry);
    // The chart of the active page's focused row beside its district, region and country.
    TBandChartData FocusedRowChart();
    // The menu of a subject grid's row.
    void FillRowMenu(QMenu& menu, const TShownResultRow& row);

    // The pinned rows, and their window (made when first shown).
    TComparisonSet& Pinned() { return pinned_; }
    TComparisonWindow& Comparison();
    bool ComparisonMade() const { return comparison_ != nullptr; }
    void Pin(const TPinnedRow& row);
    void PinFocusedRow();
    void PinTotal(const std::string& territoryId);
    void PinAllRegions();
    void ShowComparison();
    // The ranking window (made when first shown) with the schools of a territory in the active
    // page's subject.
    TRankingWindow& Ranking();
    void ShowRanking(const std::string& territoryId,
                     std::optional<TPinnedRow> focusedSchool = std::nullopt);

private:
    void CreateCommands();
    void CreateSearchField();
    void CreateChartPanel(QVBoxLayout& boxLayout);
    void FollowTheFocus();
    void AttachRowMenus();
    void FillChartMenu(QMenu& menu);
    TPinnedRow PinOf(const TShownResultRow& row) const;
    TPinnedRow PinOf(const TSearchEntry& entry) const;
    QString RankCaption(const std::string& territoryId);
    TGridStyles Styles() const;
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
    TComparisonSet pinned_;
    std::unique_ptr<TComparisonWindow> comparison_;
    std::unique_ptr<TRankingWindow> ranking_;
};

}  // namespace kord
