/*
 * Presents the tree list to screen readers as a flat run of tree items, one for each shown node.
 * Two numberings meet here: a child's number is its place among the shown nodes, while the item
 * objects are cached by the node's absolute index. An item keeps that index rather than a node
 * pointer, looks its node up again for each question, and lets the tree's interface give the text
 * and the rectangle.
 */
#include "platform/ui/accessible/tree_list_accessible.h"

#include "platform/ui/accessible/component_item_accessible.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/tree_list/tree_list.h"

namespace kord {
namespace {

// A node of the tree, known by its absolute index, which stays while the tree keeps its nodes.
class TcxTreeListItemAccessible : public TComponentItemAccessible<TcxDBTreeList> {
public:
    TcxTreeListItemAccessible(TcxDBTreeList& tree, int absoluteIndex)
        : TComponentItemAccessible(tree), absoluteIndex_(absoluteIndex) {}

    bool isValid() const override { return Node() != nullptr; }
    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    QString text(QAccessible::Text kind) const override {
        const TcxTreeListNode* node = Node();
        const TcxTreeListAccessible* tree = TreeInterface();
        if (node == nullptr || tree == nullptr || kind != QAccessible::Name) return {};
        return tree->NodeText(*node);
    }
    QRect rect() const override {
        const TcxTreeListNode* node = Node();
        const TcxTreeListAccessible* tree = TreeInterface();
        return node != nullptr && tree != nullptr ? tree->NodeRect(*node) : QRect();
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        const TcxTreeListNode* node = Node();
        // No node means no state at all; past this point the tree is known to exist, so Owner() is
        // not null.
        if (node == nullptr) return state;
        state.readOnly = true;
        state.selectable = true;
        state.focusable = true;
        state.expandable = node->HasChildren();
        state.expanded = node->HasChildren() && node->Expanded();
        state.collapsed = node->HasChildren() && !node->Expanded();
        state.selected = Owner()->FocusedNode() == node;
        state.focused = state.selected && Owner()->hasFocus();
        // A shown node can still have no row in the layout; its empty rectangle then marks it as
        // invisible.
        state.invisible = rect().isEmpty();
        return state;
    }

    int AbsoluteIndex() const { return absoluteIndex_; }

private:
    TcxTreeListNode* Node() const {
        TcxDBTreeList* tree = Owner();
        // The tree may have lost nodes since the item was made; an index past the end then makes
        // the item invalid instead of reaching beyond the nodes.
        if (tree == nullptr || absoluteIndex_ >= tree->Nodes().Count()) return nullptr;
        return &tree->Nodes().Nodes(absoluteIndex_);
    }
    const TcxTreeListAccessible* TreeInterface() const {
        return dynamic_cast<const TcxTreeListAccessible*>(parent());
    }

    int absoluteIndex_;
};

}  // namespace

TcxTreeListAccessible::TcxTreeListAccessible(TcxDBTreeList& tree)
    : QAccessibleWidget(&tree, QAccessible::Tree) {}

TcxTreeListAccessible::~TcxTreeListAccessible() {
    // Items have no QObject for Qt to follow, so they are deleted here by the ids they were
    // registered under.
    for (const auto& [index, id] : items_) QAccessible::deleteAccessibleInterface(id);
}

TcxDBTreeList& TcxTreeListAccessible::Tree() const {
    return static_cast<TcxDBTreeList&>(*widget());
}

TcxTreeListNode* TcxTreeListAccessible::NodeAt(int index) const {
    const std::vector<TcxTreeListNode*>& shown = Tree().Nodes().VisibleNodes();
    return index >= 0 && index < static_cast<int>(shown.size()) ? shown[static_cast<size_t>(index)]
                                                                : nullptr;
}

QString TcxTreeListAccessible::NodeText(const TcxTreeListNode& node) const {
    const TcxDBTreeList& tree = Tree();
    for (int column = 0; column < tree.ColumnCount(); ++column) {
        // The first visible column names the node, even when its text there is empty.
        if (tree.Columns(column).Visible()) return ToQString(node.Texts(column));
    }
    return {};
}

QRect TcxTreeListAccessible::NodeRect(const TcxTreeListNode& node) const {
    for (const TcxDBTreeList::RowLayout& row : Tree().VisibleRows()) {
        if (row.node == &node)
            return QRect(Tree().mapToGlobal(row.bounds.topLeft()), row.bounds.size());
    }
    return {};
}

int TcxTreeListAccessible::childCount() const {
    return static_cast<int>(Tree().Nodes().VisibleNodes().size());
}

QAccessibleInterface* TcxTreeListAccessible::child(int index) const {
    const TcxTreeListNode* node = NodeAt(index);
    if (node == nullptr) return nullptr;
    // The position changes when a node above opens or closes, the absolute index does not: a node
    // with index 9 can be child 4 now and child 6 after two nodes appear above it, and both
    // requests find the same item.
    const int absolute = node->AbsoluteIndex();
    if (const auto found = items_.find(absolute); found != items_.end())
        return QAccessible::accessibleInterface(found->second);
    auto* item = new TcxTreeListItemAccessible(Tree(), absolute);
    items_[absolute] = QAccessible::registerAccessibleInterface(item);
    return item;
}

int TcxTreeListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* item = dynamic_cast<const TcxTreeListItemAccessible*>(child);
    if (item == nullptr || item->Owner() != &Tree() || !item->isValid()) return -1;
    return Tree().Nodes().VisibleIndexOf(Tree().Nodes().Nodes(item->AbsoluteIndex()));
}

QAccessibleInterface* TcxTreeListAccessible::childAt(int x, int y) const {
    // Row bounds are in the tree's own coordinates, so the screen point is mapped first. The row's
    // node is then turned into its place among the shown nodes, which is what child() takes.
    const QPoint at = Tree().mapFromGlobal(QPoint(x, y));
    for (const TcxDBTreeList::RowLayout& row : Tree().VisibleRows()) {
        if (row.bounds.contains(at)) return child(Tree().Nodes().VisibleIndexOf(*row.node));
    }
    return nullptr;
}

}  // namespace kord
