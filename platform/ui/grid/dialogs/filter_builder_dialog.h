// The filter builder: the whole filter of a view as a tree of AND/OR groups and conditions on any
// columns, edited in place and applied to the view.
#pragma once

#include <QDialog>
#include <QTreeWidget>

#include "platform/ui/grid/model/filter_criteria.h"

class QTreeWidgetItem;

namespace kord {

class TcxGridTableView;

class TcxFilterBuilderDialog : public QDialog {
public:
    TcxFilterBuilderDialog(QWidget* parent, TcxGridTableView& view);

    // The group a new condition or group goes into: the selected one, or the group of the
    // selected condition, or the root.
    QTreeWidgetItem* AddCondition();
    QTreeWidgetItem* AddGroup();
    void RemoveSelected();
    void ClearAll();
    // Writes the tree into the view's filter; false, with the invalid-value message and the
    // condition selected, when a value is not one of its column's.
    bool Apply();
    QTreeWidget& Tree() { return tree_; }

    void accept() override;

private:
    QTreeWidgetItem* TargetGroup() const;
    QTreeWidgetItem* NewGroup(QTreeWidgetItem* parent, TcxFilterBoolOperatorKind op);
    QTreeWidgetItem* NewCondition(QTreeWidgetItem* parent, const TcxFilterCriteriaItem* from);
    void Load(const TcxFilterCriteriaItemList& list, QTreeWidgetItem* into);
    bool Store(QTreeWidgetItem* group, TcxFilterCriteriaItemList& into);

    TcxGridTableView& view_;
    QTreeWidget tree_;
    QTreeWidgetItem* root_ = nullptr;
};

void ShowFilterBuilder(QWidget& parent, TcxGridTableView& view);

}  // namespace kord
