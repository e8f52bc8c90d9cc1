/*
 * Runs a dialog whose exec() value is a modal result. SetModalResult() and reject() both end in
 * done(), and the number given there is what ShowModal() returns.
 */
#include "platform/ui/controls/form.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "platform/ui/controls/button.h"
#include "platform/ui/shell/screen_cursor.h"

namespace kord {

TForm::TForm(QWidget* owner, Qt::WindowFlags flags) : QDialog(owner, flags) {}

TModalResult TForm::ShowModal() {
    // Lives until exec() has returned, so it covers the whole modal loop.
    const NormalCursorWhileModal normalCursor;
    return exec();
}

void TForm::CenterOver(const QWidget* window) {
    QRect area;
    if (window && window->isVisible()) {
        area = window->frameGeometry();
    } else if (const QScreen* screen =
                   parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    // A form 400 wide over an area 1000 wide starting at x = 100 goes to 100 + 300 = 400.
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

void TForm::reject() {
    // QDialog's own reject() would end with 0, which is mrNone here. Closing the window also
    // arrives here.
    done(mrCancel);
}

void TForm::keyPressEvent(QKeyEvent* event) {
    // Esc belongs to the cancel button; a form without one stays open, as Enter does without a
    // default button (QDialog would reject instead).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        for (TcxButton* button : findChildren<TcxButton*>()) {
            if (button->Cancel() && button->isVisibleTo(this) && button->isEnabled()) {
                button->click();
                return;
            }
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The form does not own this control, which must still exist whenever the form is shown.
    if (activeControl_) activeControl_->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace kord
