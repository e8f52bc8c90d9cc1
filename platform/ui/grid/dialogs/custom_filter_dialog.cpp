/*
 * Lets the user filter one grid column by up to two conditions joined by And or Or. The
 * constructor builds the widgets and then fills them from the view's current filter; nothing is
 * written back until the dialog is accepted. Accepting runs Apply, which reads the rows through
 * OperatorOf, turns the typed text into values and replaces the column's items in the view's
 * filter criteria. The operator list is shared by filling, reading and setting the operator boxes,
 * so a box index and a list position must stay in step.
 */
#include "platform/ui/grid/dialogs/custom_filter_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/core/texts/grid_strings.h"
#include "platform/ui/common/edit_menu.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/dialogs/filter_values.h"
#include "platform/ui/grid/dialogs/invalid_value_box.h"
#include "platform/ui/grid/view/table_view.h"

namespace kord {

// The order here is the order shown in the operator boxes, and OperatorOf and SetCondition convert
// between box index and position in this array. Reordering is harmless because all of them use
// this one array, but boxes must be filled from it without skipping entries.
const std::array<TcxFilterOperatorKind, 10>& OfferedFilterOperators() {
    static const std::array<TcxFilterOperatorKind, 10> operators = {
        TcxFilterOperatorKind::foEqual,   TcxFilterOperatorKind::foNotEqual,
        TcxFilterOperatorKind::foLess,    TcxFilterOperatorKind::foLessEqual,
        TcxFilterOperatorKind::foGreater, TcxFilterOperatorKind::foGreaterEqual,
        TcxFilterOperatorKind::foLike,    TcxFilterOperatorKind::foNotLike,
        TcxFilterOperatorKind::foBlank,   TcxFilterOperatorKind::foNonBlank,
    };
    return operators;
}

TcxCustomFilterDialog::TcxCustomFilterDialog(QWidget* parent, TcxGridTableView& view,
                                             TcxGridColumn& column)
    : QDialog(parent), view_(view), column_(column) {
    setWindowTitle(UiText(scxCustomFilterCaption));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(UiText(scxCustomFilterShowRowsWhere), this), 0, 0, 1, 2);
    auto* caption = new QLabel(ToQString(column.Caption()), this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    layout->addWidget(caption, 1, 0, 1, 2);

    // Fetched once and reused for both rows; only entries of kind Value are offered below, since
    // the other kinds are not plain values to compare with.
    const std::vector<TcxFilterListEntry> entries = FilterListEntries(view, column);
    for (size_t r = 0; r < rows_.size(); ++r) {
        ConditionRow& row = rows_[r];
        // The boxes are members of the dialog, not heap objects. They are destroyed before the
        // QDialog base, and so leave its child list before it deletes its remaining children.
        row.operatorBox.setParent(this);
        row.valueBox.setParent(this);
        // The blank entry lets the second row mean "no condition". It shifts that row's operators
        // by one, which OperatorOf and SetCondition both allow for.
        if (r > 0) row.operatorBox.addItem(QString());
        for (const TcxFilterOperatorKind op : OfferedFilterOperators())
            row.operatorBox.addItem(ToQString(OperatorText(op)));
        row.valueBox.setEditable(true);
        UseOwnEditMenu(*row.valueBox.lineEdit());
        for (const TcxFilterListEntry& entry : entries) {
            if (entry.Kind == TcxFilterListEntryKind::Value)
                row.valueBox.addItem(ToQString(entry.Text));
        }
        // A combo box selects its first item when filled, so the selection is cleared to start
        // with an empty value instead of the first one listed.
        row.valueBox.setCurrentIndex(-1);
        row.valueBox.setMinimumWidth(200);
        const int line = r == 0 ? 2 : 4;
        layout->addWidget(&row.operatorBox, line, 0);
        layout->addWidget(&row.valueBox, line, 1);
    }
    and_.setParent(this);
    or_.setParent(this);
    and_.setText(UiText(scxCustomFilterAnd));
    or_.setText(UiText(scxCustomFilterOr));
    and_.setChecked(true);
    auto* joiners = new QHBoxLayout;
    joiners->addWidget(&and_);
    joiners->addWidget(&or_);
    joiners->addStretch();
    layout->addLayout(joiners, 3, 0, 1, 2);
    const QString use = UiText(scxCustomFilterUse);
    layout->addWidget(new QLabel(use + " _ " + UiText(scxCustomFilterSingleCharacter), this), 5, 0,
                      1, 2);
    layout->addWidget(new QLabel(use + " % " + UiText(scxCustomFilterAnyCharacters), this), 6, 0, 1,
                      2);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(UiText(scxFilterBuilderOk), QDialogButtonBox::AcceptRole);
    buttons->addButton(UiText(scxFilterBuilderCancel), QDialogButtonBox::RejectRole);
    // accept is virtual, so this reaches the override below, which can keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons, 7, 0, 1, 2);
    // Must come last: selecting an operator works only once the boxes hold their items.
    LoadCurrentConditions();
}

// Returns nullopt when the row has no condition. In the second row, box index 0 becomes -1 and
// gives nullopt, while index 1 becomes 0 and gives foEqual.
std::optional<TcxFilterOperatorKind> TcxCustomFilterDialog::OperatorOf(int index) const {
    int choice = rows_[static_cast<size_t>(index)].operatorBox.currentIndex();
    if (index > 0) --choice;  // the first entry of the second row is "no condition"
    if (choice < 0 || choice >= static_cast<int>(OfferedFilterOperators().size()))
        return std::nullopt;
    return OfferedFilterOperators()[static_cast<size_t>(choice)];
}

void TcxCustomFilterDialog::SetCondition(int index, std::optional<TcxFilterOperatorKind> op,
                                         const QString& value) {
    ConditionRow& row = rows_.at(static_cast<size_t>(index));
    int choice = -1;
    if (op) {
        const auto& offered = OfferedFilterOperators();
        choice = static_cast<int>(std::find(offered.begin(), offered.end(), *op) - offered.begin());
    }
    // foLike is at position 6, so it is box index 6 in the first row and 7 in the second. With no
    // operator, choice is -1: the first row falls back to index 0, foEqual, and the second to its
    // blank entry.
    row.operatorBox.setCurrentIndex(index > 0 ? choice + 1 : std::max(choice, 0));
    row.valueBox.setEditText(value);
}

void TcxCustomFilterDialog::SetBoolOperator(TcxFilterBoolOperatorKind op) {
    (op == TcxFilterBoolOperatorKind::fboAnd ? and_ : or_).setChecked(true);
}

// Shows what the column is filtered by now, when the dialog can show it.
void TcxCustomFilterDialog::LoadCurrentConditions() {
    const TcxFilterCriteriaItemList& root = view_.DataController().Filter().Root();
    for (int i = 0; i < root.Count(); ++i) {
        const TcxCustomFilterCriteriaItem& entry = root.Items(i);
        std::vector<const TcxFilterCriteriaItem*> conditions;
        if (!entry.IsItemList()) {
            conditions.push_back(static_cast<const TcxFilterCriteriaItem*>(&entry));
        } else {
            const auto& list = static_cast<const TcxFilterCriteriaItemList&>(entry);
            SetBoolOperator(list.BoolOperator());
            for (int k = 0; k < list.Count() && !list.Items(k).IsItemList(); ++k)
                conditions.push_back(static_cast<const TcxFilterCriteriaItem*>(&list.Items(k)));
        }
        // Entries with more conditions than there are rows cannot be shown and are passed over, as
        // are those whose first condition is on another column.
        if (conditions.empty() || conditions.size() > rows_.size() ||
            conditions.front()->ItemIndex() != column_.Index())
            continue;
        for (size_t k = 0; k < conditions.size(); ++k) {
            // foInList is not among the offered operators, so such a condition leaves its row as
            // the constructor set it up.
            if (conditions[k]->Operator() != TcxFilterOperatorKind::foInList)
                SetCondition(static_cast<int>(k), conditions[k]->Operator(),
                             ToQString(conditions[k]->DisplayValue()));
        }
        // Only the first matching entry is loaded.
        return;
    }
}

bool TcxCustomFilterDialog::Apply() {
    struct Condition {
        TcxFilterOperatorKind op;
        Variant value;
        std::string text;
    };
    // Both rows are converted before the filter is touched, so an invalid value in the second row
    // leaves the existing filter as it was.
    std::vector<Condition> conditions;
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const std::optional<TcxFilterOperatorKind> op = OperatorOf(r);
        if (!op) continue;
        const std::string text = ToAnsi(rows_[static_cast<size_t>(r)].valueBox.currentText());
        const std::optional<Variant> value = FilterValueFromText(column_, *op, text);
        if (!value) {
            ShowInvalidValueBox(*this);
            // Puts the user back in the box whose text was rejected; returning false keeps the
            // dialog open.
            rows_[static_cast<size_t>(r)].valueBox.setFocus();
            return false;
        }
        conditions.push_back({*op, *value, text});
    }
    TcxDataFilterCriteria& filter = view_.DataController().Filter();
    filter.BeginUpdate();
    // The column's old items go first, so the new conditions replace them instead of adding to
    // them.
    filter.RemoveItemsOf(column_.Index());
    if (!conditions.empty()) {
        // Even a single condition is wrapped in a list; LoadCurrentConditions reads lists as well
        // as bare items.
        auto& list = filter.Root().AddItemList(and_.isChecked() ? TcxFilterBoolOperatorKind::fboAnd
                                                                : TcxFilterBoolOperatorKind::fboOr);
        for (const Condition& condition : conditions)
            list.AddItem(column_.Index(), condition.op, condition.value, condition.text);
    }
    filter.SetActive(true);
    filter.EndUpdate();
    return true;
}

// Closes the dialog only if Apply succeeded.
void TcxCustomFilterDialog::accept() {
    if (Apply()) QDialog::accept();
}

void ShowCustomFilterDialog(QWidget& parent, TcxGridTableView& view, TcxGridColumn& column) {
    TcxCustomFilterDialog dialog(&parent, view, column);
    // Blocks until the dialog closes. The result is not needed, because Apply has already updated
    // the filter by then.
    dialog.exec();
}

}  // namespace kord
