#include "app/shell/main_form_features.h"

#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/search/search_index.h"
#include "app/shell/main_form.h"
#include "app/texts/feature_texts.h"
#include "platform/core/code_page.h"
#include "platform/ui/common/qt_conversions.h"

namespace kord {
namespace {

// The chart panel's height when the window opens; the splitter changes it.
constexpr int kChartHeight = 230;
constexpr int kSplitterHeight = 8;

QString Caption(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

TChartSeries Series(const QString& label, const TResultValues& values) {
    return {label, values.candidates, values.shares};
}

}  // namespace

TMainFormFeatures::TMainFormFeatures(TMainForm& form, TDataM& dataM, QVBoxLayout& boxLayout)
    : form_(form), dataM_(dataM), catalog_(dataM) {
    LocalizeFeatureTexts();
    CreateSearchField();
    CreateChartPanel(boxLayout);
    FollowTheFocus();
    CreateCommands();
}

void TMainFormFeatures::CreateCommands() {
    TAction& find = actions_.CreateAction("acFind");
    find.SetCaption(UiText(sfActionFind));
    find.SetShortCut(QKeySequence(Qt::CTRL | Qt::Key_F));
    find.OnExecute = [this](TAction&) { searchField_->StartSearch(); };
    TAction& chart = actions_.CreateAction("acChart");
    chart.SetCaption(UiText(sfToggleChart));
    chart.SetShortCut(QKeySequence(Qt::CTRL | Qt::Key_G));
    chart.OnExecute = [this](TAction&) {
        if (chartSplitter_->State() == TcxSplitterState::ssOpened)
            chartSplitter_->CloseSplitter();
        else
            chartSplitter_->OpenSplitter();
    };
    actions_.AddTo(form_);
}

TMainFormFeatures::~TMainFormFeatures() = default;

const TSearchIndex& TMainFormFeatures::SearchIndex() {
    if (!searchIndex_) {
        std::array<const TdxCustomMemData*, kSubjectCount> perSchool{};
        const auto subjects = dataM_.Subjects();
        for (size_t page = 0; page < kSubjectCount; ++page)
            perSchool[page] = &subjects[page].perSchool;
        searchIndex_ = std::make_unique<TSearchIndex>(catalog_.Territories(), perSchool);
    }
    return *searchIndex_;
}

void TMainFormFeatures::CreateSearchField() {
    TdxBar& bar = *form_.bmBar1;
    searchField_ = new TSearchField(&form_);
    // Left of Exit, which the bar keeps at its right end.
    QAction* exit = nullptr;
    for (QAction* action : bar.actions())
        if (bar.widgetForAction(action) == bar.FindButton("dxBarButton2")) exit = action;
    bar.insertWidget(exit, searchField_);
    searchField_->Index = [this]() -> const TSearchIndex& { return SearchIndex(); };
    searchField_->Details = [this](const TSearchEntry& entry) { return SearchDetails(entry); };
    searchField_->OnShow = [this](const TSearchEntry& entry) { ShowSearchEntry(entry); };
}

QString TMainFormFeatures::SearchDetails(const TSearchEntry& entry) {
    const TTerritoryDirectory& territories = catalog_.Territories();
    const QString separator = QStringLiteral(" · ");
    if (entry.kind == TSearchKind::Territory) {
        const TTerritory* territory = territories.Find(entry.territoryId);
        if (territory == nullptr) return {};
        if (territory->level == 0) return UiText(sfSearchCountry);
        if (territory->level == 1) return UiText(sfSearchRegion);
        return UiText(sfSearchDistrict) + separator +
               ToQString(territories.NameOf(territory->parentId));
    }
    const TTerritory* district = territories.Find(entry.territoryId);
    QString details = ToQString(catalog_.TypeName(entry.type));
    if (district != nullptr) {
        details += separator + ToQString(district->name) + separator +
                   ToQString(territories.NameOf(district->parentId));
    }
    return details;
}

void TMainFormFeatures::ShowSearchEntry(const TSearchEntry& entry) {
    if (!form_.FocusTerritory(entry.territoryId)) return;
    if (entry.kind == TSearchKind::Territory) {
        form_.ActiveGrid().setFocus();
        return;
    }
    size_t page = static_cast<size_t>(form_.pcGrid.ActivePageIndex());
    if (!entry.OnPage(page)) {
        for (page = 0; page < kSubjectCount && !entry.OnPage(page);) ++page;
        if (page == kSubjectCount) return;
        form_.ActivatePage(static_cast<int>(page));
    }
    TcxGridDBBandedTableView& view = form_.View(static_cast<int>(page));
    for (int index = 0; index < view.RecordCount(); ++index) {
        const std::optional<TShownResultRow> row = ShownResultRow(view, view.Records(index));
        if (row && row->name == entry.name && row->type == entry.type) {
            view.SetFocusedRecordIndex(index);
            break;
        }
    }
    form_.Grid(static_cast<int>(page)).setFocus();
}

void TMainFormFeatures::CreateChartPanel(QVBoxLayout& boxLayout) {
    QWidget* box = boxLayout.parentWidget();
    chartSplitter_ = new TcxSplitter(box);
    chartSplitter_->setObjectName(QStringLiteral("cxSplitterChart"));
    chart_ = new TBandChart(box);
    chart_->setFixedHeight(kChartHeight);
    chartSplitter_->setFixedHeight(kSplitterHeight);
    chartSplitter_->SetControl(chart_);
    chartSplitter_->SetAlignSplitter(TcxSplitterAlign::salBottom);
    boxLayout.addWidget(chartSplitter_);
    boxLayout.addWidget(chart_);
    chart_->Source = [this] { return FocusedRowChart(); };
}

void TMainFormFeatures::FollowTheFocus() {
    for (int page = 0; page < static_cast<int>(kSubjectCount); ++page)
        form_.View(page).OnFocusedRecordChanged = [this] { chart_->Invalidate(); };
    auto previous = std::move(form_.pcGrid.OnChange);
    form_.pcGrid.OnChange = [this, previous = std::move(previous)](TcxPageControl& sender) {
        if (previous) previous(sender);
        chart_->Invalidate();
    };
}

std::string TMainFormFeatures::FocusedTerritoryId() const {
    const Variant id = dataM_.mdRegions.FieldByName("ID").Value();
    return id.IsNull() ? std::string(kCountryCode) : id.AsAnsiString();
}

TBandChartData TMainFormFeatures::FocusedRowChart() {
    const int page = form_.pcGrid.ActivePageIndex();
    TBandChartData data;
    if (page < 0 || page >= static_cast<int>(kSubjectCount)) return data;
    const size_t subject = static_cast<size_t>(page);
    data.title = UiText(sfChartTitle).arg(Caption(kSubjects[subject].caption));
    data.note = UiText(sfChartTotalsNote);
    data.emptyText = UiText(sfChartNoData);
    const TTerritoryDirectory& territories = catalog_.Territories();
    std::string district;
    std::string region;
    const std::optional<TShownResultRow> row = FocusedResultRow(form_.View(page));
    if (row) {
        QString label = ToQString(row->name);
        if (TerLevel == 1)
            label +=
                QStringLiteral(" (") + ToQString(catalog_.TypeName(row->type)) + QLatin1Char(')');
        data.series.push_back({label, row->candidates, row->shares});
        district = row->id;
        region = row->parentId;
    } else if (const TTerritory* focused = territories.Find(FocusedTerritoryId())) {
        if (focused->level == 2) {
            district = focused->id;
            region = focused->parentId;
        } else if (focused->level == 1) {
            region = focused->id;
        }
    }
    for (const std::string& id : {district, region, std::string(kCountryCode)}) {
        if (id.empty()) continue;
        if (const std::optional<TResultValues> total = catalog_.Total(subject, id))
            data.series.push_back(
                Series(UiText(sfChartTotalOf).arg(ToQString(territories.NameOf(id))), *total));
    }
    return data;
}

void TMainFormFeatures::FillRowMenu(QMenu&, int, const TShownResultRow&) {}

}  // namespace kord
