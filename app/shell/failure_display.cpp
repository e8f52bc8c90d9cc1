#include "app/shell/failure_display.h"

#include <QApplication>
#include <QMessageBox>

namespace kord {

// The system's message box stands in until the program's own error dialog is part of the build.
void ShowFailure(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8("Помилка"), text, QMessageBox::Ok);
    QApplication::beep();
    box.exec();
}

}  // namespace kord
