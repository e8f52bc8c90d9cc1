// A form shown modally that ends with a modal result, with the keys of a desktop dialog: Enter
// clicks the visible default button, Esc the visible cancel button (and nothing when there is
// none), and closing the window through the window system ends it with mrCancel.
#pragma once

#include <QDialog>

#include "platform/ui/controls/modal_result.h"

namespace kord {

class TForm : public QDialog {
public:
    explicit TForm(QWidget* owner, Qt::WindowFlags flags = Qt::Dialog);

    // Shows the form modally (the other windows take no input meanwhile) and returns how it ended.
    TModalResult ShowModal();
    // Ends the form with a result: a button's modal result does this.
    void SetModalResult(TModalResult result) { done(result); }

    // The control that holds the keyboard focus when the form is shown.
    void SetActiveControl(QWidget* control) { activeControl_ = control; }

    // Places the form centred over a window, or over its screen when there is none or it is
    // not shown.
    void CenterOver(const QWidget* window);

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* activeControl_ = nullptr;
};

}  // namespace kord
