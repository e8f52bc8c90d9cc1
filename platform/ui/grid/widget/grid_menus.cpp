/*
 * Fills the context menus of column headers and of footers, tying each command to a lambda that
 * runs when its item is chosen. Check marks and enabled states are read from the view while the
 * menu is filled, so a menu has to be filled anew for each showing. The lambdas hold the view, the
 * column and the summary items by reference, and these must outlive the menu.
 */
#include "platform/ui/grid/widget/grid_menus.h"

#include <QActionGroup>
#include <QMenu>
#include <algorithm>

#include "platform/core/texts/grid_strings.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/dialogs/field_chooser.h"
#include "platform/ui/grid/model/field_kinds.h"
#include "platform/ui/grid/view/table_view.h"
#include "platform/ui/grid/widget/grid.h"

namespace kord {
namespace {

QAction* AddItem(QMenu& menu, const TcxResourceString& text, bool enabled,
                 std::function<void()> run) {
    QAction* action = menu.addAction(UiText(text));
    action->setEnabled(enabled);
    // The menu is the connection's context, so the link goes away with it.
    QObject::connect(action, &QAction::triggered, &menu, std::move(run));
    return action;
}

QAction* AddCheck(QMenu& menu, const TcxResourceString& text, bool checked, bool enabled,
                  std::function<void()> run) {
    QAction* action = AddItem(menu, text, enabled, std::move(run));
    action->setCheckable(true);
    // setChecked emits toggled but not triggered, so setting the mark here does not run the
    // command.
    action->setChecked(checked);
    return action;
}

void SortBy(TcxGridTableView& view, TcxGridColumn& column, TcxDataSortOrder order) {
    TcxGridDBDataController& data = view.DataController();
    // The clearing and the new order go through as one update. An order chosen for an ungrouped
    // column replaces the earlier sorting instead of adding to it; a grouped column skips the
    // clearing, and soNone changes this column alone.
    data.BeginUpdate();
    if (order != TcxDataSortOrder::soNone && column.GroupIndex() < 0) data.ClearSorting(true);
    data.ChangeSorting(column.Index(), order);
    data.EndUpdate();
}

// Sum and average are offered for numbers. A column of a view that shows no data set (the
// viewer's grids while the country is focused) has no field to ask, so its editor tells: the
// spin and currency editors edit numbers, and a summary of no rows is as good as any.
bool SummarisesNumbers(const TcxGridColumn& column) {
    const TcxCustomEditProperties& properties = column.Properties();
    if (column.Field() == nullptr)
        return properties.Kind() == TcxEditPropertiesKind::Spin ||
               properties.Kind() == TcxEditPropertiesKind::Currency;
    // A numeric field is not enough: an editor that reports DisplayOrdersOwnWay rules out sum and
    // average, which then stay in the menu greyed out.
    return IsNumericField(column.Field()) && !properties.DisplayOrdersOwnWay();
}

}  // namespace

void FillHeaderMenu(QMenu& menu, TcxGridTableView& view, TcxGridColumn* column) {
    TcxGridTableOptionsView& options = view.OptionsView();
    if (column != nullptr) {
        TcxGridColumn& c = *column;
        const bool sortable = c.Options().Sorting;
        AddCheck(menu, scxMenuSortAscending, c.SortOrder() == TcxDataSortOrder::soAscending,
                 sortable, [&view, &c] { SortBy(view, c, TcxDataSortOrder::soAscending); });
        AddCheck(menu, scxMenuSortDescending, c.SortOrder() == TcxDataSortOrder::soDescending,
                 sortable, [&view, &c] { SortBy(view, c, TcxDataSortOrder::soDescending); });
        // Off for a grouped column, in line with Ctrl+click on its header, which leaves its order
        // alone.
        AddItem(menu, scxMenuClearSorting,
                sortable && c.SortOrder() != TcxDataSortOrder::soNone && c.GroupIndex() < 0,
                [&view, &c] { SortBy(view, c, TcxDataSortOrder::soNone); });
        menu.addSeparator();
        if (c.GroupIndex() >= 0) {
            AddItem(menu, scxMenuRemoveFromGrouping, true,
                    [&view, &c] { view.GroupByColumn(c, -1); });
        } else {
            // The count of grouped columns is the index after the last: with two grouped, the new
            // one goes in at 2, as the innermost level. It is read when the item is chosen.
            AddItem(menu, scxMenuGroupByThisField, c.Options().Grouping, [&view, &c] {
                view.GroupByColumn(c,
                                   static_cast<int>(view.DataController().GroupedItems().size()));
            });
        }
    }
    // The option is a plain field, so LayoutChanged has to follow for the view to take notice.
    AddCheck(menu, scxMenuGroupByBox, options.GroupByBox, true, [&view] {
        view.OptionsView().GroupByBox = !view.OptionsView().GroupByBox;
        view.LayoutChanged();
    });
    // Both column blocks are skipped for a null column, which leaves the group-by box and the two
    // footer switches.
    if (column != nullptr) {
        TcxGridColumn& c = *column;
        menu.addSeparator();
        QMenu* alignment = menu.addMenu(UiText(scxMenuAlignment));
        auto* exclusive = new QActionGroup(alignment);
        const std::pair<const TcxResourceString*, TAlignment> alignments[] = {
            {&scxMenuAlignLeft, TAlignment::taLeftJustify},
            {&scxMenuAlignRight, TAlignment::taRightJustify},
            {&scxMenuAlignCenter, TAlignment::taCenter},
        };
        for (const auto& [text, value] : alignments) {
            // The capture value = value copies the loop's binding into the lambda, which runs
            // after the loop has ended.
            QAction* action = AddCheck(*alignment, *text, c.HeaderAlignmentHorz() == value, true,
                                       [&c, value = value] { c.SetHeaderAlignmentHorz(value); });
            exclusive->addAction(action);
        }
        // Off for the last visible column, so this item cannot leave the grid without a header to
        // click.
        AddItem(menu, scxMenuRemoveThisColumn, view.VisibleColumns().size() > 1,
                [&c] { c.SetVisible(false); });
        AddItem(menu, scxMenuFieldChooser, true, [&view] { ShowFieldChooser(view); });
        menu.addSeparator();
        const std::vector<TcxGridColumn*> visible = view.VisibleColumns();
        const bool anySizable =
            std::any_of(visible.begin(), visible.end(),
                        [](const TcxGridColumn* one) { return one->Options().HorzSizing; });
        AddItem(menu, scxMenuBestFit, c.Options().HorzSizing,
                [&view, &c] { view.ApplyBestFit(&c); });
        AddItem(menu, scxMenuBestFitAllColumns, anySizable,
                [&view] { view.ApplyBestFit(nullptr); });
    }
    menu.addSeparator();
    AddCheck(menu, scxMenuFooter, options.Footer, true, [&view] {
        view.OptionsView().Footer = !view.OptionsView().Footer;
        view.LayoutChanged();
    });
    AddCheck(menu, scxMenuGroupFooters,
             options.GroupFooters != TcxGridGroupFootersMode::gfInvisible, true, [&view] {
                 // Any mode other than gfInvisible counts as on. Switching off and on again ends
                 // in gfVisibleWhenExpanded, whichever visible mode was set before.
                 TcxGridTableOptionsView& current = view.OptionsView();
                 current.GroupFooters = current.GroupFooters == TcxGridGroupFootersMode::gfInvisible
                                            ? TcxGridGroupFootersMode::gfVisibleWhenExpanded
                                            : TcxGridGroupFootersMode::gfInvisible;
                 view.LayoutChanged();
             });
}

void FillFooterMenu(QMenu& menu, TcxGridTableView& view, TcxGridColumn& column, int group) {
    TcxGridDBDataController& data = view.DataController();
    // Only the sign of group matters: -1 edits the grid's footer, while 0, 1 and deeper levels
    // share the default group summaries, so a choice made in one group's footer applies to the
    // other levels too.
    TcxDataSummaryItems& items =
        group < 0 ? data.FooterSummaryItems()
                  : static_cast<TcxDataSummaryItems&>(data.DefaultGroupSummaryItems());
    const TcxGridTableOptionsView& options = view.OptionsView();
    // With several summaries a column stacks them: each kind is checked while present and
    // toggles alone; otherwise a choice replaces the column's summary.
    const bool stacked =
        group < 0 ? options.FooterMultiSummaries : options.GroupFooterMultiSummaries;
    const int item = column.Index();
    constexpr TcxSummaryPosition footer = TcxSummaryPosition::spFooter;
    const bool numbers = SummarisesNumbers(column);
    const bool none = items.ItemsOf(item, footer).empty();
    // Exclusive checks fit only the mode where a column has one summary; with stacking, several
    // kinds can be checked at once.
    QActionGroup* exclusive = stacked ? nullptr : new QActionGroup(&menu);
    const struct {
        const TcxResourceString* text;
        TcxSummaryKind kind;
        bool enabled;
    } choices[] = {
        {&scxMenuSummarySum, TcxSummaryKind::skSum, numbers},
        {&scxMenuSummaryMin, TcxSummaryKind::skMin, true},
        {&scxMenuSummaryMax, TcxSummaryKind::skMax, true},
        {&scxMenuSummaryCount, TcxSummaryKind::skCount, true},
        {&scxMenuSummaryAverage, TcxSummaryKind::skAverage, numbers},
        {group < 0 ? &scxMenuSummaryNone : &scxMenuGroupSummaryNone, TcxSummaryKind::skNone, true},
    };
    for (const auto& choice : choices) {
        const TcxSummaryKind kind = choice.kind;
        if (kind == TcxSummaryKind::skNone) menu.addSeparator();
        // None is checked when the column has no footer summary at all; each other kind is looked
        // up by itself.
        const bool checked =
            kind == TcxSummaryKind::skNone ? none : items.HasKind(item, footer, kind);
        QAction* action =
            AddCheck(menu, *choice.text, checked, choice.enabled, [&items, item, kind, stacked] {
                if (stacked)
                    items.ToggleKindOf(item, footer, kind);
                else
                    items.SetKindOf(item, footer, kind);
            });
        if (exclusive != nullptr) exclusive->addAction(action);
    }
}

}  // namespace kord
