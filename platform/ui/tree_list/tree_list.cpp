/*
 * Shows the records of a data set as an indented tree and keeps the focused node in step with the
 * data set's current record. Notices from the data set come in through Link: changed records lead
 * to Fill, which rebuilds the nodes, and a moved cursor leads to FollowDataSetRecord. Clicks, keys
 * and search go the other way through FocusNode, which moves the data set; movingDataSet_ and
 * reading_ keep such moves and reads from coming back as news. Row positions are not stored:
 * VisibleRows works them out from topIndex_ for painting, hit tests and hints alike.
 */
#include "platform/ui/tree_list/tree_list.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

#include "platform/core/code_page.h"
#include "platform/core/text_compare.h"
#include "platform/ui/accessible/accessible_factory.h"
#include "platform/ui/common/cell_text.h"
#include "platform/ui/common/paint_helpers.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/model/record_walk.h"
#include "platform/ui/grid/model/value_text.h"

namespace kord {

namespace {

constexpr int kLevelIndent = 16;
constexpr int kButtonSize = 9;
constexpr int kTextMargin = 2;
constexpr int kWheelRows = 3;

}  // namespace

// Refills the tree when its data set opens, closes or changes its records, and follows moves of
// the data set's cursor. Moving to a record by number re-synchronises the data set, which tells
// every link that it changed: the tree's own moves and reads are not changes of the records.
class TcxDBTreeList::Link : public TDataLink {
public:
    explicit Link(TcxDBTreeList& owner) : owner_(owner) {}

protected:
    void ActiveChanged() override { owner_.Fill(); }
    void DataSetChanged() override {
        if (!owner_.reading_ && !owner_.movingDataSet_) owner_.Fill();
    }
    // The distance moved is ignored, since the tree looks the current record up by its number.
    void DataSetScrolled(int) override { owner_.FollowDataSetRecord(); }

private:
    TcxDBTreeList& owner_;
};

void TcxDBTreeListColumn::SetFieldName(std::string fieldName) {
    fieldName_ = std::move(fieldName);
    tree_.LayoutChanged();
}

void TcxDBTreeListColumn::SetVisible(bool visible) {
    visible_ = visible;
    tree_.LayoutChanged();
}

TcxDBTreeList::TcxDBTreeList(QWidget* parent)
    : QWidget(parent),
      link_(std::make_unique<Link>(*this)),
      font_(MakeFont("Tahoma", 8)),
      scrollBar_(new QScrollBar(Qt::Vertical, this)) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the background of an opaque widget, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Stays hidden until SyncScrollBar finds, during a paint, that the rows do not fit.
    scrollBar_->hide();
    // Carries the user's scrolling into topIndex_; SyncScrollBar blocks this signal while it
    // copies topIndex_ the other way.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) { SetTopIndex(value); });
}

TcxDBTreeList::~TcxDBTreeList() {
    // The link goes first, so that no notice reaches a tree being torn down.
    link_.reset();
}

// --- binding ----------------------------------------------------------------------------------

TDataSource* TcxDBTreeList::DataSource() const {
    return link_->DataSource();
}

void TcxDBTreeList::SetDataSource(TDataSource* source) {
    // A link that turns active or inactive fills the tree by itself; one that moves between
    // open data sets does not.
    const bool wasActive = link_->Active();
    link_->SetDataSource(source);
    if (link_->Active() == wasActive) Fill();
}

void TcxDBTreeList::SetKeyField(std::string fieldName) {
    keyField_ = std::move(fieldName);
    Fill();
}

void TcxDBTreeList::SetParentField(std::string fieldName) {
    parentField_ = std::move(fieldName);
    Fill();
}

void TcxDBTreeList::SetRootValue(Variant value) {
    rootValue_ = std::move(value);
    Fill();
}

TcxDBTreeListColumn& TcxDBTreeList::CreateColumn() {
    // The index is taken before the column is added, so the first column gets 0. Columns are held
    // by pointer, so the returned reference survives later additions. The index also selects the
    // column's text in each node, in the order Fill reads them.
    columns_.push_back(std::make_unique<TcxDBTreeListColumn>(*this, ColumnCount()));
    return *columns_.back();
}

void TcxDBTreeList::SetTreeFont(TFont font) {
    font_ = std::move(font);
    LayoutChanged();
}

// A repaint is enough, because paintEvent recomputes the scroll bar, the row heights and the
// styles from the current settings.
void TcxDBTreeList::LayoutChanged() {
    update();
}

void TcxDBTreeList::Fill() {
    // Nodes are rebuilt: the focus is kept by key, and an event tells only of a real change.
    const Variant previousKey = focused_ != nullptr ? focused_->Key() : Variant();
    const bool hadFocus = focused_ != nullptr;
    // Cleared before the nodes are rebuilt: RowHeight compares nodes with this pointer, and it
    // must not refer to a node that is gone.
    focused_ = nullptr;
    TDataSet* dataSet = link_->Active() ? link_->DataSet() : nullptr;
    TField* key = dataSet != nullptr ? dataSet->FindField(keyField_) : nullptr;
    TField* parent = dataSet != nullptr ? dataSet->FindField(parentField_) : nullptr;
    // Without an open data set, or with a key or parent field it does not have, the tree is empty.
    // The event then passes null for the previous node, which has just been cleared away.
    if (key == nullptr || parent == nullptr) {
        nodes_.Clear();
        topIndex_ = 0;
        if (hadFocus && OnFocusedNodeChanged) OnFocusedNodeChanged(*this, nullptr, nullptr);
        update();
        return;
    }
    std::vector<TField*> fields;
    // One entry per column, null where the field is not found, so that positions in this list
    // match the columns' indexes.
    for (const auto& column : columns_) fields.push_back(dataSet->FindField(column->FieldName()));
    std::vector<TcxTreeListRecord> records;
    // Taken before the walk below steps through the records; it tells which node gets the focus
    // afterwards.
    const int current = dataSet->RecNo();
    // While reading_ is true, Link starts no second Fill and FollowDataSetRecord leaves the focus
    // alone, so the cursor's steps during the walk do not disturb the tree.
    WalkRecords(*dataSet, reading_, [&] {
        TcxTreeListRecord record{key->Value(), parent->Value(), {}};
        // A missing field still adds an empty text; skipping it would shift the texts of later
        // columns to the wrong index.
        for (TField* field : fields)
            record.texts.push_back(field != nullptr ? field->DisplayText() : std::string());
        records.push_back(std::move(record));
    });
    nodes_.Build(std::move(records), rootValue_);
    // The new list may be shorter, and topIndex_ must stay within the visible rows.
    topIndex_ = std::min(topIndex_, LastTopIndex());
    // Points focused_ at the rebuilt node with the old key, without an event. FocusNode below then
    // compares new pointers: if key 7 was focused and is still current, previous and node are the
    // same and no event is raised. If the key is gone, previous is null.
    if (hadFocus) {
        for (int i = 0; i < nodes_.Count() && focused_ == nullptr; ++i) {
            if (nodes_.Nodes(i).Key() == previousKey) focused_ = &nodes_.Nodes(i);
        }
    }
    // The node of the current record takes the focus; the data set is there already.
    TcxTreeListNode* node = nodes_.FindByRecNo(current);
    // With no node for the current record the first node takes the focus; in an empty tree node
    // stays null and the focus is cleared.
    if (node == nullptr && nodes_.Count() > 0) node = &nodes_.Nodes(0);
    FocusNode(node, false);
    update();
}

// --- focus ------------------------------------------------------------------------------------

void TcxDBTreeList::FocusNode(TcxTreeListNode* node, bool moveDataSet) {
    TcxTreeListNode* previous = focused_;
    // Set before MakeNodeVisible, so that the row is measured in the focused font, which may be
    // taller.
    focused_ = node;
    if (node != nullptr) {
        TDataSet* dataSet = link_->Active() ? link_->DataSet() : nullptr;
        // A data set already on the record is not moved again, which spares its other listeners a
        // needless notice.
        if (moveDataSet && dataSet != nullptr && dataSet->RecNo() != node->RecNo()) {
            // SetRecNo sends its notices while it runs. Without this flag they would refill the
            // tree and destroy the nodes that previous and node point to.
            movingDataSet_ = true;
            // Lowers the flag on leaving the block, also when SetRecNo throws; a flag left up
            // would make the tree ignore later changes of the data set.
            struct Reset {
                bool& flag;
                ~Reset() { flag = false; }
            } reset{movingDataSet_};
            dataSet->SetRecNo(node->RecNo());
        }
        MakeNodeVisible(*node);
    }
    update();
    NotifyAccessibleFocus(*this);
    // Raised last, when the data set, the scroll position and focused_ already agree, so a handler
    // can read the node's record or move the focus again.
    if (previous != node && OnFocusedNodeChanged) OnFocusedNodeChanged(*this, previous, node);
}

// Choosing a node by mouse, key or program ends a running search. SearchFrom calls FocusNode
// directly instead.
void TcxDBTreeList::SetFocusedNode(TcxTreeListNode* node) {
    searchText_.clear();
    FocusNode(node, true);
}

void TcxDBTreeList::FollowDataSetRecord() {
    TDataSet* dataSet = link_->Active() ? link_->DataSet() : nullptr;
    // The tree's own moves and reads pass through the cursor too; following them would shift the
    // focus in the middle of the work.
    if (movingDataSet_ || reading_ || dataSet == nullptr) return;
    TcxTreeListNode* node = nodes_.FindByRecNo(dataSet->RecNo());
    if (node != nullptr && node != focused_) FocusNode(node, false);
}

void TcxDBTreeList::Expand(TcxTreeListNode& node, bool recursive) {
    nodes_.SetExpanded(node, true, recursive);
    topIndex_ = std::min(topIndex_, LastTopIndex());
    update();
}

void TcxDBTreeList::Collapse(TcxTreeListNode& node, bool recursive) {
    nodes_.SetExpanded(node, false, recursive);
    // A collapsed node takes the focus of the nodes it hides.
    for (TcxTreeListNode* up = focused_ != nullptr ? focused_->Parent() : nullptr; up != nullptr;
         up = up->Parent()) {
        if (up == &node) {
            // Moves the data set along with the focus. Making the node visible opens its ancestors
            // but not the node, so it stays collapsed.
            FocusNode(&node, true);
            break;
        }
    }
    // Fewer rows are left after a collapse, so the old top may now lie past the last useful one.
    topIndex_ = std::min(topIndex_, LastTopIndex());
    update();
}

// --- layout -----------------------------------------------------------------------------------

int TcxDBTreeList::TextColumn() const {
    for (const auto& column : columns_) {
        if (column->Visible()) return column->Index();
    }
    return -1;
}

// Depends on whether the scroll bar is showing, so wrapping and row heights change when it appears
// or goes.
int TcxDBTreeList::ClientWidth() const {
    return width() - (scrollBar_->isVisible() ? scrollBar_->width() : 0);
}

int TcxDBTreeList::RowHeight(const TcxTreeListNode& node) const {
    // Measured in the node's own font, so that a bold focused node is as tall as its lines.
    const QFont font = ScreenFont(NodeParams(node).Font);
    const QFontMetrics metrics(font);
    const int column = TextColumn();
    int lines = 1;
    if (column >= 0 && optionsView_.CellMaxLineCount > 0) {
        // Has to equal the text width used in VisibleRows, or rows would be sized for other line
        // breaks than those judged there. At level 1 in a 200-pixel client area it is 200 - 2 * 16
        // - 2 * 2 = 164; the extra level leaves room for the button.
        const int width = ClientWidth() - (node.Level() + 1) * kLevelIndent - 2 * kTextMargin;
        lines = std::min(
            optionsView_.CellMaxLineCount,
            lineCounts_.WrappedLineCount(font, metrics, ToQString(node.Texts(column)), width));
    }
    // Two lines of 13 pixels give 2 * 13 + 2 * 2 + 1 = 31.
    return lines * metrics.height() + 2 * kTextMargin + 1;
}

// Lays out rows from topIndex_ down to the bottom edge; the last one may be partly cut off. The
// result holds plain node pointers, valid until the nodes are next rebuilt.
std::vector<TcxDBTreeList::RowLayout> TcxDBTreeList::VisibleRows() const {
    std::vector<RowLayout> rows;
    const std::vector<TcxTreeListNode*>& visible = nodes_.VisibleNodes();
    const int column = TextColumn();
    // Both fonts are made once here, as rows differ in font only by being focused or not.
    const QFont contentFont = ScreenFont(ContentParams().Font);
    const QFont focusedFont = ScreenFont(FocusedParams().Font);
    int y = 0;
    for (size_t i = static_cast<size_t>(topIndex_); i < visible.size() && y < height(); ++i) {
        TcxTreeListNode* node = visible[i];
        const int rowHeight = RowHeight(*node);
        const int indent = node->Level() * kLevelIndent;
        RowLayout row{node, QRect(0, y, ClientWidth(), rowHeight), QRect(), QRect(), false};
        if (node->HasChildren()) {
            // Centres the button in the node's own indent step: at level 1 with a row 18 high, it
            // starts at x = 16 + 7 / 2 = 19 and 4 pixels below the row's top.
            row.button = QRect(indent + (kLevelIndent - kButtonSize) / 2,
                               y + (rowHeight - kButtonSize) / 2, kButtonSize, kButtonSize);
        }
        row.text =
            QRect(indent + kLevelIndent, y, ClientWidth() - indent - kLevelIndent, rowHeight);
        if (column >= 0) {
            const QFont& font = node == focused_ ? focusedFont : contentFont;
            const QFontMetrics metrics(font);
            const QString text = ToQString(node->Texts(column));
            const int width = row.text.width() - 2 * kTextMargin;
            const int maxLines = std::max(1, optionsView_.CellMaxLineCount);
            // Cut means that more lines are needed than may be shown. With a single line the plain
            // width is checked as well, which catches a long text that has no place to break and
            // so counts as one line.
            row.textCut = lineCounts_.WrappedLineCount(font, metrics, text, width) > maxLines ||
                          (maxLines == 1 && metrics.horizontalAdvance(text) > width);
        }
        rows.push_back(row);
        y += rowHeight;
    }
    return rows;
}

int TcxDBTreeList::FullyVisibleCount() const {
    int count = 0;
    for (const RowLayout& row : VisibleRows()) {
        // QRect::bottom() is the last pixel inside the row, so a row that ends exactly at the
        // lower edge counts as fully visible.
        if (row.bounds.bottom() < height()) ++count;
    }
    // At least 1, even when a single row is taller than the window, so that a page step is never
    // zero.
    return std::max(1, count);
}

// Finds the smallest top index that still shows the last row whole, adding up heights from the end
// because rows differ in height. In a height of 100 with ten rows of 18, five fit, so the result
// is 5. It is 0 when all rows fit.
int TcxDBTreeList::LastTopIndex() const {
    const std::vector<TcxTreeListNode*>& visible = nodes_.VisibleNodes();
    int room = height();
    int index = static_cast<int>(visible.size());
    while (index > 0) {
        const int rowHeight = RowHeight(*visible[static_cast<size_t>(index - 1)]);
        if (rowHeight > room) break;
        room -= rowHeight;
        --index;
    }
    // If even the last row is taller than the window, the loop stops at once with index equal to
    // the row count; this brings it back to the last row. An empty list gives 0.
    return std::min(index, std::max(0, static_cast<int>(visible.size()) - 1));
}

void TcxDBTreeList::SetTopIndex(int index) {
    index = std::clamp(index, 0, LastTopIndex());
    if (index == topIndex_) return;
    topIndex_ = index;
    update();
}

void TcxDBTreeList::MakeNodeVisible(TcxTreeListNode& node) {
    // Ancestors must be opened first: a node inside a closed branch has no place in the visible
    // list, and opening them changes the indexes.
    nodes_.MakeVisible(node);
    const int index = nodes_.VisibleIndexOf(node);
    if (index < topIndex_) {
        topIndex_ = index;
        return;
    }
    const std::vector<TcxTreeListNode*>& visible = nodes_.VisibleNodes();
    int used = 0;
    for (int i = topIndex_; i <= index; ++i) used += RowHeight(*visible[static_cast<size_t>(i)]);
    // Drops rows from the top until the node fits, and stops at the node itself if it is taller
    // than the window. With a height of 50, rows of 18, top 0 and node 4, the sum goes 90, 72, 54,
    // 36 and the top becomes 3.
    while (used > height() && topIndex_ < index) {
        used -= RowHeight(*visible[static_cast<size_t>(topIndex_)]);
        ++topIndex_;
    }
}

void TcxDBTreeList::SyncScrollBar() {
    const bool needed = LastTopIndex() > 0;
    if (needed != scrollBar_->isVisible()) {
        scrollBar_->setVisible(needed);
        scrollBar_->setGeometry(width() - scrollBar_->sizeHint().width(), 0,
                                scrollBar_->sizeHint().width(), height());
    }
    if (needed) {
        // Setting the range or value would otherwise emit valueChanged and call SetTopIndex in the
        // middle of a paint.
        const QSignalBlocker blocker(scrollBar_);
        scrollBar_->setGeometry(width() - scrollBar_->sizeHint().width(), 0,
                                scrollBar_->sizeHint().width(), height());
        // Computed afresh, since showing the bar narrows the rows and may wrap them into more
        // lines. The range comes before the value because a slider clamps its value to its range.
        scrollBar_->setRange(0, LastTopIndex());
        scrollBar_->setPageStep(FullyVisibleCount());
        scrollBar_->setValue(topIndex_);
    }
}

// --- styles -----------------------------------------------------------------------------------

TcxViewParams TcxDBTreeList::ContentParams() const {
    // System window colours and the tree's font are the defaults. A value that Merge has taken out
    // of missing came from the style and replaces the default; the rest stay.
    TcxViewParams params{clWindow, clWindowText, font_};
    TcxStyleValues missing = kAllStyleValues;
    TcxViewParams styled;
    TcxStyle::Merge(styles_.Content, styled, missing);
    if (!missing.Contains(TcxStyleValue::svColor)) params.Color = styled.Color;
    if (!missing.Contains(TcxStyleValue::svTextColor)) params.TextColor = styled.TextColor;
    if (!missing.Contains(TcxStyleValue::svFont)) params.Font = styled.Font;
    return params;
}

// Starts from the content look, so the content font carries over unless the style sets its own.
// The colours depend on the keyboard focus, which is why focusInEvent and focusOutEvent ask for a
// repaint.
TcxViewParams TcxDBTreeList::FocusedParams() const {
    const bool active = hasFocus();
    TcxViewParams params = ContentParams();
    params.Color = active ? clHighlight : clBtnFace;
    params.TextColor = active ? clHighlightText : clBtnText;
    TcxStyleValues missing = kAllStyleValues;
    TcxStyle::Merge(active ? styles_.Selection : styles_.Inactive, params, missing);
    return params;
}

TcxViewParams TcxDBTreeList::NodeParams(const TcxTreeListNode& node) const {
    return &node == focused_ ? FocusedParams() : ContentParams();
}

TcxViewParams TcxDBTreeList::IncSearchParams(const TcxViewParams& underlying) const {
    TcxViewParams params = underlying;
    // Without a search style the match takes the highlight colours but keeps the font of the row
    // beneath it.
    if (styles_.IncSearch == nullptr) {
        params.Color = clHighlight;
        params.TextColor = clHighlightText;
        return params;
    }
    TcxStyleValues missing = kAllStyleValues;
    TcxStyle::Merge(styles_.IncSearch, params, missing);
    return params;
}

// --- incremental search -----------------------------------------------------------------------

bool TcxDBTreeList::SearchFrom(int absoluteIndex, const std::string& text) {
    const TcxDBTreeListColumn* column = optionsBehavior_.IncSearchItem;
    const int count = nodes_.Count();
    if (column == nullptr || count == 0) return false;
    for (int step = 0; step < count; ++step) {
        TcxTreeListNode& node = nodes_.Nodes((absoluteIndex + step) % count);
        const std::string& shown = node.Texts(column->Index());
        // Texts are in a single-byte code page, so sizes count characters; a text shorter than the
        // search cannot begin with it, and the prefix below can be cut by size.
        if (shown.size() < text.size()) continue;
        const std::string_view prefix(shown.data(), text.size());
        // AnsiSort picks the locale's comparison, with or without case; otherwise the prefix is
        // matched ignoring case or byte for byte.
        const bool matches = optionsData_.AnsiSort
                                 ? CompareAnsiText(prefix, text, optionsData_.CaseInsensitive) == 0
                             : optionsData_.CaseInsensitive ? SameAnsiText(prefix, text)
                                                            : prefix == text;
        if (matches) {
            FocusNode(&node, true);
            return true;
        }
    }
    return false;
}

bool TcxDBTreeList::IncSearchAppend(const std::string& ansiText) {
    if (!optionsBehavior_.IncSearch || ansiText.empty()) return false;
    const std::string wanted = searchText_ + ansiText;
    const int from = focused_ != nullptr ? focused_->AbsoluteIndex() : 0;
    // The longer text is kept only if some node begins with it: after "ab", a "c" that matches
    // nothing leaves "ab" and the focus as they were. The focus event is raised inside this call,
    // so its handler still reads the old search text.
    if (!SearchFrom(from, wanted)) return false;
    searchText_ = wanted;
    update();
    return true;
}

void TcxDBTreeList::CancelIncSearch() {
    if (searchText_.empty()) return;
    searchText_.clear();
    update();
}

// --- painting and input -----------------------------------------------------------------------

void TcxDBTreeList::paintEvent(QPaintEvent*) {
    // Comes before any layout, because showing or hiding the bar changes the width the rows get.
    SyncScrollBar();
    QPainter painter(this);
    const TcxViewParams content = ContentParams();
    painter.fillRect(rect(), ToQColor(content.Color));
    const int column = TextColumn();
    CellTextOptions options{TAlignment::taLeftJustify};
    options.wrap = optionsView_.CellMaxLineCount > 0;
    options.maxLines = optionsView_.CellMaxLineCount;
    for (const RowLayout& row : VisibleRows()) {
        const bool focused = row.node == focused_;
        const TcxViewParams params = NodeParams(*row.node);
        // Covers the text cell alone; the indent and the button keep the content colour.
        if (focused) painter.fillRect(row.text, ToQColor(params.Color));
        if (!row.button.isEmpty())
            DrawExpandButton(painter, row.button, row.node->Expanded(), lookAndFeel_, *this);
        // With no visible column the buttons are still drawn, but there is no text to show.
        if (column < 0) continue;
        const QRect textBounds = row.text.adjusted(kTextMargin, kTextMargin, -kTextMargin, -1);
        const QString text = ToQString(row.node->Texts(column));
        const QFont font = ScreenFont(params.Font);
        DrawCellText(painter, textBounds, text, font, QFontMetrics(font),
                     ToQColor(params.TextColor), options);
        // The match is marked when the searched column is the one on display; a search may also
        // run on a hidden column.
        if (focused && !searchText_.empty() && optionsBehavior_.IncSearchItem != nullptr &&
            optionsBehavior_.IncSearchItem->Index() == column) {
            const TcxViewParams match = IncSearchParams(params);
            DrawMatchedPrefix(painter, textBounds, text, static_cast<int>(searchText_.size()),
                              ScreenFont(match.Font), ToQColor(match.TextColor),
                              match.Color == params.Color ? QColor() : ToQColor(match.Color),
                              options);
        }
    }
}

void TcxDBTreeList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A taller window fits more rows, so the top moves back rather than leaving empty space below
    // the last row.
    topIndex_ = std::min(topIndex_, LastTopIndex());
    update();
}

void TcxDBTreeList::mousePressEvent(QMouseEvent* event) {
    // Comes before the layout, since gaining the keyboard focus can change the focused row's font
    // and height. Any button gives the focus, but just the left one acts on rows.
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    for (const RowLayout& row : VisibleRows()) {
        if (!row.bounds.contains(at)) continue;
        // The button takes clicks 2 pixels beyond its edges, so 9 pixels become a target of 13.
        if (row.button.adjusted(-2, -2, 2, 2).contains(at)) {
            if (row.node->Expanded())
                Collapse(*row.node, false);
            else
                Expand(*row.node, false);
        } else {
            SetFocusedNode(row.node);
        }
        // Stops here because the action may have changed the rows, and an event handler may even
        // have rebuilt the nodes.
        return;
    }
}

void TcxDBTreeList::mouseDoubleClickEvent(QMouseEvent* event) {
    // Works on the focused node, which the first press of the double click has set when it landed
    // on a row's text.
    if (focused_ == nullptr || !focused_->HasChildren() || event->button() != Qt::LeftButton)
        return;
    if (focused_->Expanded())
        Collapse(*focused_, false);
    else
        Expand(*focused_, false);
}

void TcxDBTreeList::wheelEvent(QWheelEvent* event) {
    // A usual wheel notch is 120 units, so one notch away from the user moves the top from 10 to
    // 7. SetTopIndex keeps the result in range.
    SetTopIndex(topIndex_ - event->angleDelta().y() / 120 * kWheelRows);
}

bool TcxDBTreeList::NavigationKey(int key) {
    const std::vector<TcxTreeListNode*>& visible = nodes_.VisibleNodes();
    if (visible.empty()) return false;
    // FocusNode opens the ancestors of the focused node and Collapse takes the focus off hidden
    // rows, so a focused node has a place in the visible list.
    const int current = focused_ != nullptr ? nodes_.VisibleIndexOf(*focused_) : 0;
    const int last = static_cast<int>(visible.size()) - 1;
    // One row less than fits, so that a row of the old page remains in view: with 6 whole rows the
    // focus moves by 5.
    const int page = std::max(1, FullyVisibleCount() - 1);
    // Clamping keeps the focus on the first or last row at the ends, and the key still counts as
    // handled.
    const auto go = [&](int index) {
        SetFocusedNode(visible[static_cast<size_t>(std::clamp(index, 0, last))]);
        return true;
    };
    const bool branch = focused_ != nullptr && focused_->HasChildren();
    switch (key) {
        case Qt::Key_Up:
            return go(current - 1);
        case Qt::Key_Down:
            return go(current + 1);
        case Qt::Key_PageUp:
            return go(current - page);
        case Qt::Key_PageDown:
            return go(current + page);
        case Qt::Key_Home:
            return go(0);
        case Qt::Key_End:
            return go(last);
        case Qt::Key_Right:
        case Qt::Key_Plus:
            // Opens a closed node; on an open one, Right goes to its first child.
            if (branch && !focused_->Expanded()) {
                Expand(*focused_, false);
                return true;
            }
            if (branch && key == Qt::Key_Right) {
                SetFocusedNode(focused_->Children().front());
                return true;
            }
            // A plus on a node it cannot open is not handled here, so keyPressEvent can take it as
            // search text; the same goes for minus below.
            return false;
        case Qt::Key_Left:
        case Qt::Key_Minus:
            // Closes an open node; on a closed one, Left goes to its parent.
            if (focused_ != nullptr && focused_->Expanded()) {
                Collapse(*focused_, false);
                return true;
            }
            if (key == Qt::Key_Left && focused_ != nullptr && focused_->Parent() != nullptr) {
                SetFocusedNode(focused_->Parent());
                return true;
            }
            return false;
        default:
            return false;
    }
}

void TcxDBTreeList::keyPressEvent(QKeyEvent* event) {
    // Navigation goes first, so a plus or minus that opens or closes a node does not reach the
    // search.
    if (NavigationKey(event->key())) return;
    switch (event->key()) {
        case Qt::Key_Escape:
            CancelIncSearch();
            return;
        case Qt::Key_Backspace:
            if (!searchText_.empty()) {
                // Removes one byte, which is one character in the single-byte code page. The focus
                // stays on the node found so far.
                searchText_.pop_back();
                update();
            }
            return;
        default:
            break;
    }
    const QString typed = event->text();
    // Combinations with Ctrl or Alt are left to the base class, so shortcuts do not turn into
    // search text.
    if (optionsBehavior_.IncSearch && !typed.isEmpty() && typed.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // A beep tells that the character was refused; the search text and the focus have not
        // changed.
        if (!IncSearchAppend(ToAnsi(typed))) QApplication::beep();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TcxDBTreeList::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void TcxDBTreeList::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // A search ends when the keyboard focus leaves, so typing after a return starts a new one.
    searchText_.clear();
    update();
}

bool TcxDBTreeList::event(QEvent* event) {
    // With CellHints off, tooltip requests get the standard handling of QWidget.
    if (event->type() != QEvent::ToolTip || !optionsBehavior_.CellHints)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const int column = TextColumn();
    for (const RowLayout& row : VisibleRows()) {
        if (row.text.contains(help->pos()) && row.textCut && column >= 0) {
            // Shows the whole text of a cell that is cut. Passing the cell's rectangle lets Qt
            // hide the hint once the pointer leaves it.
            QToolTip::showText(help->globalPos(), ToQString(row.node->Texts(column)), this,
                               row.text);
            return true;
        }
    }
    // Over a cell that shows its text in full, or outside the rows, a hint left from another cell
    // is taken away.
    QToolTip::hideText();
    return true;
}

}  // namespace kord
