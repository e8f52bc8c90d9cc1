// The gallery's states of the grid's interaction: the footer menu with stacked summaries, a
// column's filter list, the filter builder with a nested group, the field chooser and a header
// dragged into the group-by box.
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>

#include "gallery_window.h"
#include "platform/core/code_page.h"
#include "platform/ui/grid/dialogs/field_chooser.h"
#include "platform/ui/grid/dialogs/filter_builder_dialog.h"
#include "platform/ui/grid/dialogs/filter_popup.h"
#include "platform/ui/grid/view/view_info.h"
#include "platform/ui/grid/widget/grid_menus.h"

namespace kord::gallery {
namespace {

// Integer halves round down: Left 10 and width 25 give x = 22.
QPoint CenterOf(const TRect& rect) {
    return {rect.Left + rect.Width() / 2, rect.Top + rect.Height() / 2};
}

// sendEvent delivers the event at once, so the widget has handled it when this returns. The
// buttons argument is the state after the event: the left button is still held for a press or a
// move, which lets a move count as a drag, and no button is held after a release.
void SendMouse(QWidget& widget, QEvent::Type type, QPoint at) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

}  // namespace

// Puts the grid of page 0 into the state with this name. What floats over the form is left in
// overlay_, with its place in form coordinates in overlayAt_; the dialog goes to pictured_
// instead. An unknown name returns false, but the territory has been focused by then.
bool GalleryWindow::ApplyInteractionState(const std::string& name) {
    TcxGrid& grid = form_.Grid(0);
    TcxGridDBBandedTableView& view = form_.View(0);
    TcxGridColumn& schoolName = *view.FindColumnByFieldName("SCName");
    TcxGridColumn& count = *view.FindColumnByFieldName("C");
    FocusTerritory("Барський район");
    // Events queued by the focus change run before the branches below read header and footer
    // positions.
    QApplication::processEvents();
    if (name == "footer-menu") {
        TcxDataSummaryItems& footer = view.DataController().FooterSummaryItems();
        footer.Add(count.Index(), TcxSummaryPosition::spFooter, TcxSummaryKind::skSum);
        footer.Add(count.Index(), TcxSummaryPosition::spFooter, TcxSummaryKind::skMax);
        footer.Add(schoolName.Index(), TcxSummaryPosition::spFooter, TcxSummaryKind::skCount);
        view.OptionsView().Footer = true;
        // The count column has both a sum and a maximum, so the footer must allow more than one
        // summary per column.
        view.OptionsView().FooterMultiSummaries = true;
        view.LayoutChanged();
        auto menu = std::make_unique<QMenu>(&form_);
        FillFooterMenu(*menu, view, count, -1);
        // The menu is not shown here, so it is sized explicitly before its height is used to place
        // it.
        menu->adjustSize();
        const TcxGridTableViewInfo& info = view.ViewInfo();
        const QPoint at(info.ColumnHeaderOf(count)->Bounds.Left + 10, info.Footer().Bounds.Top);
        overlay_ = menu.get();
        // Subtracting the height rests the menu's lower edge on the top of the footer: a footer at
        // y = 600 and a menu 200 high give y = 400.
        overlayAt_ = grid.mapTo(&form_, at) - QPoint(0, menu->height());
        popup_ = std::move(menu);
    } else if (name == "filter-list") {
        const TRect header = view.ViewInfo().ColumnHeaderOf(schoolName)->Bounds;
        const QPoint below(header.Left, header.Bottom);
        ShowFilterPopup(grid, view, schoolName, grid.mapToGlobal(below));
        // The popup is reached through the list inside it: findChild searches the grid's
        // descendants for a QListWidget, and window() climbs from there to the top-level widget.
        QWidget* popup = grid.findChild<QListWidget*>()->window();
        QApplication::processEvents();
        overlay_ = popup;
        overlayAt_ = grid.mapTo(&form_, below);
    } else if (name == "filter-builder") {
        TcxDataFilterCriteria& filter = view.DataController().Filter();
        const int item = schoolName.Index();
        // The additions between BeginUpdate and EndUpdate belong to one change: a count above 20
        // at the root, and beside it a nested OR group with two name patterns. The patterns go
        // through Utf8ToAnsi, as the school names in the sample tables do.
        filter.BeginUpdate();
        filter.Root().AddItem(count.Index(), TcxFilterOperatorKind::foGreater, Variant(int64_t{20}),
                              "20");
        auto& either = filter.Root().AddItemList(TcxFilterBoolOperatorKind::fboOr);
        either.AddItem(item, TcxFilterOperatorKind::foLike, Variant(Utf8ToAnsi("%гімназія%")),
                       Utf8ToAnsi("%гімназія%"));
        either.AddItem(item, TcxFilterOperatorKind::foLike, Variant(Utf8ToAnsi("%ліцей%")),
                       Utf8ToAnsi("%ліцей%"));
        filter.EndUpdate();
        auto dialog = std::make_unique<TcxFilterBuilderDialog>(&form_, view);
        pictured_ = dialog.get();
        popup_ = std::move(dialog);
    } else if (name == "field-chooser") {
        view.FindColumnByFieldName("ScTypeID")->SetVisible(false);
        view.FindColumnByFieldName("C9Per")->SetVisible(false);
        view.FindColumnByFieldName("C10Per")->SetVisible(false);
        QWidget& chooser = ShowFieldChooser(view);
        QApplication::processEvents();
        overlay_ = &chooser;
        // Places the chooser 30 pixels in from the grid's right edge: a grid 1000 wide and a
        // chooser 200 wide give x = 770.
        overlayAt_ = grid.mapTo(&form_, QPoint(grid.width() - chooser.width() - 30, 90));
    } else if (name == "group-drag") {
        view.OptionsView().GroupByBox = true;
        // Grouping by one column first puts a button into the group-by box; front() below needs at
        // least one item there.
        view.GroupByColumn(*view.FindColumnByFieldName("ScTypeID"), 0);
        view.DataController().FullExpand();
        view.LayoutChanged();
        const TcxGridTableViewInfo& info = view.ViewInfo();
        const QPoint from = CenterOf(info.ColumnHeaderOf(count)->OwnBounds());
        const TRect button = info.GroupByBoxItems().front().second;
        const QPoint to(button.Right + 70, button.Top + button.Height() / 2 + 4);
        // A press, a move to the midpoint and a move to the target. No release follows, so the
        // drag is still under way when the function returns.
        SendMouse(grid, QEvent::MouseButtonPress, from);
        SendMouse(grid, QEvent::MouseMove, (from + to) / 2);
        SendMouse(grid, QEvent::MouseMove, to);
    } else {
        return false;
    }
    return true;
}

}  // namespace kord::gallery
