// The data-bound tree list: a record per node, nested by key and parent fields, with one visible
// text column that fills the width and wraps up to a line limit, no headers, whole-row selection
// of one node, incremental search that opens collapsed nodes to show a match, and a focus event
// raised after the data set has been moved to the focused node's record.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/variant.h"
#include "platform/db/data_source.h"
#include "platform/ui/common/line_count_cache.h"
#include "platform/ui/common/look_and_feel.h"
#include "platform/ui/common/styles.h"
#include "platform/ui/tree_list/tree_list_nodes.h"

class QScrollBar;

namespace kord {

class TcxDBTreeList;

class TcxDBTreeListColumn {
public:
    TcxDBTreeListColumn(TcxDBTreeList& tree, int index) : tree_(tree), index_(index) {}
    int Index() const { return index_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(std::string fieldName);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

private:
    TcxDBTreeList& tree_;
    int index_;
    std::string name_;
    std::string fieldName_;
    bool visible_ = true;
};

struct TcxTreeListOptionsView {
    // Cells wrap their texts and grow up to this many lines (0: one line, cut).
    int CellMaxLineCount = 0;
};

struct TcxTreeListOptionsBehavior {
    bool IncSearch = false;
    TcxDBTreeListColumn* IncSearchItem = nullptr;
    bool CellHints = false;
};

struct TcxTreeListOptionsData {
    bool AnsiSort = true;         // texts compare by the locale's rules
    bool CaseInsensitive = true;  // and ignoring case
};

struct TcxTreeListStyles {
    TcxStyle* Content = nullptr;
    TcxStyle* Selection = nullptr;  // the focused node while the tree has the keyboard focus
    TcxStyle* Inactive = nullptr;   // the focused node otherwise
    TcxStyle* IncSearch = nullptr;
};

using TcxTreeListFocusedNodeChangedEvent =
    std::function<void(TcxDBTreeList& sender, TcxTreeListNode* previous, TcxTreeListNode* focused)>;

class TcxDBTreeList : public QWidget {
public:
    explicit TcxDBTreeList(QWidget* parent = nullptr);
    ~TcxDBTreeList() override;

    // --- binding --------------------------------------------------------------------------
    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);
    const std::string& KeyField() const { return keyField_; }
    void SetKeyField(std::string fieldName);
    const std::string& ParentField() const { return parentField_; }
    void SetParentField(std::string fieldName);
    const Variant& RootValue() const { return rootValue_; }
    void SetRootValue(Variant value);

    TcxDBTreeListColumn& CreateColumn();
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    TcxDBTreeListColumn& Columns(int index) const {
        return *columns_.at(static_cast<size_t>(index));
    }

    TcxTreeListOptionsView& OptionsView() { return optionsView_; }
    TcxTreeListOptionsBehavior& OptionsBehavior() { return optionsBehavior_; }
    TcxTreeListOptionsData& OptionsData() { return optionsData_; }
    TcxTreeListStyles& Styles() { return styles_; }
    TcxLookAndFeel& LookAndFeel() { return lookAndFeel_; }
    void SetTreeFont(TFont font);
    // Settings are plain fields: after changing them, tell the tree to lay itself out again.
    void LayoutChanged();

    // --- nodes ----------------------------------------------------------------------------
    const TcxTreeListNodes& Nodes() const { return nodes_; }
    TcxTreeListNode* FocusedNode() const { return focused_; }
    // Moves the data set to the node's record, then raises OnFocusedNodeChanged.
    void SetFocusedNode(TcxTreeListNode* node);
    int SelectionCount() const { return focused_ != nullptr ? 1 : 0; }
    void Expand(TcxTreeListNode& node, bool recursive);
    void Collapse(TcxTreeListNode& node, bool recursive);
    void MakeNodeVisible(TcxTreeListNode& node);

    TcxTreeListFocusedNodeChangedEvent OnFocusedNodeChanged;

    // --- incremental search ---------------------------------------------------------------
    const std::string& IncSearchText() const { return searchText_; }
    bool IncSearchAppend(const std::string& ansiText);
    void CancelIncSearch();

    // --- layout, for painting and tests ---------------------------------------------------
    struct RowLayout {
        TcxTreeListNode* node;
        QRect bounds;  // the whole row
        QRect button;  // the expand button, empty without children
        QRect text;    // the text cell
        bool textCut;
    };
    std::vector<RowLayout> VisibleRows() const;
    int TopIndex() const { return topIndex_; }
    void SetTopIndex(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    class Link;
    void Fill();
    void FollowDataSetRecord();
    void FocusNode(TcxTreeListNode* node, bool moveDataSet);
    int RowHeight(const TcxTreeListNode& node) const;
    int TextColumn() const;  // the visible column, -1 without one
    int ClientWidth() const;
    int FullyVisibleCount() const;
    int LastTopIndex() const;
    void SyncScrollBar();
    TcxViewParams ContentParams() const;
    TcxViewParams FocusedParams() const;
    // What a node is painted in: the focused node in the selection style.
    TcxViewParams NodeParams(const TcxTreeListNode& node) const;
    TcxViewParams IncSearchParams(const TcxViewParams& underlying) const;
    bool SearchFrom(int absoluteIndex, const std::string& text);
    // Moves, opens or closes nodes for a navigation key; false for other keys.
    bool NavigationKey(int key);

    std::unique_ptr<Link> link_;
    std::string keyField_;
    std::string parentField_;
    Variant rootValue_ = Variant::Null();
    std::vector<std::unique_ptr<TcxDBTreeListColumn>> columns_;
    TcxTreeListOptionsView optionsView_;
    TcxTreeListOptionsBehavior optionsBehavior_;
    TcxTreeListOptionsData optionsData_;
    TcxTreeListStyles styles_;
    TcxLookAndFeel lookAndFeel_;
    TFont font_;
    TcxTreeListNodes nodes_;
    TcxTreeListNode* focused_ = nullptr;
    int topIndex_ = 0;
    bool reading_ = false;
    bool movingDataSet_ = false;
    std::string searchText_;
    QScrollBar* scrollBar_;  // a child of the widget
    // The rows are laid out on every paint; their texts' lines are measured once.
    mutable TcxLineCountCache lineCounts_;
};

}  // namespace kord
