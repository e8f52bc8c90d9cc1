// The custom filter dialog of a column: one or two conditions joined by AND or OR, with the
// wildcard hints of the like operators. Accepting it replaces the column's conditions.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QRadioButton>
#include <array>
#include <optional>

#include "platform/ui/grid/model/filter_criteria.h"

namespace kord {

class TcxGridColumn;
class TcxGridTableView;

class TcxCustomFilterDialog : public QDialog {
public:
    TcxCustomFilterDialog(QWidget* parent, TcxGridTableView& view, TcxGridColumn& column);

    // Condition 0 or 1; no operator leaves the condition out (the first must have one).
    void SetCondition(int index, std::optional<TcxFilterOperatorKind> op, const QString& value);
    void SetBoolOperator(TcxFilterBoolOperatorKind op);
    // Replaces the column's conditions; false, with the invalid-value message, when a value is
    // not one of the column's.
    bool Apply();

    void accept() override;

private:
    struct ConditionRow {
        QComboBox operatorBox;
        QComboBox valueBox;
    };
    void LoadCurrentConditions();
    std::optional<TcxFilterOperatorKind> OperatorOf(int index) const;

    TcxGridTableView& view_;
    TcxGridColumn& column_;
    std::array<ConditionRow, 2> rows_;
    QRadioButton and_;
    QRadioButton or_;
};

// Runs the dialog modally for a column.
void ShowCustomFilterDialog(QWidget& parent, TcxGridTableView& view, TcxGridColumn& column);

// The operators the dialogs offer, in their order.
const std::array<TcxFilterOperatorKind, 10>& OfferedFilterOperators();

}  // namespace kord
