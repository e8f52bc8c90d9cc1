// The gallery's states of the search, the chart, the comparison and the ranking: hits listed
// under the search field, the chart panel beside a district's grid, five schools of three regions
// compared, and a region's schools ranked.
#include <QApplication>
#include <QKeyEvent>

#include "app/compare/comparison_window.h"
#include "app/rank/ranking_window.h"
#include "app/search/search_field.h"
#include "app/shell/main_form_features.h"
#include "gallery_window.h"

namespace kord::gallery {
namespace {

// Five schools of three regions: the first rows of these districts' Ukrainian pages.
const char* const kComparedDistricts[] = {"0520200000", "0520200000", "0510300000", "1210136600",
                                          "8036600000"};

// Keys typed into a widget one by one, as a user types them.
void Type(QWidget& widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &press);
    }
}

}  // namespace

bool GalleryWindow::ApplyFeatureState(const std::string& name, QSize size) {
    TMainFormFeatures& features = form_.Features();
    if (name == "find") {
        TSearchField& field = form_.SearchField();
        field.StartSearch();
        QApplication::processEvents();
        Type(field, QString::fromUtf8("Жмерин"));
        field.HitList().SetCurrent(2);
    } else if (name == "chart") {
        FocusTerritory("Барський район");
        form_.ActivatePage(2);
        form_.View(2).SetFocusedRecordIndex(3);
    } else if (name == "compare") {
        int next = 0;
        for (const char* district : kComparedDistricts) {
            form_.FocusTerritory(district);
            TcxGridDBBandedTableView& view = form_.View(0);
            view.SetFocusedRecordIndex(next++ % 2 == 0 ? 0 : 1);
            features.PinFocusedRow();
        }
        TComparisonWindow& comparison = features.Comparison();
        comparison.SetSubject(2);
        comparison.resize(size);
        comparison.show();
        window_ = &comparison;
    } else if (name == "rank") {
        FocusTerritory("Вінницька область");
        form_.ActivatePage(2);
        features.ShowRanking("0500000000");
        TRankingWindow& ranking = features.Ranking();
        ranking.resize(size);
        window_ = &ranking;
    } else {
        return false;
    }
    return true;
}

}  // namespace kord::gallery
