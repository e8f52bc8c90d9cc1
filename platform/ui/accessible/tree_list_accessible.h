// The tree list as an accessible tree: its shown nodes (those whose ancestors are all open), in
// the order they stand, each named by its text, with its level, whether it opens, and whether it
// is open or focused. Items are made when asked for and read the tree afresh.
#pragma once

#include <QAccessibleWidget>
#include <unordered_map>

namespace kord {

class TcxDBTreeList;
class TcxTreeListNode;

class TcxTreeListAccessible : public QAccessibleWidget {
public:
    explicit TcxTreeListAccessible(TcxDBTreeList& tree);
    ~TcxTreeListAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    TcxDBTreeList& Tree() const;
    // The node shown at `index` of the shown nodes, if any; its text and where it is on screen.
    TcxTreeListNode* NodeAt(int index) const;
    QString NodeText(const TcxTreeListNode& node) const;
    QRect NodeRect(const TcxTreeListNode& node) const;

private:
    mutable std::unordered_map<int, QAccessible::Id> items_;  // by the node's absolute index
};

}  // namespace kord
