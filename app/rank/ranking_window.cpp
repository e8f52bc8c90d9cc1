/*
 * Ranks a territory's schools in one subject and shows them in a result sheet. ShowRanking sets
 * the territory and the subject, and Refresh does the work, both for it and after a change in one
 * of the three controls: it reads them, calls RankSchools, turns the result into grid rows and
 * rewrites the summary and the title. The hidden "Row" column carries each school's row number in
 * the subject's per-school table; the pin menu and FocusSchool use it to get from a grid record
 * back to the stored school.
 */
#include "app/rank/ranking_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/subject_view/subject_view.h"
#include "app/texts/feature_texts.h"
#include "platform/core/code_page.h"
#include "platform/ui/common/qt_conversions.h"

namespace kord {
namespace {

// The order here is the order of the values Refresh puts in each row: the key and the five
// captions, the candidates and the bands, then the three measures. A column added or moved here
// needs the same change there, since SetRows matches values to columns by position alone.
std::vector<TSheetColumn> RankingColumns() {
    std::vector<TSheetColumn> columns = {
        {"Row", nullptr, TSheetColumnKind::Key},
        {"Place", &sfColumnPlace, TSheetColumnKind::Number, TSheetBand::Row, 50},
        {"SCName", &sfColumnName, TSheetColumnKind::Text, TSheetBand::Row, 260},
        {"TypeName", &sfColumnType, TSheetColumnKind::Text, TSheetBand::Row, 140},
        {"District", &sfColumnDistrict, TSheetColumnKind::Text, TSheetBand::Row, 150},
        {"Region", &sfColumnRegion, TSheetColumnKind::Text, TSheetBand::Row, 150},
    };
    for (TSheetColumn& column : CandidateAndBandColumns()) columns.push_back(std::move(column));
    columns.push_back({"Mean", &sfColumnMean, TSheetColumnKind::Score, TSheetBand::Measures, 70,
                       &sfColumnMeanHint});
    columns.push_back({"From190", &sfColumnFrom190, TSheetColumnKind::Percent, TSheetBand::Measures,
                       70, &sfColumnFrom190Hint});
    columns.push_back({"Below124", &sfColumnBelow124, TSheetColumnKind::Percent,
                       TSheetBand::Measures, 70, &sfColumnBelow124Hint});
    return columns;
}

// A measure without a value becomes Null rather than 0, which would read as a real score or share.
Variant Measure(TRankMeasure measure, const TBandShares& shares) {
    const std::optional<TExactValue> value = MeasureOf(measure, shares);
    return value ? Variant(value->ToDouble()) : Variant::Null();
}

}  // namespace

TRankingWindow::TRankingWindow(QWidget* owner, TResultsCatalog& catalog, const TGridStyles& styles)
    : QWidget(owner, Qt::Window), catalog_(catalog) {
    setObjectName(QStringLiteral("frmRanking"));
    setWindowTitle(UiText(sfRankingCaption));
    resize(1200, 720);
    ExportUi = SaveDialogExportCommandUi(saveDialog_);
    saveDialog_.Title = UiText(sfExportFileTitle);

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    const auto labelled = [this, bar](const TcxResourceString& text, QWidget* control) {
        auto* label = new QLabel(UiText(text), this);
        label->setBuddy(control);
        bar->addWidget(label);
        bar->addWidget(control);
    };
    subjects_ = new QComboBox(this);
    subjects_->setObjectName(QStringLiteral("cbSubject"));
    for (int page = 0; page < static_cast<int>(kSubjectCount); ++page)
        subjects_->addItem(PageCaption(page));
    labelled(sfSubjectLabel, subjects_);
    measures_ = new QComboBox(this);
    measures_->setObjectName(QStringLiteral("cbMeasure"));
    // Refresh casts the chosen index straight to TRankMeasure, so these texts must stand in the
    // order of the enum's values: index 1, for example, is ShareFrom190.
    for (const TcxResourceString* text : {&sfMetricMean, &sfMetricFrom190, &sfMetricBelow124})
        measures_->addItem(UiText(*text));
    labelled(sfMetricLabel, measures_);
    least_ = new QSpinBox(this);
    least_->setObjectName(QStringLiteral("edLeastCandidates"));
    least_->setRange(1, 100000);
    least_->setValue(kDefaultLeastCandidates);
    labelled(sfThresholdLabel, least_);
    bar->addStretch();
    subjects_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    subjects_->setMinimumContentsLength(14);
    // The measures' names are read whole: the list is as wide as the longest.
    measures_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* line = new QHBoxLayout;
    layout->addLayout(line);
    summary_ = new QLabel(this);
    line->addWidget(summary_, 1);
    auto* exportButton = new QPushButton(UiText(sfExportButton), this);
    QObject::connect(exportButton, &QPushButton::clicked, this, [this] { Export(); });
    line->addWidget(exportButton);
    sheet_ = std::make_unique<TResultSheet>(this, "Ranking", Utf8ToAnsi(kSchoolBandCaption),
                                            RankingColumns(), styles);
    layout->addWidget(&sheet_->Grid(), 1);
    // The pin command is offered only while OnPin is set and a data row is focused; FocusedValue
    // returns Null otherwise.
    sheet_->PopupMenu().OnRecordMenu = [this](QMenu& menu, TcxGridTableView&,
                                              const TcxGridRecord&) {
        if (!OnPin) return;
        const Variant row = sheet_->FocusedValue("Row");
        if (row.IsNull()) return;
        // The row number is copied into the action, since the local variable is gone when the
        // action runs. The school is read from the table of the subject chosen at that moment,
        // which is the one the number belongs to, because a change of subject refills the sheet.
        menu.addAction(UiText(sfPinRow), this, [this, row = row.AsInteger()] {
            const TStoredResults schools(
                catalog_.Data().Subjects().at(static_cast<size_t>(Page())).perSchool);
            OnPin({TPinnedKind::School, std::string(schools.Id(row)),
                   std::string(schools.Name(row)), schools.Type(row)});
        });
    };
    // Connected last, when the lists are filled and the sheet exists: adding the first item to a
    // list changes its current index, and Refresh would then run with sheet_ still null.
    QObject::connect(subjects_, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    QObject::connect(measures_, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    QObject::connect(least_, &QSpinBox::valueChanged, this, [this] { Refresh(); });
}

TRankingWindow::~TRankingWindow() = default;

// An empty choice (index -1) counts as the first page, so the result can index the subjects.
int TRankingWindow::Page() const {
    return std::max(0, subjects_->currentIndex());
}

void TRankingWindow::ShowRanking(const std::string& territoryId, int page,
                                 std::optional<TPinnedRow> focusedSchool) {
    territoryId_ = territoryId;
    // The blocked signal keeps setCurrentIndex from running Refresh a first time. The explicit
    // call below is needed anyway: with the same page but another territory the list would send no
    // signal.
    const QSignalBlocker quiet(subjects_);
    subjects_->setCurrentIndex(page);
    Refresh();
    if (focusedSchool) FocusSchool(*focusedSchool);
}

void TRankingWindow::Refresh() {
    const size_t page = static_cast<size_t>(Page());
    const TStoredResults schools(catalog_.Data().Subjects().at(page).perSchool);
    const TTerritoryDirectory& territories = catalog_.Territories();
    const TTerritory* territory = territories.Find(territoryId_);
    // A territory that is not in the directory gets level 0, so every school is considered, as for
    // the country.
    const int level = territory != nullptr ? territory->level : 0;
    const auto measure = static_cast<TRankMeasure>(std::max(0, measures_->currentIndex()));
    ranking_ = RankSchools(schools, territoryId_, level, measure, least_->value());
    std::vector<std::vector<Variant>> rows;
    rows.reserve(ranking_.schools.size());
    for (const TRankedSchool& school : ranking_.schools) {
        // A school's Id is that of its district or city, and its ParentId that of the region; the
        // school itself has only its name and type to tell it from others there.
        const std::string_view district = schools.Id(school.row);
        const TBandShares shares = schools.Shares(school.row);
        std::vector<Variant> row = {
            Variant(int32_t{school.row}),
            Variant(int32_t{school.place}),
            Variant(std::string(schools.Name(school.row))),
            Variant(std::string(catalog_.TypeName(schools.Type(school.row)))),
            Variant(std::string(territories.NameOf(district))),
            Variant(std::string(territories.NameOf(schools.ParentId(school.row)))),
            Variant(schools.Candidates(school.row))};
        // Shares are stored as whole numbers in ten-thousandths: 123456 becomes 12.3456, which the
        // column shows with two decimals.
        for (int64_t share : shares) row.emplace_back(static_cast<double>(share) / 10000.0);
        // All three measures are shown whichever one ranks the schools, in the order of the last
        // three columns.
        for (TRankMeasure shown :
             {TRankMeasure::MeanScore, TRankMeasure::ShareFrom190, TRankMeasure::ShareBelow124})
            row.push_back(Measure(shown, shares));
        rows.push_back(std::move(row));
    }
    sheet_->SetRows(rows);
    const int ranked = static_cast<int>(ranking_.schools.size());
    // The threshold is mentioned only when it has left out at least one school.
    summary_->setText(
        ranking_.leftOut > 0
            ? UiText(sfRankingLeftOut).arg(ranked).arg(ranking_.leftOut).arg(least_->value())
            : UiText(sfRankingAll).arg(ranked));
    const QString where =
        territory != nullptr ? ToQString(catalog_.TerritoryCaption(territoryId_)) : QString();
    setWindowTitle(UiText(sfRankingOf).arg(where) + QStringLiteral(" — ") +
                   PageCaption(static_cast<int>(page)));
}

// Looks the school up by district, name and type, not by row number, because each subject has a
// per-school table of its own. The first match gets the focus; if the school is not among the
// view's records, for instance because it fell below the threshold, the focus is left as it is.
void TRankingWindow::FocusSchool(const TPinnedRow& school) {
    const size_t page = static_cast<size_t>(Page());
    const TStoredResults schools(catalog_.Data().Subjects().at(page).perSchool);
    TcxGridDBBandedTableView& view = sheet_->View();
    const TcxGridColumn& row = *view.FindColumnByFieldName("Row");
    for (int index = 0; index < view.RecordCount(); ++index) {
        // The record's place in the view need not be its row in the stored table, so the number is
        // taken from the hidden column.
        const int stored = view.Value(view.Records(index), row).AsInteger();
        if (schools.Id(stored) == school.territoryId && schools.Name(stored) == school.name &&
            schools.Type(stored) == school.type) {
            view.SetFocusedRecordIndex(index);
            return;
        }
    }
}

void TRankingWindow::Export() {
    ExcelExportExecute(this, &sheet_->Grid(),
                       UiText(sfRankingExportName) + QLatin1Char(' ') + PageCaption(Page()),
                       ToQString(catalog_.TerritoryCaption(territoryId_)), ExportUi);
}

}  // namespace kord
