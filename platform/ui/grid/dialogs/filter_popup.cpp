/*
 * Shows a column's filter entries in a popup list and carries out the one chosen. The entries are
 * built once, when the popup is constructed, and list rows match them by index. A click or an
 * activation leads to Choose, which closes the popup and then either applies the entry to the
 * view's filter or opens the custom filter dialog.
 */
#include "platform/ui/grid/dialogs/filter_popup.h"

#include <QApplication>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/dialogs/custom_filter_dialog.h"
#include "platform/ui/grid/dialogs/filter_values.h"
#include "platform/ui/grid/view/table_view.h"

namespace kord {
namespace {

constexpr int kVisibleEntries = 16;

class FilterPopup : public QWidget {
public:
    FilterPopup(QWidget& owner, TcxGridTableView& view, TcxGridColumn& column)
        : QWidget(&owner, Qt::Popup),
          view_(view),
          column_(column),
          entries_(FilterListEntries(view, column)),
          list_(this) {
        // The popup deletes itself once closed, so ShowFilterPopup keeps no pointer to it.
        setAttribute(Qt::WA_DeleteOnClose);
        // The keys go to the list: arrows move, Enter chooses, Escape closes.
        setFocusProxy(&list_);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->addWidget(&list_);
        for (const TcxFilterListEntry& entry : entries_) list_.addItem(ToQString(entry.Text));
        // The entry in force is marked in bold and is where the keys start; the value under the
        // pointer is highlighted, as in a menu.
        const size_t active = ActiveFilterListEntry(view, column, entries_);
        // For an index past the end item() returns null, and then nothing is marked.
        if (QListWidgetItem* item = list_.item(static_cast<int>(active))) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            list_.setCurrentItem(item);
        }
        list_.setMouseTracking(true);
        connect(&list_, &QListWidget::itemEntered, this,
                [this](QListWidgetItem* item) { list_.setCurrentItem(item); });
        connect(&list_, &QListWidget::itemClicked, this,
                [this](QListWidgetItem* item) { Choose(list_.row(item)); });
        connect(&list_, &QListWidget::itemActivated, this,
                [this](QListWidgetItem* item) { Choose(list_.row(item)); });
        // A column with 40 entries shows 16 rows and scrolls, while one with 7 gets just 7. The
        // popup is at least as wide as the column, and wider when the texts need it.
        const int rows = std::min<int>(kVisibleEntries, static_cast<int>(entries_.size()));
        const int width = std::max(column.CurrentWidth(), list_.sizeHintForColumn(0) + 24);
        resize(width, rows * list_.sizeHintForRow(0) + 6);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        list_.setFocus(Qt::PopupFocusReason);
    }

private:
    void Choose(int index) {
        if (index < 0 || index >= static_cast<int>(entries_.size())) return;
        // close() schedules the popup for deletion, so all that is needed afterwards is copied
        // into locals first; the code after it must not touch members.
        const TcxFilterListEntry entry = entries_[static_cast<size_t>(index)];
        TcxGridTableView& view = view_;
        TcxGridColumn& column = column_;
        QWidget* owner = parentWidget();
        close();
        if (entry.Kind == TcxFilterListEntryKind::Custom)
            ShowCustomFilterDialog(*owner, view, column);
        else
            ApplyFilterListEntry(view, column, entry);
    }

    TcxGridTableView& view_;
    TcxGridColumn& column_;
    std::vector<TcxFilterListEntry> entries_;
    QListWidget list_;
};

}  // namespace

void ShowFilterPopup(QWidget& owner, TcxGridTableView& view, TcxGridColumn& column,
                     QPoint position) {
    auto* popup = new FilterPopup(owner, view, column);
    // Moves the popup left or up when it would cross the screen's edge: with the right edge at
    // 1919 and a width of 300, an x of 1800 becomes 1619. A position on no screen is kept as
    // given.
    if (const QScreen* screen = QApplication::screenAt(position)) {
        const QRect available = screen->availableGeometry();
        position.setX(std::min(position.x(), available.right() - popup->width()));
        position.setY(std::min(position.y(), available.bottom() - popup->height()));
    }
    popup->move(position);
    popup->show();
}

}  // namespace kord
