/*
 * Lists a grid view's removed columns in a small window and brings them back by a double click or
 * a drag onto the grid. Fill() builds the list and also serves as the view's visibility callback,
 * so the list is rebuilt when that callback runs. Mouse events of the list's viewport pass through
 * eventFilter(): a press remembers an item, moves hand its column and the pointer's place to the
 * grid, and the release drops it. pressed_ and dragging_ carry this state from one event to the
 * next, and Fill() resets both.
 */
#include "platform/ui/grid/dialogs/field_chooser.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/core/texts/grid_strings.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/widget/grid.h"

namespace kord {
namespace {

constexpr int kColumnRole = Qt::UserRole;
constexpr int kLeastWidth = 220;
constexpr int kTitleBarButtonsWidth = 96;

// A tool window owned by the grid; closing it deletes it. The drag of a column is the list's own
// mouse handling: the pointer is followed into the grid, which shows and takes the drop.
class FieldChooser : public QDialog {
public:
    explicit FieldChooser(TcxGridTableView& view)
        : QDialog(&view.Control(), Qt::Tool), view_(view), list_(this) {
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(UiText(scxGridCustomizationFormCaption));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        auto* hint = new QLabel(UiText(scxGridCustomizationFormHint), this);
        hint->setWordWrap(true);
        layout->addWidget(hint);
        layout->addWidget(&list_);
        list_.setSelectionMode(QAbstractItemView::SingleSelection);
        viewport_ = list_.viewport();
        viewport_->installEventFilter(this);
        connect(&list_, &QListWidget::itemDoubleClicked, this,
                [this](QListWidgetItem* item) { view_.RestoreColumn(ColumnOf(item), nullptr); });
        view_.OnColumnVisibilityChanged = [this] { Fill(); };
        Fill();
        // Wide enough for the whole title beside the title bar's buttons, which the window
        // system would otherwise cut in the middle.
        const int titleWidth = fontMetrics().horizontalAdvance(windowTitle());
        // A 140-pixel title asks for 175 + 96 = 271 pixels; an 80-pixel one asks for 196 and gets
        // the least width, 220.
        resize(std::max(kLeastWidth, titleWidth * 5 / 4 + kTitleBarButtonsWidth), 280);
    }
    ~FieldChooser() override {
        // The list goes before the window's own children: nothing of it is watched from then on.
        list_.viewport()->removeEventFilter(this);
        // The callback captures this window, so leaving it set would let the next visibility
        // change call into a deleted object.
        view_.OnColumnVisibilityChanged = nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != viewport_) return QDialog::eventFilter(watched, event);
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                QListWidgetItem* item = list_.itemAt(mouse->position().toPoint());
                pressed_ = mouse->button() == Qt::LeftButton ? item : nullptr;
                pressPoint_ = mouse->position().toPoint();
                // The list still gets the press and selects the item as usual.
                return false;
            }
            case QEvent::MouseMove: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                const QPoint at = mouse->position().toPoint();
                if (pressed_ == nullptr || !(mouse->buttons() & Qt::LeftButton)) return false;
                // The distance counts only until the drag starts; after that, moving back near the
                // press point does not end it. With a start distance of 10, a move of 4 across and
                // 5 down adds up to 9 and is not yet a drag.
                if (!dragging_ &&
                    (at - pressPoint_).manhattanLength() < QApplication::startDragDistance())
                    return false;
                dragging_ = true;
                QWidget& grid = view_.Control();
                grid.window()->raise();
                // While the button is held, Qt keeps sending moves to the viewport even outside
                // the window, so the point goes through global coordinates into the grid's own.
                view_.Control().DragColumnOver(ColumnOf(pressed_),
                                               grid.mapFromGlobal(viewport_->mapToGlobal(at)));
                return true;
            }
            case QEvent::MouseButtonRelease: {
                // Kept before the drop, because a drop that shows the column can run Fill(), which
                // clears dragging_. Returning it hides the release from the list only when a drag
                // has ended.
                const bool dropped = dragging_;
                if (dropped) view_.Control().DropDraggedColumn();
                dragging_ = false;
                pressed_ = nullptr;
                return dropped;
            }
            default:
                return false;
        }
    }

    void keyPressEvent(QKeyEvent* event) override {
        // Esc during a drag gives up the drag and leaves the window open. With dragging_ cleared,
        // the button's later release drops nothing.
        if (event->key() == Qt::Key_Escape && dragging_) {
            dragging_ = false;
            pressed_ = nullptr;
            view_.Control().CancelColumnDrag();
            return;
        }
        QDialog::keyPressEvent(event);
    }

private:
    TcxGridColumn& ColumnOf(const QListWidgetItem* item) const {
        // The item carries the column's index in the view, not its row in the list: with columns 1
        // and 3 removed, the second row holds 3.
        return view_.Columns(item->data(kColumnRole).toInt());
    }

    // The removed columns, in their declared order.
    void Fill() {
        // clear() deletes the items, so a remembered press would point to one that is gone.
        pressed_ = nullptr;
        dragging_ = false;
        list_.clear();
        for (int i = 0; i < view_.ColumnCount(); ++i) {
            const TcxGridColumn& column = view_.Columns(i);
            if (column.Visible() || !column.VisibleForCustomization()) continue;
            auto* item = new QListWidgetItem(ToQString(column.Caption()), &list_);
            item->setData(kColumnRole, i);
        }
    }

    TcxGridTableView& view_;
    QListWidget list_;
    QWidget* viewport_ = nullptr;  // the list's, whose mouse events start and end drags
    QListWidgetItem* pressed_ = nullptr;
    QPoint pressPoint_;
    bool dragging_ = false;
};

}  // namespace

// The reference is good only while the window stays open, since closing it deletes it.
QWidget& ShowFieldChooser(TcxGridTableView& view) {
    QWidget& grid = view.Control();
    auto* open = grid.findChild<FieldChooser*>(QString(), Qt::FindDirectChildrenOnly);
    if (open == nullptr) open = new FieldChooser(view);
    // Shown without a modal loop, so the call returns at once and the grid goes on taking input.
    open->show();
    open->raise();
    return *open;
}

}  // namespace kord
