/*
 * Brings the viewer's main window into a named state and takes a picture of it. ApplyState drives
 * the form and its grids, and notes in window_, overlay_ or pictured_ when something other than
 * the bare form is to be pictured; Picture then reads those pointers, so it is called after
 * ApplyState. popup_ owns the menu or dialog that pictured_ points to.
 */
#include "gallery_window.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>

#include "platform/core/code_page.h"
#include "platform/ui/grid/dialogs/custom_filter_dialog.h"
#include "platform/ui/grid/widget/grid_menus.h"

namespace kord::gallery {

namespace {

// A page in the ultra-flat look beside the first one, in the Office 2003 look.
constexpr int kMathematicsPage = 2;

}  // namespace

// Looks the name up among the tree's nodes, then focuses by the ID in the node's first text. The
// first node with the name wins, and a name that is not found leaves the focus where it was.
void GalleryWindow::FocusTerritory(const char* utf8Name) {
    // The node texts are in the ANSI code page, so the UTF-8 name is converted once before
    // comparing.
    const std::string wanted = Utf8ToAnsi(utf8Name);
    const TcxTreeListNodes& nodes = form_.tlRegions.Nodes();
    for (int i = 0; i < nodes.Count(); ++i) {
        TcxTreeListNode& node = nodes.Nodes(i);
        if (node.Texts(2) == wanted) {
            form_.FocusTerritory(node.Texts(0));
            return;
        }
    }
}

// The list is built on the first call and lives as long as the program, so the reference stays
// valid. A state added here also needs a branch in ApplyState or in one of the two functions it
// falls back on.
const std::vector<std::string>& GalleryWindow::StateNames() {
    static const std::vector<std::string> names = {
        "district",    "region",         "empty",         "grouped",       "filtered",
        "search",      "tree-search",    "header-menu",   "custom-filter", "footer-menu",
        "filter-list", "filter-builder", "field-chooser", "group-drag",    "find",
        "chart",       "compare",        "rank"};
    return names;
}

bool GalleryWindow::ApplyState(const std::string& name, QSize size) {
    // Destroying the old popup leaves pictured_ dangling until the next line clears it. Only these
    // pointers are reset here; changes that an earlier state made to the form are not undone.
    popup_.reset();
    pictured_ = nullptr;
    window_ = nullptr;
    overlay_ = nullptr;
    if (name == "district") {
        FocusTerritory("Барський район");
    } else if (name == "region") {
        FocusTerritory("Вінницька область");
    } else if (name == "empty") {
        FocusTerritory("УКРАЇНА");
    } else if (name == "grouped") {
        FocusTerritory("Вінницька область");
        form_.ActivatePage(kMathematicsPage);
        TcxGridDBBandedTableView& view = form_.View(kMathematicsPage);
        TcxGridDBDataController& data = view.DataController();
        TcxGridColumn& type = *view.FindColumnByFieldName("ScTypeID");
        TcxGridColumn& count = *view.FindColumnByFieldName("C");
        TcxGridColumn& top = *view.FindColumnByFieldName("C10Per");
        view.GroupByColumn(type, 0);
        data.FooterSummaryItems().Add(count.Index(), TcxSummaryPosition::spFooter,
                                      TcxSummaryKind::skSum);
        data.FooterSummaryItems().Add(top.Index(), TcxSummaryPosition::spFooter,
                                      TcxSummaryKind::skAverage);
        data.DefaultGroupSummaryItems().Add(-1, TcxSummaryPosition::spGroup,
                                            TcxSummaryKind::skCount);
        data.DefaultGroupSummaryItems().Add(count.Index(), TcxSummaryPosition::spFooter,
                                            TcxSummaryKind::skSum);
        view.OptionsView().Footer = true;
        view.OptionsView().GroupByBox = true;
        view.OptionsView().GroupFooters = TcxGridGroupFootersMode::gfVisibleWhenExpanded;
        // The group footers are set to show for expanded groups, so the groups are opened to bring
        // them into the picture.
        data.FullExpand();
        view.LayoutChanged();
    } else if (name == "filtered") {
        FocusTerritory("м.Вінниця. Ленінський район міста");
        TcxGridDBBandedTableView& view = form_.View(0);
        TcxDataFilterCriteria& filter = view.DataController().Filter();
        const int item = view.FindColumnByFieldName("SCName")->Index();
        // Both patterns go in within one update, so the filter is not applied with only half of
        // its conditions. They hang on an "or" list: a school passes when its name contains either
        // word.
        filter.BeginUpdate();
        auto& either = filter.Root().AddItemList(TcxFilterBoolOperatorKind::fboOr);
        for (const char* pattern : {"%гімназія%", "%ліцей%"})
            either.AddItem(item, TcxFilterOperatorKind::foLike, Variant(Utf8ToAnsi(pattern)),
                           Utf8ToAnsi(pattern));
        filter.EndUpdate();
    } else if (name == "search") {
        FocusTerritory("Тульчинський район");
        // The search ends when the grid loses the keyboard focus: give it first.
        form_.Grid(0).setFocus();
        QApplication::processEvents();
        form_.View(0).IncSearchAppend(Utf8ToAnsi("Тульчинська с"));
    } else if (name == "tree-search") {
        form_.tlRegions.setFocus();
        QApplication::processEvents();
        form_.tlRegions.IncSearchAppend(Utf8ToAnsi("м.Лу"));
    } else if (name == "header-menu") {
        FocusTerritory("Барський район");
        auto menu = std::make_unique<QMenu>(&form_);
        FillHeaderMenu(*menu, form_.View(0), form_.View(0).FindColumnByFieldName("SCName"));
        // The raw pointer is taken before the move, which leaves `menu` null.
        pictured_ = menu.get();
        popup_ = std::move(menu);
    } else if (name == "custom-filter") {
        FocusTerritory("Барський район");
        TcxGridDBBandedTableView& view = form_.View(0);
        auto dialog = std::make_unique<TcxCustomFilterDialog>(
            &form_, view, *view.FindColumnByFieldName("SCName"));
        dialog->SetCondition(0, TcxFilterOperatorKind::foLike, QString::fromUtf8("%ліцей%"));
        dialog->SetCondition(1, TcxFilterOperatorKind::foLike, QString::fromUtf8("%гімназія%"));
        dialog->SetBoolOperator(TcxFilterBoolOperatorKind::fboOr);
        pictured_ = dialog.get();
        popup_ = std::move(dialog);
    } else {
        // The feature states are tried only when the interaction states do not know the name. A
        // name that neither knows gives false, with the pointers already cleared.
        return ApplyInteractionState(name) || ApplyFeatureState(name, size);
    }
    return true;
}

QPixmap GalleryWindow::Picture() {
    // Pending layout and paint events are handled first, so that the picture shows the state just
    // applied.
    QApplication::processEvents();
    // A separate window goes before an overlay, an overlay before a popup, and the form itself is
    // pictured when none of them is set.
    if (window_ != nullptr) return window_->grab();
    if (overlay_ != nullptr) {
        QPixmap picture = form_.grab();
        QPainter painter(&picture);
        const QPixmap window = overlay_->grab();
        painter.drawPixmap(overlayAt_, window);
        painter.setPen(form_.palette().color(QPalette::Shadow));
        // A one-pixel outline covers one pixel more than the rectangle's width and height, so both
        // are reduced by one: a 200 by 100 window gets a 199 by 99 rectangle, whose border falls
        // on the window's own edge pixels.
        painter.drawRect(QRect(overlayAt_, window.size()).adjusted(0, 0, -1, -1));
        return picture;
    }
    if (pictured_ == nullptr) return form_.grab();
    // The popup was filled but not shown by ApplyState, so it is given the size of its contents
    // here before it is grabbed.
    pictured_->adjustSize();
    pictured_->ensurePolished();
    return pictured_->grab();
}

}  // namespace kord::gallery
