/*
 * Hosts the views in a Qt widget: pointer and key events go to the input object, while a new size,
 * font or focus makes the active view lay itself out again. Painting takes the layout from the
 * view, brings the scroll bars in line with it and then draws. The bars in turn write the top
 * record and left offset back to the view, and syncingBars_ breaks that circle. Between
 * BeginUpdate and EndUpdate, changes reported by views cause no repaint.
 */
#include "platform/ui/grid/widget/grid.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>

#include "platform/ui/grid/view/view_info.h"
#include "platform/ui/grid/widget/grid_input.h"
#include "platform/ui/grid/widget/grid_painter.h"
#include "platform/ui/grid/widget/grid_popup_menu.h"

namespace kord {

void TcxGridLevel::SetGridView(TcxCustomGridView* view) {
    view_ = view;
    grid_.update();
}

TcxGrid::TcxGrid(QWidget* parent)
    : QWidget(parent),
      font_(MakeFont("Tahoma", 8)),
      verticalBar_(new QScrollBar(Qt::Vertical, this)),
      horizontalBar_(new QScrollBar(Qt::Horizontal, this)),
      input_(std::make_unique<TcxGridInput>(*this)) {
    setFocusPolicy(Qt::StrongFocus);
    // Makes Qt send move events with no button held as well, so the input object can follow the
    // pointer.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to fill the whole widget, including
    // the case without a view and the corner between the bars.
    setAttribute(Qt::WA_OpaquePaintEvent);
    verticalBar_->hide();
    horizontalBar_->hide();
    // valueChanged also fires when SyncScrollBars sets the bar from code; the flag keeps those
    // values from going back to the view.
    connect(verticalBar_, &QScrollBar::valueChanged, this, [this](int value) {
        if (TcxGridTableView* view = ActiveTableView(); view != nullptr && !syncingBars_)
            view->SetTopRecordIndex(value);
    });
    connect(horizontalBar_, &QScrollBar::valueChanged, this, [this](int value) {
        if (TcxGridTableView* view = ActiveTableView(); view != nullptr && !syncingBars_)
            view->SetLeftPos(value);
    });
}

TcxGrid::~TcxGrid() {
    // Windows the grid owns (the field chooser) refer to its views: they go before the views do.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // QWidget's own destructor deletes the remaining children, but only after members such as
        // views_ are gone, which is too late for these windows. The scroll bars are not windows
        // and are left to it.
        if (child->isWindow()) delete child;
    }
}

TcxGridLevel& TcxGrid::AddLevel() {
    // Levels are held by pointer, so references handed out earlier stay valid when the vector
    // grows.
    levels_.push_back(std::make_unique<TcxGridLevel>(*this));
    return *levels_.back();
}

TcxCustomGridView* TcxGrid::ActiveView() const {
    const TcxGridLevel* level = ActiveLevel();
    return level != nullptr ? level->GridView() : nullptr;
}

TcxGridTableView* TcxGrid::ActiveTableView() const {
    // Gives null without a level, without a view, or for a view that is not a table; callers test
    // for that.
    return dynamic_cast<TcxGridTableView*>(ActiveView());
}

void TcxGrid::SetLookAndFeel(TcxLookAndFeel lookAndFeel) {
    lookAndFeel_ = lookAndFeel;
    update();
}

void TcxGrid::SetGridFont(TFont font) {
    font_ = std::move(font);
    if (TcxGridTableView* view = ActiveTableView()) view->LayoutChanged();
}

void TcxGrid::BeginUpdate() {
    ++updateCount_;
}

void TcxGrid::EndUpdate() {
    // Locks nest: two BeginUpdate calls need two EndUpdate calls before anything is repainted. An
    // EndUpdate without a lock is ignored, so the count does not go below zero.
    if (updateCount_ > 0 && --updateCount_ == 0) {
        SyncScrollBars();
        update();
    }
}

int TcxGrid::ScrollBarExtent() const {
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void TcxGrid::ViewChanged(const TcxCustomGridView& view) {
    // A change dropped here during a lock is not remembered; it need not be, since the outermost
    // EndUpdate repaints in any case.
    if (&view != ActiveView() || UpdateLocked()) return;
    update();
}

void TcxGrid::SyncScrollBars() {
    TcxGridTableView* view = ActiveTableView();
    if (view == nullptr) {
        verticalBar_->hide();
        horizontalBar_->hide();
        return;
    }
    const TcxGridTableViewInfo& info = view->ViewInfo();
    syncingBars_ = true;
    const int extent = ScrollBarExtent();
    const bool vertical = !info.AllRowsVisible();
    const bool horizontal = info.ScrollableWidth() > info.VisibleScrollWidth();
    const TRect client = info.ClientBounds();
    if (vertical) {
        verticalBar_->setGeometry(client.Right, 0, extent, client.Bottom);
        // The range goes before the value, as a bar clamps its value to the range it has.
        // Shrinking the range can itself change the value and emit a signal, which is why
        // syncingBars_ is already set.
        verticalBar_->setRange(0, info.LastTopRecordIndex());
        // A row higher than the area leaves no fully visible row; paging must still move by one.
        verticalBar_->setPageStep(std::max(1, info.FullyVisibleRowCount()));
        verticalBar_->setValue(view->TopRecordIndex());
    }
    verticalBar_->setVisible(vertical);
    if (horizontal) {
        horizontalBar_->setGeometry(0, client.Bottom, client.Right, extent);
        // The furthest offset shows the right end: 800 wide with 500 visible gives 0 to 300.
        horizontalBar_->setRange(0, info.ScrollableWidth() - info.VisibleScrollWidth());
        horizontalBar_->setPageStep(std::max(1, info.VisibleScrollWidth()));
        horizontalBar_->setSingleStep(20);
        horizontalBar_->setValue(view->LeftPos());
    }
    horizontalBar_->setVisible(horizontal);
    syncingBars_ = false;
}

void TcxGrid::DragColumnOver(TcxGridColumn& column, QPoint at) {
    input_->DragFromOutside(column, at);
}

bool TcxGrid::DropDraggedColumn() {
    return input_->DropOutsideDrag();
}

void TcxGrid::CancelColumnDrag() {
    input_->CancelDrag();
}

const TcxGridDragState& TcxGrid::ColumnDrag() const {
    return input_->HotState().drag;
}

void TcxGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    TcxGridTableView* view = ActiveTableView();
    if (view == nullptr) {
        painter.fillRect(rect(), palette().base());
        return;
    }
    const TcxGridTableViewInfo& info = view->ViewInfo();
    // Done before the corner test below, which reads the bars' visibility.
    SyncScrollBars();
    PaintGridView(painter, *view, info, lookAndFeel_, input_->HotState());
    // Neither bar covers the square where the two meet, so it is filled here.
    if (verticalBar_->isVisible() && horizontalBar_->isVisible()) {
        const TRect client = info.ClientBounds();
        painter.fillRect(client.Right, client.Bottom, width() - client.Right,
                         height() - client.Bottom, palette().window());
    }
}

void TcxGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (TcxGridTableView* view = ActiveTableView()) view->LayoutChanged();
}

void TcxGrid::mousePressEvent(QMouseEvent* event) {
    input_->MousePress(*event);
}

void TcxGrid::mouseMoveEvent(QMouseEvent* event) {
    input_->MouseMove(*event);
}

void TcxGrid::mouseReleaseEvent(QMouseEvent* event) {
    input_->MouseRelease(*event);
}

void TcxGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    input_->MouseDoubleClick(*event);
}

void TcxGrid::wheelEvent(QWheelEvent* event) {
    input_->Wheel(*event);
}

void TcxGrid::keyPressEvent(QKeyEvent* event) {
    // Keys the input object does not take go to QWidget, which leaves them to the parent widgets.
    if (!input_->KeyPress(*event)) QWidget::keyPressEvent(event);
}

void TcxGrid::contextMenuEvent(QContextMenuEvent* event) {
    if (popupMenu_ != nullptr) input_->ContextMenu(*event);
}

void TcxGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Cell styles depend on whether the grid has focus, and a different font can change row
    // heights, so repainting alone would not do.
    if (TcxGridTableView* view = ActiveTableView()) view->LayoutChanged();
}

void TcxGrid::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (TcxGridTableView* view = ActiveTableView()) {
        // The search is ended first, so the new layout is made without it.
        view->CancelIncSearch();
        view->LayoutChanged();
    }
}

void TcxGrid::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    input_->Leave();
}

bool TcxGrid::event(QEvent* event) {
    // The cast relies on the type test before it, as Qt sends tool tip events as QHelpEvent. When
    // the input object has no tip, the event takes the default path.
    if (event->type() == QEvent::ToolTip && input_->ToolTip(*static_cast<QHelpEvent*>(event)))
        return true;
    return QWidget::event(event);
}

}  // namespace kord
