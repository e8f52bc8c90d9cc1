// The program's message dialog: a borderless, slightly transparent panel with a frame and a title
// in the colour of its kind, a picture, the message wrapped to a fixed width and one or two
// buttons. It can be dragged by its body and ignores Enter, so that a key press meant for the
// window underneath cannot dismiss it.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/form.h"
#include "platform/ui/controls/shape.h"

namespace kord {

enum class TMsgDlgKind : uint8_t { Warning = 0, Error = 1, Information = 2, Confirmation = 3 };

class TfrmDoalog : public TForm {
public:
    // Shows the message modally and returns the result of the button that closed it: mrOk,
    // mrYes or mrNo, or mrCancel when the window system closes it. With an owner the dialog is its
    // window's child and is centred over that window; without one it is centred on the screen.
    // An error beeps once before the dialog shows.
    static TModalResult ShowDlg(const QString& text, TMsgDlgKind kind, QWidget* owner);

    // The dialog ready to show, not yet shown: what ShowDlg shows. The beep is the system's
    // default sound unless another is given. The owner, a Qt parent, must outlive the dialog.
    static std::unique_ptr<TfrmDoalog> Create(
        const QString& text, TMsgDlgKind kind, QWidget* owner,
        const std::function<void()>& beep = &QApplication::beep);

    // Components in their order of creation; later ones lie above earlier ones.
    TShape sh;
    QLabel im;
    QLabel lbTitle;
    QLabel lbCaption;
    QLineEdit edEnter;
    TcxButton bYes;
    TcxButton bNo;
    TcxButton bOk;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TfrmDoalog(QWidget* owner);
    void SetMessage(const QString& text, TMsgDlgKind kind);

    bool bOkKeyPress(const QKeyEvent& event) const;
    void shMouseDown(QWidget& control, const QMouseEvent& event);
    void shMouseMove(QWidget& control, const QMouseEvent& event);
    void shMouseUp(QWidget& control);

    // The control that holds the mouse during a drag, and the pointer's offset from the
    // dialog's top-left corner on the screen.
    QWidget* dragControl_ = nullptr;
    int32_t dragOffsetX_ = 0;
    int32_t dragOffsetY_ = 0;
};

// Shows a text as an error, the program's one display of a failure; the result is of no
// interest. The owner, if any, is the window to stay above and centre over.
void ShowError(const QString& text, QWidget* owner = nullptr);

}  // namespace kord
