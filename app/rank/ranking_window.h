// The ranking of a territory's schools: a window of its own with the subject, the measure and the
// least number of candidates to choose, a line that says how many schools were ranked and how
// many were left out, and a grid of the ranked schools (place, name, type, district, region,
// candidates, the ten bands and the three measures) that sorts, filters and exports like the
// other grids.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/catalog/results_catalog.h"
#include "app/compare/comparison_set.h"
#include "app/export_command/excel_export_command.h"
#include "app/rank/school_ranking.h"
#include "app/result_sheet/result_sheet.h"
#include "platform/ui/shell/save_dialog.h"

class QComboBox;
class QLabel;
class QSpinBox;

namespace kord {

inline constexpr int kDefaultLeastCandidates = 10;

class TRankingWindow : public QWidget {
public:
    TRankingWindow(QWidget* owner, TResultsCatalog& catalog, const TGridStyles& styles);
    ~TRankingWindow() override;

    // Ranks the schools of a territory in the subject of page `page`; the school of that name
    // and type, if given, gets the focus.
    void ShowRanking(const std::string& territoryId, int page,
                     std::optional<TPinnedRow> focusedSchool = std::nullopt);
    void Refresh();
    void Export();

    const std::string& TerritoryId() const { return territoryId_; }
    const TSchoolRanking& Ranking() const { return ranking_; }
    TResultSheet& Sheet() { return *sheet_; }
    QComboBox& SubjectList() { return *subjects_; }
    QComboBox& MeasureList() { return *measures_; }
    QSpinBox& LeastCandidates() { return *least_; }
    QLabel& Summary() { return *summary_; }
    TExportCommandUi ExportUi;
    // Adds a ranked school to the comparison (the menu of the grid's rows).
    std::function<void(const TPinnedRow& school)> OnPin;

private:
    int Page() const;
    void FocusSchool(const TPinnedRow& school);

    TResultsCatalog& catalog_;
    std::string territoryId_ = "0000000000";
    TSchoolRanking ranking_;
    TSaveDialog saveDialog_;
    std::unique_ptr<TResultSheet> sheet_;
    QComboBox* subjects_;  // children of the window
    QComboBox* measures_;
    QSpinBox* least_;
    QLabel* summary_;
};

}  // namespace kord
