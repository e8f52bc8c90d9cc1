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
    // Filter files: opening one replaces the tree (the view's filter changes on Apply or OK);
    // saving writes what the tree holds. False, after a message, when the file is refused or
    // cannot be written; the tree and the view's filter then stay as they were.
    bool OpenFile(const QString& path);
    bool SaveFile(const QString& path);
    QTreeWidget& Tree() { return tree_; }

    void accept() override;

private:
    QTreeWidgetItem* TargetGroup() const;
    void Place(QTreeWidgetItem* item, int column, QWidget* widget);
    QTreeWidgetItem* NewGroup(QTreeWidgetItem* parent, TcxFilterBoolOperatorKind op);
    QTreeWidgetItem* NewCondition(QTreeWidgetItem* parent, const TcxFilterCriteriaItem* from);
    void Load(const TcxFilterCriteriaItemList& list, QTreeWidgetItem* into);
    bool Store(QTreeWidgetItem* group, TcxFilterCriteriaItemList& into);
    // The tree as a filter apart from the view's; false when a value is not its column's.
    bool Build(TcxDataFilterCriteria& built);
    void Show(const TcxFilterCriteriaItemList& criteria);

    TcxGridTableView& view_;
    QTreeWidget tree_;
    QTreeWidgetItem* root_ = nullptr;
};

void ShowFilterBuilder(QWidget& parent, TcxGridTableView& view);

}  // namespace kord
