#include "gallery_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

#include "data/subjects.h"
#include "platform/core/code_page.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/dialogs/custom_filter_dialog.h"
#include "platform/ui/grid/widget/grid_menus.h"

namespace kord::gallery {

namespace {

// The pages of the viewer that the gallery shows: the first page, in its own look, and one of
// the ten others.
constexpr std::array<int, 2> kShownPages = {0, 2};

}  // namespace

GalleryWindow::GalleryWindow() : styles_(CreateGridStyles(repository_)) {
    setWindowTitle(QString::fromUtf8("Галерея компонентів КОРД 2010"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(&splitter_);
    splitter_.addWidget(&tree_);
    splitter_.addWidget(&box_);
    splitter_.setStretchFactor(1, 1);
    splitter_.setSizes({250, 900});

    tree_.SetKeyField("ID");
    tree_.SetParentField("ParentID");
    tree_.SetRootValue(Variant(-1));
    tree_.CreateColumn().SetFieldName("ID");
    tree_.Columns(0).SetVisible(false);
    tree_.CreateColumn().SetFieldName("ParentID");
    tree_.Columns(1).SetVisible(false);
    TcxDBTreeListColumn& name = tree_.CreateColumn();
    name.SetFieldName("TerName");
    tree_.OptionsView().CellMaxLineCount = 2;
    tree_.OptionsBehavior().IncSearch = true;
    tree_.OptionsBehavior().IncSearchItem = &name;
    tree_.OptionsBehavior().CellHints = true;
    tree_.Styles().Selection = styles_.sSelect;
    tree_.Styles().Inactive = styles_.sSelect;
    tree_.Styles().IncSearch = styles_.sIncSearch;
    tree_.LookAndFeel() = {TcxLookAndFeelKind::lfOffice11, true};
    tree_.OnFocusedNodeChanged = [this](TcxDBTreeList&, TcxTreeListNode*, TcxTreeListNode* node) {
        TerritoryFocused(node);
    };

    auto* boxLayout = new QVBoxLayout(&box_);
    boxLayout->addWidget(&pages_);
    for (int page = 0; page < 2; ++page) {
        TcxGrid& grid = grids_[static_cast<size_t>(page)];
        const int pageIndex = kShownPages[static_cast<size_t>(page)];
        views_[static_cast<size_t>(page)] =
            &CreateSubjectView(grid, pageIndex, styles_, tables_.schoolTypesSource);
        const std::string_view caption = kSubjects[static_cast<size_t>(pageIndex)].caption;
        pages_.addTab(&grid,
                      QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    }
    tree_.SetDataSource(&tables_.regionsSource);
    if (TcxTreeListNode* country = tree_.FocusedNode()) tree_.Expand(*country, false);
}

// --- the viewer's navigation, in small ----------------------------------------------------------

void GalleryWindow::TerritoryFocused(TcxTreeListNode* node) {
    if (node == nullptr) return;
    TdxMemData& regions = tables_.regions;
    const std::string parent = regions.FieldByName("ParentID").AsString();
    std::string caption = regions.FieldByName("TerName").AsString();
    if (!parent.empty() && parent != "0000000000") {
        caption = regions.Lookup("ID", Variant(parent), "TerName").AsAnsiString() + ", " + caption;
    }
    box_.setTitle(ToQString(caption));
    level_ = node->Level();
    focusedId_ = regions.FieldByName("ID").AsString();
    for (TcxGridDBBandedTableView* view : views_) {
        if (view != nullptr) {
            view->Bands(0).SetCaption(
                Utf8ToAnsi(level_ == 2 ? kSchoolBandCaption : kDistrictBandCaption));
        }
    }
    SwitchDataSources();
}

void GalleryWindow::SwitchDataSources() {
    for (TcxGridDBBandedTableView* view : views_) {
        if (view != nullptr) view->DataController().SetDataSource(nullptr);
    }
    if (level_ == 0) return;
    TdxMemData& table = level_ == 1 ? tables_.districts : tables_.schools;
    TDataSource& source = level_ == 1 ? tables_.districtsSource : tables_.schoolsSource;
    const char* field = level_ == 1 ? "ParentID" : "ID";
    const std::string wanted = focusedId_;
    table.DisableControls();
    for (TcxGridDBBandedTableView* view : views_) view->DataController().SetDataSource(&source);
    table.SetOnFilterRecord([field, wanted](TDataSet& data, bool& accept) {
        accept = data.FieldByName(field).AsString() == wanted;
    });
    table.SetFiltered(true);
    table.RefreshFilter();
    table.EnableControls();
}

void GalleryWindow::FocusTerritory(const char* utf8Name) {
    const std::string wanted = Utf8ToAnsi(utf8Name);
    const TcxTreeListNodes& nodes = tree_.Nodes();
    for (int i = 0; i < nodes.Count(); ++i) {
        TcxTreeListNode& node = nodes.Nodes(i);
        if (node.Texts(2) == wanted) {
            tree_.SetFocusedNode(&node);
            return;
        }
    }
}

// --- states ----------------------------------------------------------------------------------

const std::vector<std::string>& GalleryWindow::StateNames() {
    static const std::vector<std::string> names = {"district",    "region",      "empty",
                                                   "grouped",     "filtered",    "search",
                                                   "tree-search", "header-menu", "custom-filter"};
    return names;
}

bool GalleryWindow::ApplyState(const std::string& name) {
    popup_.reset();
    pictured_ = nullptr;
    if (name == "district") {
        FocusTerritory("Барський район");
    } else if (name == "region") {
        FocusTerritory("Вінницька область");
    } else if (name == "empty") {
        FocusTerritory("УКРАЇНА");
    } else if (name == "grouped") {
        FocusTerritory("м.Вінниця");
        pages_.setCurrentIndex(1);
        TcxGridDBBandedTableView& view = View(1);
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
        data.FullExpand();
        view.LayoutChanged();
    } else if (name == "filtered") {
        FocusTerritory("м.Вінниця");
        TcxGridDBBandedTableView& view = View(0);
        TcxDataFilterCriteria& filter = view.DataController().Filter();
        const int item = view.FindColumnByFieldName("SCName")->Index();
        filter.BeginUpdate();
        auto& either = filter.Root().AddItemList(TcxFilterBoolOperatorKind::fboOr);
        either.AddItem(item, TcxFilterOperatorKind::foLike, Variant(Utf8ToAnsi("Гімназія%")),
                       Utf8ToAnsi("Гімназія%"));
        either.AddItem(item, TcxFilterOperatorKind::foLike, Variant(Utf8ToAnsi("Ліцей%")),
                       Utf8ToAnsi("Ліцей%"));
        filter.EndUpdate();
    } else if (name == "search") {
        FocusTerritory("Тульчинський район");
        // The search ends when the grid loses the keyboard focus: give it first.
        grids_[0].setFocus();
        QApplication::processEvents();
        View(0).IncSearchAppend(Utf8ToAnsi("Спец"));
    } else if (name == "tree-search") {
        tree_.setFocus();
        QApplication::processEvents();
        tree_.IncSearchAppend(Utf8ToAnsi("м.Лу"));
    } else if (name == "header-menu") {
        FocusTerritory("Барський район");
        auto menu = std::make_unique<QMenu>(this);
        FillHeaderMenu(*menu, View(0), View(0).FindColumnByFieldName("SCName"));
        pictured_ = menu.get();
        popup_ = std::move(menu);
    } else if (name == "custom-filter") {
        FocusTerritory("Барський район");
        TcxGridDBBandedTableView& view = View(0);
        auto dialog = std::make_unique<TcxCustomFilterDialog>(
            this, view, *view.FindColumnByFieldName("SCName"));
        dialog->SetCondition(0, TcxFilterOperatorKind::foLike, QString::fromUtf8("%ліцей%"));
        dialog->SetCondition(1, TcxFilterOperatorKind::foLike, QString::fromUtf8("%гімназія%"));
        dialog->SetBoolOperator(TcxFilterBoolOperatorKind::fboOr);
        pictured_ = dialog.get();
        popup_ = std::move(dialog);
    } else {
        return false;
    }
    return true;
}

QPixmap GalleryWindow::Picture() {
    QApplication::processEvents();
    if (pictured_ == nullptr) return grab();
    pictured_->adjustSize();
    pictured_->ensurePolished();
    return pictured_->grab();
}

}  // namespace kord::gallery
