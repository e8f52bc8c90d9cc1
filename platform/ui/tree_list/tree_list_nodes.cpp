/*
 * Turns flat records into a tree and keeps two flattened lists of it, both depth first: all nodes,
 * and those not hidden under a collapsed ancestor. The nodes are owned by storage_; the other
 * lists and the parent and child links are plain pointers into it, so Clear and Build leave
 * earlier node pointers dangling. Changes to the expanded flags go through SetExpanded or
 * MakeVisible, which bring the visible list up to date with Relist.
 */
#include "platform/ui/tree_list/tree_list_nodes.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/ui/grid/model/value_text.h"

namespace kord {

void TcxTreeListNodes::Clear() {
    storage_.clear();
    ordered_.clear();
    top_.clear();
    visible_.clear();
    byRecNo_.clear();
}

void TcxTreeListNodes::Build(std::vector<TcxTreeListRecord> records, const Variant& rootValue) {
    // Expanded state is remembered by key text, since the old nodes are about to be destroyed and
    // record numbers may shift.
    std::unordered_set<std::string> expanded;
    for (const auto& node : storage_) {
        if (node->expanded_) expanded.insert(ValueKey(node->key_));
    }
    Clear();
    storage_.reserve(records.size());
    std::unordered_map<std::string, TcxTreeListNode*> byKey;
    for (size_t i = 0; i < records.size(); ++i) {
        auto node = std::make_unique<TcxTreeListNode>();
        node->key_ = std::move(records[i].key);
        node->recNo_ = static_cast<int>(i) + 1;
        node->texts_ = std::move(records[i].texts);
        node->expanded_ = expanded.contains(ValueKey(node->key_));
        // With duplicate keys the first record wins as parent; later ones still become nodes,
        // reachable by their record number.
        byKey.try_emplace(ValueKey(node->key_), node.get());
        byRecNo_.push_back(node.get());
        storage_.push_back(std::move(node));
    }
    const std::string root = ValueKey(rootValue);
    for (size_t i = 0; i < records.size(); ++i) {
        TcxTreeListNode* node = storage_[i].get();
        const std::string parentKey = ValueKey(records[i].parent);
        const auto found = parentKey == root ? byKey.end() : byKey.find(parentKey);
        // A record that is its own parent, or would close a loop, stands at the top.
        TcxTreeListNode* parent = found != byKey.end() ? found->second : nullptr;
        // Links made so far contain no loop, so the walk up ends. With A under B and B under A, A
        // is attached first, then B meets itself above A and becomes a top node.
        for (TcxTreeListNode* up = parent; up != nullptr; up = up->parent_) {
            if (up == node) {
                parent = nullptr;
                break;
            }
        }
        node->parent_ = parent;
        if (parent != nullptr)
            parent->children_.push_back(node);
        else
            top_.push_back(node);
    }
    // Depth first, levels on the way down; a stack keeps deep trees off the call stack.
    std::vector<TcxTreeListNode*> pending(top_.rbegin(), top_.rend());
    while (!pending.empty()) {
        TcxTreeListNode* node = pending.back();
        pending.pop_back();
        node->level_ = node->parent_ != nullptr ? node->parent_->level_ + 1 : 0;
        node->absoluteIndex_ = static_cast<int>(ordered_.size());
        ordered_.push_back(node);
        // Pushed in reverse so that the first child is popped next; a parent is numbered before
        // its children, which read its level.
        pending.insert(pending.end(), node->children_.rbegin(), node->children_.rend());
    }
    Relist();
}

void TcxTreeListNodes::Relist() {
    visible_.clear();
    std::vector<TcxTreeListNode*> pending(top_.rbegin(), top_.rend());
    while (!pending.empty()) {
        TcxTreeListNode* node = pending.back();
        pending.pop_back();
        visible_.push_back(node);
        if (node->expanded_)
            pending.insert(pending.end(), node->children_.rbegin(), node->children_.rend());
    }
}

TcxTreeListNode* TcxTreeListNodes::FindByRecNo(int recNo) const {
    return recNo >= 1 && recNo <= static_cast<int>(byRecNo_.size())
               ? byRecNo_[static_cast<size_t>(recNo - 1)]
               : nullptr;
}

int TcxTreeListNodes::VisibleIndexOf(const TcxTreeListNode& node) const {
    const auto found = std::find(visible_.begin(), visible_.end(), &node);
    return found != visible_.end() ? static_cast<int>(found - visible_.begin()) : -1;
}

void TcxTreeListNodes::SetExpanded(TcxTreeListNode& node, bool expanded, bool recursive) {
    std::vector<TcxTreeListNode*> pending{&node};
    while (!pending.empty()) {
        TcxTreeListNode* current = pending.back();
        pending.pop_back();
        // A node without children is not marked expanded here, even when expanded is true.
        current->expanded_ = expanded && current->HasChildren();
        if (recursive)
            pending.insert(pending.end(), current->children_.begin(), current->children_.end());
    }
    Relist();
}

void TcxTreeListNodes::MakeVisible(TcxTreeListNode& node) {
    bool changed = false;
    for (TcxTreeListNode* up = node.parent_; up != nullptr; up = up->parent_) {
        changed |= !up->expanded_;
        up->expanded_ = true;
    }
    if (changed) Relist();
}

}  // namespace kord
