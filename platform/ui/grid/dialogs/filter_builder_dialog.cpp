/*
 * Edits a filter as a tree whose cells hold combo boxes, and those boxes are the record of the
 * edits until they are read back. Show fills the tree from criteria, with Load recursing through
 * NewGroup and NewCondition; Build goes the other way, with Store recursing into a separate
 * filter. Apply copies that result into the view's filter, SaveFile writes it to a file, and
 * OpenFile hands a file's criteria to Show. A flag on the item tells groups from conditions, and
 * root_ must be a live group whenever conditions are added or the tree is read.
 */
#include "platform/ui/grid/dialogs/filter_builder_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/texts/grid_strings.h"
#include "platform/ui/common/edit_menu.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/dialogs/custom_filter_dialog.h"
#include "platform/ui/grid/dialogs/filter_file_io.h"
#include "platform/ui/grid/dialogs/filter_values.h"
#include "platform/ui/grid/dialogs/invalid_value_box.h"
#include "platform/ui/grid/view/table_view.h"
#include "platform/ui/shell/save_dialog.h"

namespace kord {
namespace {

// Tree columns: the joining word or the column, the operator, the value.
enum Column { kSubject = 0, kOperator = 1, kValue = 2 };
constexpr int kIsGroupRole = Qt::UserRole;

// The cast is unchecked, so ask only for cells that hold a combo box: the subject of a group, all
// three of a condition. A group's other cells have no widget and give null.
QComboBox* ComboAt(QTreeWidget& tree, QTreeWidgetItem* item, int column) {
    return static_cast<QComboBox*>(tree.itemWidget(item, column));
}

bool IsGroup(const QTreeWidgetItem* item) {
    return item->data(kSubject, kIsGroupRole).toBool();
}

// The file to open or to save as, or none when the user cancels.
QString ChooseFilterFile(QWidget& parent, bool save) {
    QFileDialog dialog(&parent,
                       UiText(save ? scxFilterBuilderSaveTitle : scxFilterBuilderOpenTitle));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(TSaveDialog::NameFilters(UiText(scxFilterBuilderFileFilter)));
    dialog.setDefaultSuffix(UiText(scxFilterBuilderFileExtension));
    dialog.setLabelText(QFileDialog::LookIn, UiText(scxFileDialogLookIn));
    dialog.setLabelText(QFileDialog::FileName, UiText(scxFileDialogFileName));
    dialog.setLabelText(QFileDialog::FileType, UiText(scxFileDialogFileType));
    dialog.setLabelText(QFileDialog::Accept, UiText(save ? scxFileDialogSave : scxFileDialogOpen));
    dialog.setLabelText(QFileDialog::Reject, UiText(scxFilterBuilderCancel));
    if (save) dialog.selectFile(UiText(scxFilterBuilderDefaultFileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace

TcxFilterBuilderDialog::TcxFilterBuilderDialog(QWidget* parent, TcxGridTableView& view)
    : QDialog(parent), view_(view), tree_(this) {
    setWindowTitle(UiText(scxFilterBuilderCaption));
    auto* layout = new QVBoxLayout(this);
    tree_.setColumnCount(3);
    tree_.setHeaderHidden(true);
    tree_.header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree_.setMinimumSize(560, 260);
    layout->addWidget(&tree_);

    auto* editing = new QHBoxLayout;
    const auto addButton = [&](const TcxResourceString& text, auto run) {
        auto* button = new QPushButton(UiText(text), this);
        connect(button, &QPushButton::clicked, this, run);
        editing->addWidget(button);
    };
    addButton(scxFilterAddCondition, [this] { AddCondition(); });
    addButton(scxFilterAddGroup, [this] { AddGroup(); });
    addButton(scxFilterRemoveRow, [this] { RemoveSelected(); });
    addButton(scxFilterClearAll, [this] { ClearAll(); });
    editing->addStretch();
    layout->addLayout(editing);

    auto* files = new QHBoxLayout;
    const auto addFileButton = [&](const TcxResourceString& text, const TcxResourceString& hint,
                                   bool save) {
        auto* button = new QPushButton(UiText(text), this);
        button->setToolTip(UiText(hint));
        // save is captured by value because the click comes after this helper's parameters are
        // gone.
        connect(button, &QPushButton::clicked, this, [this, save] {
            const QString path = ChooseFilterFile(*this, save);
            if (path.isEmpty()) return;
            if (save)
                SaveFile(path);
            else
                OpenFile(path);
        });
        files->addWidget(button);
    };
    addFileButton(scxFilterBuilderOpen, scxFilterBuilderOpenTitle, false);
    addFileButton(scxFilterBuilderSaveAs, scxFilterBuilderSaveTitle, true);
    files->addStretch();

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(UiText(scxFilterBuilderOk), QDialogButtonBox::AcceptRole);
    buttons->addButton(UiText(scxFilterBuilderCancel), QDialogButtonBox::RejectRole);
    QPushButton* apply =
        buttons->addButton(UiText(scxFilterBuilderApply), QDialogButtonBox::ApplyRole);
    // accept is virtual, so this reaches the override below, which closes the dialog only after a
    // successful Apply.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A button of the apply role does not emit accepted, so it needs its own connection; it
    // applies and leaves the dialog open.
    connect(apply, &QPushButton::clicked, this, [this] { Apply(); });
    files->addWidget(buttons);
    layout->addLayout(files);

    Show(view.DataController().Filter().Root());
}

// Clearing deletes the items with their boxes, root_ among them, so the new root is assigned
// before Load, whose NewCondition calls write to root_.
void TcxFilterBuilderDialog::Show(const TcxFilterCriteriaItemList& criteria) {
    tree_.clear();
    root_ = NewGroup(nullptr, criteria.BoolOperator());
    Load(criteria, root_);
    // NewCondition already drops the hint; this covers criteria that hold nothing but empty
    // groups.
    if (criteria.Count() > 0) root_->setText(kValue, QString());
    tree_.expandAll();
}

// The item must already belong to the tree, as setItemWidget needs its index there; the tree then
// owns the widget.
void TcxFilterBuilderDialog::Place(QTreeWidgetItem* item, int column, QWidget* widget) {
    // The tree sizes its columns by the items' own size hints: they carry the widgets'.
    item->setSizeHint(column, widget->sizeHint());
    tree_.setItemWidget(item, column, widget);
}

// Makes a group under parent, or the root when parent is null. The joiner's position is its
// meaning: 0 is AND and 1 is OR, which Build and Store rely on when they read it back.
QTreeWidgetItem* TcxFilterBuilderDialog::NewGroup(QTreeWidgetItem* parent,
                                                  TcxFilterBoolOperatorKind op) {
    auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree_);
    item->setData(kSubject, kIsGroupRole, true);
    auto* joiner = new QComboBox(&tree_);
    joiner->addItem(UiText(scxCustomFilterAnd));
    joiner->addItem(UiText(scxCustomFilterOr));
    joiner->setCurrentIndex(op == TcxFilterBoolOperatorKind::fboAnd ? 0 : 1);
    Place(item, kSubject, joiner);
    if (parent == nullptr) {
        item->setText(kOperator, UiText(scxFilterRootCaption));
        item->setText(kValue, UiText(scxFilterAddConditionHint));
    }
    item->setExpanded(true);
    return item;
}

// When from is null the boxes keep their first entries and the value stays empty.
QTreeWidgetItem* TcxFilterBuilderDialog::NewCondition(QTreeWidgetItem* parent,
                                                      const TcxFilterCriteriaItem* from) {
    auto* item = new QTreeWidgetItem(parent);
    item->setData(kSubject, kIsGroupRole, false);
    auto* columns = new QComboBox(&tree_);
    // The box leaves out columns that cannot be filtered or customized, so each entry carries the
    // column's index: with columns 0 to 2 and 1 left out, the second entry holds 2. Store reads
    // that data, not the position.
    for (int i = 0; i < view_.ColumnCount(); ++i) {
        const TcxGridColumn& column = view_.Columns(i);
        if (column.VisibleForCustomization() && column.Options().Filtering)
            columns->addItem(ToQString(column.Caption()), i);
    }
    columns->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* operators = new QComboBox(&tree_);
    for (const TcxFilterOperatorKind op : OfferedFilterOperators())
        operators->addItem(ToQString(OperatorText(op)), static_cast<int>(op));
    auto* value = new QComboBox(&tree_);
    value->setEditable(true);
    // lineEdit() is null until the box is editable, so the order matters.
    UseOwnEditMenu(*value->lineEdit());
    value->setMinimumWidth(160);
    if (from != nullptr) {
        columns->setCurrentIndex(columns->findData(from->ItemIndex()));
        operators->setCurrentIndex(operators->findData(static_cast<int>(from->Operator())));
        value->setEditText(ToQString(from->DisplayValue()));
    }
    Place(item, kSubject, columns);
    Place(item, kOperator, operators);
    Place(item, kValue, value);
    root_->setText(kValue, QString());
    parent->setExpanded(true);
    return item;
}

// Keeps the order of the list, depth first; IsItemList is what makes each of the two casts valid.
void TcxFilterBuilderDialog::Load(const TcxFilterCriteriaItemList& list, QTreeWidgetItem* into) {
    for (int i = 0; i < list.Count(); ++i) {
        const TcxCustomFilterCriteriaItem& entry = list.Items(i);
        if (entry.IsItemList()) {
            const auto& group = static_cast<const TcxFilterCriteriaItemList&>(entry);
            Load(group, NewGroup(into, group.BoolOperator()));
            continue;
        }
        const auto& condition = static_cast<const TcxFilterCriteriaItem&>(entry);
        // A value list has no single value to edit; it is shown as one of its values' texts.
        NewCondition(into, &condition);
    }
}

// Conditions are only ever created under groups, so the parent of a selected condition is a group
// and never null.
QTreeWidgetItem* TcxFilterBuilderDialog::TargetGroup() const {
    QTreeWidgetItem* selected = tree_.currentItem();
    if (selected == nullptr) return root_;
    return IsGroup(selected) ? selected : selected->parent();
}

QTreeWidgetItem* TcxFilterBuilderDialog::AddCondition() {
    QTreeWidgetItem* item = NewCondition(TargetGroup(), nullptr);
    // Making the new row current sends the next addition into the same group.
    tree_.setCurrentItem(item);
    return item;
}

QTreeWidgetItem* TcxFilterBuilderDialog::AddGroup() {
    QTreeWidgetItem* group = NewGroup(TargetGroup(), TcxFilterBoolOperatorKind::fboAnd);
    // The group starts with one condition and then becomes current, so the next condition goes
    // into it.
    NewCondition(group, nullptr);
    tree_.setCurrentItem(group);
    return group;
}

void TcxFilterBuilderDialog::RemoveSelected() {
    QTreeWidgetItem* selected = tree_.currentItem();
    // The root stays, since root_ points to it and Build reads its joiner. Deleting another item
    // takes its whole subtree along.
    if (selected == nullptr || selected == root_) return;
    delete selected;  // a tree item is owned by its parent item until removed this way
}

void TcxFilterBuilderDialog::ClearAll() {
    // takeChildren detaches the items first, so deleting them does not disturb the list being
    // walked; the root and its AND or OR remain.
    for (QTreeWidgetItem* child : root_->takeChildren()) delete child;
    root_->setText(kValue, UiText(scxFilterAddConditionHint));
}

// Writes the children of group into the list, depth first, and stops at the first bad value. What
// was added before it stays in the list, so callers pass a filter they can throw away.
bool TcxFilterBuilderDialog::Store(QTreeWidgetItem* group, TcxFilterCriteriaItemList& into) {
    for (int i = 0; i < group->childCount(); ++i) {
        QTreeWidgetItem* child = group->child(i);
        if (IsGroup(child)) {
            auto& list = into.AddItemList(ComboAt(tree_, child, kSubject)->currentIndex() == 0
                                              ? TcxFilterBoolOperatorKind::fboAnd
                                              : TcxFilterBoolOperatorKind::fboOr);
            if (!Store(child, list)) return false;
            continue;
        }
        const int item = ComboAt(tree_, child, kSubject)->currentData().toInt();
        const auto op = static_cast<TcxFilterOperatorKind>(
            ComboAt(tree_, child, kOperator)->currentData().toInt());
        const std::string text = ToAnsi(ComboAt(tree_, child, kValue)->currentText());
        const std::optional<Variant> value = FilterValueFromText(view_.Columns(item), op, text);
        // An empty optional means the text was refused; a null Variant inside it would still count
        // as a value.
        if (!value) {
            tree_.setCurrentItem(child);
            ShowInvalidValueBox(*this);
            return false;
        }
        into.AddItem(item, op, *value, text);
    }
    return true;
}

// Store reads the joiners of child groups only, so the root's own is set here.
bool TcxFilterBuilderDialog::Build(TcxDataFilterCriteria& built) {
    built.Root().SetBoolOperator(ComboAt(tree_, root_, kSubject)->currentIndex() == 0
                                     ? TcxFilterBoolOperatorKind::fboAnd
                                     : TcxFilterBoolOperatorKind::fboOr);
    return Store(root_, built.Root());
}

bool TcxFilterBuilderDialog::Apply() {
    // Built apart first, so that an invalid value leaves the view's filter as it was.
    TcxDataFilterCriteria built;
    if (!Build(built)) return false;
    TcxDataFilterCriteria& filter = view_.DataController().Filter();
    // Both changes fall inside one update. SetActive also turns on a filter that was switched off.
    filter.BeginUpdate();
    filter.Root().Assign(built.Root());
    filter.SetActive(true);
    filter.EndUpdate();
    return true;
}

bool TcxFilterBuilderDialog::OpenFile(const QString& path) {
    TcxDataFilterCriteria read;
    try {
        // Works from the inside out: bytes, parsed entries, then criteria checked against the
        // view's columns. Show comes after all three because it clears the tree at once.
        ReadFilterFile(view_, ParseFilterFile(ReadFilterFileBytes(path)), read);
    } catch (const EcxFilterFileError& error) {
        ShowFilterMessageBox(*this, QString::fromStdString(error.Message()));
        return false;
    }
    Show(read.Root());
    return true;
}

bool TcxFilterBuilderDialog::SaveFile(const QString& path) {
    TcxDataFilterCriteria built;
    // Build has already shown the message for an invalid value, so only a failed write needs one
    // here.
    if (!Build(built)) return false;
    try {
        WriteFilterFileBytes(path, FormatFilterFile(FilterFileOf(view_, built)));
    } catch (const EcxFilterFileError& error) {
        ShowFilterMessageBox(*this, QString::fromStdString(error.Message()));
        return false;
    }
    return true;
}

void TcxFilterBuilderDialog::accept() {
    if (Apply()) QDialog::accept();
}

void ShowFilterBuilder(QWidget& parent, TcxGridTableView& view) {
    TcxFilterBuilderDialog dialog(&parent, view);
    dialog.exec();
}

}  // namespace kord
