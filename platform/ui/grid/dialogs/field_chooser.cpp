#include "platform/ui/grid/dialogs/field_chooser.h"

#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/core/texts/grid_strings.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/widget/grid.h"

namespace kord {
namespace {

// A tool window owned by the grid; closing it deletes it.
class FieldChooser : public QDialog {
public:
    explicit FieldChooser(TcxGridTableView& view)
        : QDialog(&view.Control(), Qt::Tool), view_(view), list_(this) {
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(UiText(scxMenuFieldChooser));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(&list_);
        for (int i = 0; i < view.ColumnCount(); ++i) {
            const TcxGridColumn& column = view.Columns(i);
            if (!column.VisibleForCustomization()) continue;
            auto* item = new QListWidgetItem(ToQString(column.Caption()), &list_);
            item->setData(Qt::UserRole, i);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(column.Visible() ? Qt::Checked : Qt::Unchecked);
        }
        connect(&list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
            view_.Columns(item->data(Qt::UserRole).toInt())
                .SetVisible(item->checkState() == Qt::Checked);
        });
        resize(220, 260);
    }

private:
    TcxGridTableView& view_;
    QListWidget list_;
};

}  // namespace

void ShowFieldChooser(TcxGridTableView& view) {
    QWidget& grid = view.Control();
    auto* open = grid.findChild<FieldChooser*>(QString(), Qt::FindDirectChildrenOnly);
    if (open == nullptr) open = new FieldChooser(view);
    open->show();
    open->raise();
}

}  // namespace kord
