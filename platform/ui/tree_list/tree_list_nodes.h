// The nodes of a data-bound tree list: one per record, under the record whose key equals its
// parent value; records whose parent is the root value, or names no record, are top nodes.
// Nodes keep the data set's record order among siblings, and the list of all nodes runs depth
// first, so it reads as the tree shows it fully expanded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/variant.h"

namespace kord {

class TcxTreeListNodes;

class TcxTreeListNode {
public:
    int AbsoluteIndex() const { return absoluteIndex_; }  // in depth-first order
    int Level() const { return level_; }                  // 0 for top nodes
    TcxTreeListNode* Parent() const { return parent_; }
    const std::vector<TcxTreeListNode*>& Children() const { return children_; }
    bool HasChildren() const { return !children_.empty(); }
    bool Expanded() const { return expanded_; }
    const Variant& Key() const { return key_; }
    // The 1-based number of its record in the data set's order.
    int RecNo() const { return recNo_; }
    // Shown texts by column (Windows-1251).
    const std::string& Texts(int column) const { return texts_.at(static_cast<size_t>(column)); }

private:
    friend class TcxTreeListNodes;
    int absoluteIndex_ = 0;
    int level_ = 0;
    TcxTreeListNode* parent_ = nullptr;
    std::vector<TcxTreeListNode*> children_;
    bool expanded_ = false;
    Variant key_;
    int recNo_ = 0;
    std::vector<std::string> texts_;
};

// One record as the tree list reads it.
struct TcxTreeListRecord {
    Variant key;
    Variant parent;
    std::vector<std::string> texts;
};

class TcxTreeListNodes {
public:
    // Builds the nodes of the records, in the data set's order; nodes whose keys were expanded
    // before stay expanded.
    void Build(std::vector<TcxTreeListRecord> records, const Variant& rootValue);
    void Clear();

    int Count() const { return static_cast<int>(ordered_.size()); }
    TcxTreeListNode& Nodes(int absoluteIndex) const {
        return *ordered_.at(static_cast<size_t>(absoluteIndex));
    }
    const std::vector<TcxTreeListNode*>& TopNodes() const { return top_; }
    TcxTreeListNode* FindByRecNo(int recNo) const;

    // The nodes on screen when scrolled to the top: those whose ancestors are all expanded.
    const std::vector<TcxTreeListNode*>& VisibleNodes() const { return visible_; }
    int VisibleIndexOf(const TcxTreeListNode& node) const;
    void SetExpanded(TcxTreeListNode& node, bool expanded, bool recursive);
    void MakeVisible(TcxTreeListNode& node);  // expands its ancestors

private:
    void Relist();

    std::vector<std::unique_ptr<TcxTreeListNode>> storage_;
    std::vector<TcxTreeListNode*> ordered_;
    std::vector<TcxTreeListNode*> top_;
    std::vector<TcxTreeListNode*> visible_;
    std::vector<TcxTreeListNode*> byRecNo_;
};

}  // namespace kord
