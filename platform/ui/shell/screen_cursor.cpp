#include "platform/ui/shell/screen_cursor.h"

#include <QApplication>
#include <QCursor>

namespace kord {

namespace {

// The cursor shown over every window of the program: Qt's override cursor while one is set.
TCursor current = crDefault;

}  // namespace

TCursor ScreenCursor() {
    return current;
}

void SetScreenCursor(TCursor cursor) {
    if (cursor == current) return;
    const bool overriding = current != crDefault;
    current = cursor;
    if (cursor == crDefault) {
        QApplication::restoreOverrideCursor();
    } else if (overriding) {
        QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
}

// Qt's override cursors form a stack: the normal one goes on top of the program's wait cursor.
NormalCursorWhileModal::NormalCursorWhileModal()
    : overriding_(QApplication::overrideCursor() != nullptr) {
    if (overriding_) QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
}

NormalCursorWhileModal::~NormalCursorWhileModal() {
    if (overriding_) QApplication::restoreOverrideCursor();
}

}  // namespace kord
