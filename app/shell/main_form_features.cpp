/*
 * Adds search, the chart, pinned rows with their comparison, and rankings to the main window. The
 * constructor places the search field and the chart panel and hooks the grids' focus and menus;
 * the comparison and ranking windows and the search index are built on first use. Menus, keys and
 * search hits all end in the same few methods: whatever is pinned goes through Pin into pinned_
 * and opens the comparison, and rankings go through ShowRanking. The chart pulls its data from
 * FocusedRowChart after being invalidated. TablesReplaced drops what was derived from the old
 * tables, so that it is built anew.
 */
#include "app/shell/main_form_features.h"

#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/chart/chart_panel.h"
#include "app/search/search_index.h"
#include "app/shell/main_form.h"
#include "app/subject_view/subject_pages.h"
#include "app/subject_view/subject_view.h"
#include "app/texts/feature_texts.h"
#include "platform/core/code_page.h"
#include "platform/ui/common/qt_conversions.h"

namespace kord {
namespace {

// The chart panel's share of the grid box's height: the grid keeps two thirds of it, whatever
// the window's size; the splitter changes the share.
constexpr double kChartShare = 0.33;

TChartSeries Series(const QString& label, const TResultValues& values) {
    return {label, values.candidates, values.shares};
}

}  // namespace

// The order matters: the texts come first because the captions below read them, and the chart
// panel must exist before AttachRowMenus, which sets a handler on chart_ at once.
TMainFormFeatures::TMainFormFeatures(TMainForm& form, TDataM& dataM, QVBoxLayout& boxLayout)
    : form_(form), dataM_(dataM), catalog_(dataM) {
    LocalizeFeatureTexts();
    CreateSearchField();
    CreateChartPanel(boxLayout);
    FollowTheFocus();
    AttachRowMenus();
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
    // Toggles the panel: any state other than opened counts as closed and opens it.
    chart.OnExecute = [this](TAction&) {
        if (chartSplitter_->State() == TcxSplitterState::ssOpened)
            chartSplitter_->CloseSplitter();
        else
            chartSplitter_->OpenSplitter();
    };
    const struct {
        const char* name;
        const TcxResourceString& caption;
        QKeySequence keys;
        std::function<void()> run;
    } commands[] = {
        {"acPin", sfPinRow, QKeySequence(Qt::CTRL | Qt::Key_D), [this] { PinFocusedRow(); }},
        {"acCompare", sfShowComparison, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D),
         [this] { ShowComparison(); }},
        {"acPinTotal", sfPinTotal, QKeySequence(Qt::CTRL | Qt::Key_T),
         [this] { PinTotal(FocusedTerritoryId()); }},
        {"acPinRegions", sfPinAllRegions, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R),
         [this] { PinAllRegions(); }},
        {"acRank", sfRankTerritory, QKeySequence(Qt::CTRL | Qt::Key_R),
         [this] { ShowRanking(FocusedTerritoryId()); }},
    };
    for (const auto& command : commands) {
        TAction& action = actions_.CreateAction(command.name);
        // The captions that name a territory in the menus name none as commands of the window.
        QString caption = UiText(command.caption);
        // A caption such as "Rank: %1" is cut to "Rank:" and then loses the colon, giving "Rank".
        // A caption without "%1" stays whole, because indexOf gives -1 and left takes a negative
        // length as the entire string.
        caption = caption.left(caption.indexOf(QStringLiteral("%1"))).trimmed();
        if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
        action.SetCaption(caption);
        action.SetShortCut(command.keys);
        // The function is copied into the handler, since the commands array ends with this method
        // while the action lives on.
        action.OnExecute = [run = command.run](TAction&) { run(); };
    }
    actions_.AddTo(form_);
}

// Looks the styles up in the repository SR, which must already be filled; the main window's
// constructor does that before it creates the features.
TGridStyles TMainFormFeatures::Styles() const {
    return FindGridStyles(*dataM_.SR.Get<TcxStyleRepository>());
}

TComparisonWindow& TMainFormFeatures::Comparison() {
    if (!comparison_) {
        comparison_ = std::make_unique<TComparisonWindow>(&form_, catalog_, pinned_, Styles());
        // Set at creation too, because PinAllRegions uses a new window before ShowComparison gives
        // it the active page.
        comparison_->SetSubject(form_.pcGrid.ActivePageIndex());
    }
    return *comparison_;
}

void TMainFormFeatures::ShowComparison() {
    // Follows the active page at each showing, and the call to Comparison makes sure that
    // comparison_ is set for the next line.
    Comparison().SetSubject(form_.pcGrid.ActivePageIndex());
    comparison_->Present();
}

void TMainFormFeatures::Pin(const TPinnedRow& row) {
    pinned_.Add(row);
    ShowComparison();
}

// The level shown decides the kind of pin. At level 1 the row is identified by the district's id
// and the school type, with the name left empty; otherwise by the id, the school's name and its
// type.
TPinnedRow TMainFormFeatures::PinOf(const TShownResultRow& row) const {
    // A region's grid lists a district once per school type; a district's, its schools.
    if (TerLevel == 1) return {TPinnedKind::DistrictRow, row.id, {}, row.type};
    return {TPinnedKind::School, row.id, row.name, row.type};
}

// A found territory is pinned as its total, with no name and type 0; a found school is pinned with
// the same four values as its row in a district's grid, so both routes describe it alike.
TPinnedRow TMainFormFeatures::PinOf(const TSearchEntry& entry) const {
    if (entry.kind == TSearchKind::Territory) return {TPinnedKind::Total, entry.territoryId, {}, 0};
    return {TPinnedKind::School, entry.territoryId, entry.name, entry.type};
}

// Does nothing when the active page's grid has no focused result row.
void TMainFormFeatures::PinFocusedRow() {
    if (const std::optional<TShownResultRow> row =
            FocusedResultRow(form_.View(form_.pcGrid.ActivePageIndex())))
        Pin(PinOf(*row));
}

void TMainFormFeatures::PinTotal(const std::string& territoryId) {
    Pin({TPinnedKind::Total, territoryId, {}, 0});
}

void TMainFormFeatures::PinAllRegions() {
    Comparison().PinAllRegions();
    ShowComparison();
}

TRankingWindow& TMainFormFeatures::Ranking() {
    if (!ranking_) {
        ranking_ = std::make_unique<TRankingWindow>(&form_, catalog_, Styles());
        // A school pinned from the ranking takes the common route, so the comparison window opens
        // as well.
        ranking_->OnPin = [this](const TPinnedRow& school) { Pin(school); };
    }
    return *ranking_;
}

// Ranks within the subject of the active page; `focusedSchool` is empty when the request does not
// come from a school. The window is reused, so raising and activating it brings it forward when it
// is already open behind others.
void TMainFormFeatures::ShowRanking(const std::string& territoryId,
                                    std::optional<TPinnedRow> focusedSchool) {
    Ranking().ShowRanking(territoryId, form_.pcGrid.ActivePageIndex(), std::move(focusedSchool));
    ranking_->show();
    ranking_->raise();
    ranking_->activateWindow();
}

QString TMainFormFeatures::RankCaption(const std::string& territoryId) {
    return UiText(sfRankTerritory).arg(ToQString(catalog_.Territories().NameOf(territoryId)));
}

void TMainFormFeatures::AttachRowMenus() {
    for (int page = 0; page < static_cast<int>(kSubjectCount); ++page) {
        TcxGridPopupMenu* menu =
            form_.FindPopupMenu(PopupMenuName(kSubjects[static_cast<size_t>(page)]));
        // Asked for each time a record's menu is shown, so the entries fit the level and row of
        // that moment. A record that is no result row adds nothing.
        menu->OnRecordMenu = [this](QMenu& shown, TcxGridTableView& view,
                                    const TcxGridRecord& record) {
            if (const std::optional<TShownResultRow> row = ShownResultRow(view, record))
                FillRowMenu(shown, *row);
        };
    }
    chart_->OnFillMenu = [this](QMenu& menu) { FillChartMenu(menu); };
}

void TMainFormFeatures::FillRowMenu(QMenu& menu, const TShownResultRow& row) {
    // The pin is captured by value: `row` belongs to the caller and is gone when the user picks
    // the entry later.
    QAction* pin = menu.addAction(UiText(sfPinRow), [this, pinned = PinOf(row)] { Pin(pinned); });
    pin->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    menu.addAction(UiText(sfShowComparison), [this] { ShowComparison(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    menu.addSeparator();
    std::optional<TPinnedRow> school;
    // Only in a district's grid is the row a school that the ranking can focus; at level 1
    // `school` stays empty.
    if (TerLevel == 2) school = PinOf(row);
    for (const std::string& id : {row.id, row.parentId}) {
        QAction* rank =
            menu.addAction(RankCaption(id), [this, id, school] { ShowRanking(id, school); });
        // The key ranks the focused territory, so only the entry for that one shows it. With a
        // region focused, that is the entry for the row's parentId; with a district focused, the
        // one for its id.
        if (id == FocusedTerritoryId()) rank->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    }
}

void TMainFormFeatures::FillChartMenu(QMenu& menu) {
    const TTerritoryDirectory& territories = catalog_.Territories();
    const std::optional<TShownResultRow> row =
        FocusedResultRow(form_.View(form_.pcGrid.ActivePageIndex()));
    if (row) {
        menu.addAction(UiText(sfPinRow), [this, pinned = PinOf(*row)] { Pin(pinned); })
            ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    }
    // The totals on offer run from the narrowest territory to the country. A focused row decides
    // them; without one the focused territory does, so a district gives itself, its region and the
    // country, and a region gives itself and the country.
    std::vector<std::string> totals;
    const TTerritory* focused = territories.Find(FocusedTerritoryId());
    if (row) {
        totals = {row->id, row->parentId};
    } else if (focused != nullptr && focused->level == 2) {
        totals = {focused->id, focused->parentId};
    } else if (focused != nullptr && focused->level == 1) {
        totals = {focused->id};
    }
    // The country is added here for every case, so the branches above leave it out; with the
    // country focused and no row it is the sole entry.
    totals.emplace_back(kCountryCode);
    for (const std::string& id : totals) {
        QAction* pin = menu.addAction(UiText(sfPinTotal).arg(ToQString(territories.NameOf(id))),
                                      [this, id] { PinTotal(id); });
        if (id == FocusedTerritoryId()) pin->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    }
    menu.addAction(UiText(sfPinAllRegions), [this] { PinAllRegions(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
}

TMainFormFeatures::~TMainFormFeatures() = default;

// To be called once the tables shown have been replaced. The search hits go before the index they
// came from, and both windows are destroyed rather than refreshed, since they were built over the
// catalog and, for the comparison, the pins. The next request creates them again.
void TMainFormFeatures::TablesReplaced() {
    searchField_->ForgetHits();
    searchIndex_.reset();
    catalog_.Forget();
    pinned_.Clear();
    comparison_.reset();
    ranking_.reset();
    chart_->Invalidate();
}

// Builds the index at the first request and keeps it until TablesReplaced. The position in
// perSchool is the page index, which ShowSearchEntry relies on when it asks an entry for its
// pages.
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
    // Held by a plain pointer: the widget belongs to its Qt parent, so nothing here deletes it.
    searchField_ = new TSearchField(&form_);
    // Left of Exit, which the bar keeps at its right end.
    QAction* exit = nullptr;
    // Inserting into the bar needs the action that stands for the button, not the button itself,
    // hence the search through the actions. If none matches, `exit` stays null and the field goes
    // to the end of the bar.
    for (QAction* action : bar.actions())
        if (bar.widgetForAction(action) == bar.FindButton("dxBarButton2")) exit = action;
    bar.insertWidget(exit, searchField_);
    // The return type has to be written out: without it the lambda would return a copy of the
    // index instead of a reference to the one kept.
    searchField_->Index = [this]() -> const TSearchIndex& { return SearchIndex(); };
    searchField_->Details = [this](const TSearchEntry& entry) { return SearchDetails(entry); };
    searchField_->OnShow = [this](const TSearchEntry& entry) { ShowSearchEntry(entry); };
    searchField_->OnPin = [this](const TSearchEntry& entry) { Pin(PinOf(entry)); };
    searchField_->OnRank = [this](const TSearchEntry& entry) {
        if (entry.kind == TSearchKind::Territory) {
            ShowRanking(entry.territoryId);
            return;
        }
        // A school's territoryId is its district, so the ranking covers that district with the
        // school focused.
        ShowRanking(entry.territoryId, PinOf(entry));
    };
    searchField_->RankCaption = [this](const TSearchEntry& entry) {
        return RankCaption(entry.territoryId);
    };
}

// The line that describes a hit: a district is followed by its region, and a school reads as type,
// district and region. An unknown territory gives an empty text, and a school whose district is
// unknown gives its type alone.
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
    // The territory comes first, because the grids list the rows of the focused one. On failure
    // ShowTerritory has returned the window to its earlier state or found no such territory, so no
    // page or row is touched.
    if (!form_.ShowTerritory(entry.territoryId)) return;
    if (entry.kind == TSearchKind::Territory) {
        form_.ActiveGrid().setFocus();
        return;
    }
    size_t page = static_cast<size_t>(form_.pcGrid.ActivePageIndex());
    // The active page is kept when the school is on it. Otherwise the first page that has the
    // school is taken: with page 4 active and the school on pages 2 and 7, page 2 opens. A school
    // on no page leaves just the territory shown.
    if (!entry.OnPage(page)) {
        for (page = 0; page < kSubjectCount && !entry.OnPage(page);) ++page;
        if (page == kSubjectCount) return;
        form_.ActivatePage(static_cast<int>(page));
    }
    FocusSchoolRow(form_.View(static_cast<int>(page)), entry.name, entry.type);
    form_.Grid(static_cast<int>(page)).setFocus();
}

void TMainFormFeatures::CreateChartPanel(QVBoxLayout& boxLayout) {
    const TChartPanel panel = AddChartPanel(boxLayout, kChartShare);
    chartSplitter_ = panel.splitter;
    chartSplitter_->setObjectName(QStringLiteral("cxSplitterChart"));
    chart_ = panel.chart;
    chart_->Source = [this] { return FocusedRowChart(); };
}

void TMainFormFeatures::FollowTheFocus() {
    for (int page = 0; page < static_cast<int>(kSubjectCount); ++page)
        form_.View(page).OnFocusedRecordChanged = [this] { chart_->Invalidate(); };
    // The handler already on the page control is kept and runs first, so the chart is invalidated
    // after the page's own change has been dealt with.
    auto previous = std::move(form_.pcGrid.OnChange);
    form_.pcGrid.OnChange = [this, previous = std::move(previous)](TcxPageControl& sender) {
        if (previous) previous(sender);
        chart_->Invalidate();
    };
}

// A null ID in the current record of mdRegions stands for the country.
std::string TMainFormFeatures::FocusedTerritoryId() const {
    const Variant id = dataM_.mdRegions.FieldByName("ID").Value();
    return id.IsNull() ? std::string(kCountryCode) : id.AsAnsiString();
}

// Collects the chart's series from the narrowest to the widest: the focused row, then the totals
// of its district, its region and the country. A row with all three totals gives four series; the
// country focused without a row gives at most one. An active page outside the subjects gives empty
// data without a title.
TBandChartData TMainFormFeatures::FocusedRowChart() {
    const int page = form_.pcGrid.ActivePageIndex();
    TBandChartData data;
    if (page < 0 || page >= static_cast<int>(kSubjectCount)) return data;
    const size_t subject = static_cast<size_t>(page);
    data.title = UiText(sfChartTitle).arg(PageCaption(page));
    data.note = UiText(sfChartTotalsNote);
    data.emptyText = UiText(sfChartNoData);
    const TTerritoryDirectory& territories = catalog_.Territories();
    std::string district;
    std::string region;
    const std::optional<TShownResultRow> row = FocusedResultRow(form_.View(page));
    if (row) {
        QString label = ToQString(row->name);
        // A region's grid repeats a district for each school type, so the type is added to tell
        // those rows apart.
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
        // Still empty when the focus is on a wider territory, such as the district while a region
        // is focused. A territory without a total in this subject is left out in the same way,
        // with no zero series in its place.
        if (id.empty()) continue;
        if (const std::optional<TResultValues> total = catalog_.Total(subject, id))
            data.series.push_back(
                Series(UiText(sfChartTotalOf).arg(ToQString(territories.NameOf(id))), *total));
    }
    return data;
}

}  // namespace kord
