/*
 * Shows the pinned rows in one subject as a grid, a summary line and a chart. Every change ends in
 * Refresh, which reads the pinned set and the catalog into rows_, fills the sheet from them and
 * invalidates the chart; the chart gets its data back through ChartData, which reads the same
 * rows_. The pinned set and the catalog are references held for the window's life, so both must
 * outlive it, and a change made to the set elsewhere shows only after another Refresh.
 */
#include "app/compare/comparison_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/chart/chart_panel.h"
#include "app/subject_view/subject_view.h"
#include "app/texts/feature_texts.h"
#include "platform/ui/common/qt_conversions.h"

namespace kord {
namespace {

// The chart's share of the window's height, the grid's is the rest.
constexpr double kChartShare = 0.4;

// The order here is the order in which Refresh fills a record: pin, name, type, territory,
// candidates, bands, mean. A column added or moved here has to be added or moved there too.
std::vector<TSheetColumn> ComparisonColumns() {
    std::vector<TSheetColumn> columns = {
        {"Pin", nullptr, TSheetColumnKind::Key},
        {"SCName", &sfColumnName, TSheetColumnKind::Text, TSheetBand::Row, 260},
        {"TypeName", &sfColumnType, TSheetColumnKind::Text, TSheetBand::Row, 150},
        {"Territory", &sfColumnTerritory, TSheetColumnKind::Text, TSheetBand::Row, 200},
    };
    for (TSheetColumn& column : CandidateAndBandColumns()) columns.push_back(std::move(column));
    columns.push_back({"Mean", &sfColumnMean, TSheetColumnKind::Score, TSheetBand::Measures, 70,
                       &sfColumnMeanHint});
    return columns;
}

// The parent is also the connection's context, so `run`, which captures the window, is never
// called after the window is gone.
QPushButton* AddButton(QHBoxLayout& layout, QWidget* parent, const TcxResourceString& text,
                       std::function<void()> run) {
    auto* button = new QPushButton(UiText(text), parent);
    QObject::connect(button, &QPushButton::clicked, parent, std::move(run));
    layout.addWidget(button);
    return button;
}

}  // namespace

TComparisonWindow::TComparisonWindow(QWidget* owner, TResultsCatalog& catalog,
                                     TComparisonSet& pinned, const TGridStyles& styles)
    : QWidget(owner, Qt::Window), catalog_(catalog), pinned_(pinned) {
    setObjectName(QStringLiteral("frmComparison"));
    setWindowTitle(UiText(sfComparisonCaption));
    resize(1100, 700);
    // The returned functions keep a reference to saveDialog_, which as a member lives as long as
    // the window. ExportUi is public and may be replaced after construction.
    ExportUi = SaveDialogExportCommandUi(saveDialog_);
    saveDialog_.Title = UiText(sfExportFileTitle);

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    auto* subjectLabel = new QLabel(UiText(sfSubjectLabel), this);
    subjects_ = new QComboBox(this);
    subjects_->setObjectName(QStringLiteral("cbSubject"));
    // Items are added in page order, so an item's index is its page number; SetSubject, Subject
    // and Refresh rely on that.
    for (int page = 0; page < static_cast<int>(kSubjectCount); ++page)
        subjects_->addItem(PageCaption(page));
    subjectLabel->setBuddy(subjects_);
    // The list's width comes from the minimum length set next and not from the longest caption, so
    // a long subject name does not widen the window.
    subjects_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    subjects_->setMinimumContentsLength(14);
    bar->addWidget(subjectLabel);
    bar->addWidget(subjects_);
    bar->addStretch();
    AddButton(*bar, this, sfPinAllRegions, [this] { PinAllRegions(); });
    AddButton(*bar, this, sfRemovePinned, [this] { RemoveFocused(); });
    AddButton(*bar, this, sfClearPinned, [this] { RemoveAll(); });
    AddButton(*bar, this, sfExportButton, [this] { Export(); });
    summary_ = new QLabel(this);
    layout->addWidget(summary_);

    sheet_ = std::make_unique<TResultSheet>(this, "Comparison", cxGetResourceString(sfBandSchool),
                                            ComparisonColumns(), styles);
    layout->addWidget(&sheet_->Grid(), 1);
    chart_ = AddChartPanel(*layout, kChartShare).chart;
    chart_->Source = [this] { return ChartData(); };
    // Connected last on purpose: adding the first item to an empty combo box already changes its
    // current index, and Refresh needs sheet_ and chart_ to exist. The constructor therefore fills
    // nothing, and the rows appear with the first SetSubject or Refresh.
    QObject::connect(subjects_, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
}

TComparisonWindow::~TComparisonWindow() = default;

void TComparisonWindow::SetSubject(int page) {
    // The combo box signals only a real change of index, so the same page has to be refreshed by
    // hand; for another page the signal does it, once.
    if (page == subjects_->currentIndex()) {
        Refresh();
        return;
    }
    subjects_->setCurrentIndex(page);
}

int TComparisonWindow::Subject() const {
    return subjects_->currentIndex();
}

void TComparisonWindow::Present() {
    show();
    raise();
    activateWindow();
}

void TComparisonWindow::Refresh() {
    // The index is -1 when nothing is selected, which is taken as page 0 and would otherwise
    // become a huge size_t.
    const size_t page = static_cast<size_t>(std::max(0, Subject()));
    rows_ = pinned_.InSubject(catalog_, page);
    std::vector<std::vector<Variant>> values;
    size_t missing = 0;
    for (const TComparedRow& row : rows_) {
        std::vector<Variant> record = {Variant(static_cast<int32_t>(row.pin)), Variant(row.name),
                                       Variant(row.typeName), Variant(row.territory)};
        if (row.values) {
            record.emplace_back(static_cast<int32_t>(row.values->candidates));
            // Shares are whole numbers in units of 1/10000, so 253000 is shown as 25.3.
            for (int64_t share : row.values->shares)
                record.emplace_back(static_cast<double>(share) / 10000.0);
        } else {
            ++missing;
            // Nulls stand in for the candidates and each band, so that the mean pushed next stays
            // in its own column: with ten bands, 4 + 11 + 1 = 16 values either way.
            record.insert(record.end(), 1 + kBandCount, Variant::Null());
        }
        record.push_back(row.mean ? Variant(*row.mean) : Variant::Null());
        values.push_back(std::move(record));
    }
    sheet_->SetRows(values);
    QString summary =
        rows_.empty() ? UiText(sfComparisonEmpty) : UiText(sfComparisonCount).arg(rows_.size());
    if (missing > 0) summary += QStringLiteral("; ") + UiText(sfComparisonMissing).arg(missing);
    summary_->setText(summary);
    setWindowTitle(UiText(sfComparisonCaption) + QStringLiteral(" — ") +
                   PageCaption(static_cast<int>(page)));
    // Comes after rows_ is replaced, since the chart's Source reads them.
    chart_->Invalidate();
}

TBandChartData TComparisonWindow::ChartData() const {
    TBandChartData data;
    data.title = UiText(sfChartTitle).arg(PageCaption(std::max(0, Subject())));
    data.emptyText = UiText(sfComparisonEmpty);
    for (const TComparedRow& row : rows_) {
        // A row without results in this subject gets no series; the summary line counts it as
        // missing.
        if (!row.values) continue;
        // How the totals are made is said once there is a total to read.
        if (row.kind == TPinnedKind::Total) data.note = UiText(sfChartTotalsNote);
        QString label = ToQString(row.name);
        if (!row.territory.empty()) label += QStringLiteral(", ") + ToQString(row.territory);
        data.series.push_back({label, row.values->candidates, row.values->shares});
    }
    return data;
}

// Add turns down regions that are pinned already, so a second run adds nothing and earlier pins
// keep their places. The window is refreshed once, after the loop.
void TComparisonWindow::PinAllRegions() {
    for (const TTerritory* region : catalog_.Territories().Regions())
        pinned_.Add({TPinnedKind::Total, region->id, {}, 0});
    Refresh();
}

void TComparisonWindow::RemoveFocused() {
    // The hidden key gives the row's place in the pinned set, whatever its place in the grid.
    const Variant pin = sheet_->FocusedValue("Pin");
    if (pin.IsNull()) return;
    pinned_.Remove(static_cast<size_t>(pin.AsInteger()));
    // Needed to renumber the keys: with pins 0 to 3, removing 1 turns the old 2 and 3 into 1 and
    // 2.
    Refresh();
}

void TComparisonWindow::RemoveAll() {
    pinned_.Clear();
    Refresh();
}

// The window's caption and the subject take the places of page and territory in the proposed file
// name.
void TComparisonWindow::Export() {
    ExcelExportExecute(this, &sheet_->Grid(), UiText(sfComparisonCaption),
                       PageCaption(std::max(0, Subject())), ExportUi);
}

}  // namespace kord
