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

}  // namespace kord
