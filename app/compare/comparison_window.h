// The comparison: a window of its own with a grid of the pinned rows in one subject (name, type,
// territory, candidates, the ten bands and the mean score from the band midpoints), the subject
// chosen in a list, the band chart of every pinned row together under the grid, and buttons to
// add the 27 regions, remove the focused row or all, and export the grid to a workbook.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "app/catalog/results_catalog.h"
#include "app/chart/band_chart.h"
#include "app/compare/comparison_set.h"
#include "app/export_command/excel_export_command.h"
#include "app/result_sheet/result_sheet.h"
#include "platform/ui/shell/save_dialog.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace kord {

class TComparisonWindow : public QWidget {
public:
    TComparisonWindow(QWidget* owner, TResultsCatalog& catalog, TComparisonSet& pinned,
                      const TGridStyles& styles);
    ~TComparisonWindow() override;

    // Shows the rows in the subject of page `page`.
    void SetSubject(int page);
    int Subject() const;
    // Shows the pinned rows as they are now.
    void Refresh();
    // The window on screen and in front.
    void Present();

    void PinAllRegions();
    void RemoveFocused();
    void RemoveAll();
    void Export();

    TResultSheet& Sheet() { return *sheet_; }
    TBandChart& Chart() { return *chart_; }
    QComboBox& SubjectList() { return *subjects_; }
    QLabel& Summary() { return *summary_; }
    // The file dialog and message of the export (the window's own save dialog by default).
    TExportCommandUi ExportUi;

private:
    TBandChartData ChartData() const;

    TResultsCatalog& catalog_;
    TComparisonSet& pinned_;
    std::vector<TComparedRow> rows_;
    TSaveDialog saveDialog_;
    std::unique_ptr<TResultSheet> sheet_;
    QComboBox* subjects_;  // children of the window
    QLabel* summary_;
    TBandChart* chart_;
};

}  // namespace kord
