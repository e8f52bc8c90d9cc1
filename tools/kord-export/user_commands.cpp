#include "tools/kord-export/user_commands.h"

#include <QAction>
#include <QMenu>

#include "platform/core/code_page.h"
#include "platform/core/texts/grid_strings.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/widget/grid_menus.h"

namespace kord {

namespace {

TcxGridColumn& VisibleColumnOf(TcxGridTableView& view, const std::string& field) {
    TcxGridColumn* column = view.FindColumnByFieldName(field);
    if (column == nullptr || !column->Visible()) throw ExportUsageError("Невідоме поле " + field);
    return *column;
}

// The menu item of this text when the menu offers it enabled, else none.
QAction* OfferedMenuItem(QMenu& menu, const TcxResourceString& text) {
    for (QAction* action : menu.actions())
        if (action->text() == UiText(text)) return action->isEnabled() ? action : nullptr;
    return nullptr;
}

bool ChooseHeaderMenuItem(TcxGridTableView& view, TcxGridColumn& column,
                          const TcxResourceString& text) {
    QMenu menu;
    FillHeaderMenu(menu, view, &column);
    QAction* item = OfferedMenuItem(menu, text);
    if (item != nullptr) item->trigger();
    return item != nullptr;
}

const TcxResourceString& SummaryMenuText(TcxSummaryKind kind) {
    switch (kind) {
        case TcxSummaryKind::skSum:
            return scxMenuSummarySum;
        case TcxSummaryKind::skMin:
            return scxMenuSummaryMin;
        case TcxSummaryKind::skMax:
            return scxMenuSummaryMax;
        case TcxSummaryKind::skCount:
            return scxMenuSummaryCount;
        case TcxSummaryKind::skAverage:
        case TcxSummaryKind::skNone:
            break;
    }
    return scxMenuSummaryAverage;
}

void Sort(TcxGridTableView& view, TcxGridColumn& column, bool descending, bool additive) {
    if (!column.Options().Sorting)
        throw ExportUsageError("Поле " + column.FieldName() + " не можна сортувати");
    // A click sorts ascending, or turns a sorted column round: a second click reaches the
    // order asked for when the first did not.
    const TcxDataSortOrder wanted =
        descending ? TcxDataSortOrder::soDescending : TcxDataSortOrder::soAscending;
    view.HeaderClicked(column, additive);
    if (column.SortOrder() != wanted) view.HeaderClicked(column, additive);
}

void GroupBy(TcxGridTableView& view, TcxGridColumn& column) {
    if (column.GroupIndex() >= 0) return;
    if (!ChooseHeaderMenuItem(view, column, scxMenuGroupByThisField))
        throw ExportUsageError("За полем " + column.FieldName() + " не можна групувати");
}

// Switches the footer or the group footers on through the header menu, then chooses the summary
// in the footer menu of the column. A column that has a summary there already takes the next one
// beside it: the view shows several summaries per column, and the menu then adds a kind instead
// of replacing the column's.
void AddSummary(TcxGridTableView& view, TcxGridColumn& column, TcxSummaryKind kind, bool group) {
    TcxGridTableOptionsView& options = view.OptionsView();
    const bool shown =
        group ? options.GroupFooters != TcxGridGroupFootersMode::gfInvisible : options.Footer;
    if (!shown) ChooseHeaderMenuItem(view, column, group ? scxMenuGroupFooters : scxMenuFooter);
    TcxGridDBDataController& data = view.DataController();
    const TcxDataSummaryItems& items =
        group ? static_cast<const TcxDataSummaryItems&>(data.DefaultGroupSummaryItems())
              : data.FooterSummaryItems();
    constexpr TcxSummaryPosition footer = TcxSummaryPosition::spFooter;
    if (items.HasKind(column.Index(), footer, kind)) return;
    if (!items.ItemsOf(column.Index(), footer).empty()) {
        (group ? options.GroupFooterMultiSummaries : options.FooterMultiSummaries) = true;
        view.LayoutChanged();
    }
    QMenu menu;
    FillFooterMenu(menu, view, column, group ? 0 : -1);
    const TcxResourceString& text = SummaryMenuText(kind);
    QAction* item = OfferedMenuItem(menu, text);
    if (item == nullptr)
        throw ExportUsageError("Підсумок \"" + AnsiToUtf8(cxGetResourceString(text)) +
                               "\" не можна обрати для поля " + column.FieldName());
    item->trigger();
}

}  // namespace

void ApplyGridAction(TcxGridTableView& view, const TGridAction& action, bool firstSort) {
    TcxGridColumn& column = VisibleColumnOf(view, action.field);
    switch (action.kind) {
        case TGridActionKind::Sort:
            Sort(view, column, action.descending, !firstSort);
            break;
        case TGridActionKind::GroupBy:
            GroupBy(view, column);
            break;
        case TGridActionKind::Footer:
            AddSummary(view, column, action.summary, false);
            break;
        case TGridActionKind::GroupFooter:
            AddSummary(view, column, action.summary, true);
            break;
    }
}

}  // namespace kord
