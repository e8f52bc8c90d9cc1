/*
 * Shows the filter dialogs' warnings in a modal box and returns once the user has closed it.
 */
#include "platform/ui/grid/dialogs/invalid_value_box.h"

#include <QMessageBox>
#include <QPushButton>

#include "platform/core/texts/grid_strings.h"
#include "platform/ui/common/qt_conversions.h"

namespace kord {

void ShowFilterMessageBox(QWidget& dialog, const QString& text) {
    QMessageBox box(QMessageBox::Warning, dialog.windowTitle(), text, QMessageBox::NoButton,
                    &dialog);
    QPushButton* ok = box.addButton(UiText(scxFilterBuilderOk), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    // Esc presses the same button as Enter, so either key closes the box.
    box.setEscapeButton(ok);
    box.exec();
}

void ShowInvalidValueBox(QWidget& dialog) {
    ShowFilterMessageBox(dialog, UiText(scxCustomFilterInvalidValue));
}

}  // namespace kord
