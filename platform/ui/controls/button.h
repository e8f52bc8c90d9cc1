// The flat push button with a small picture: face colours per state, a modal result that ends its
// form, and the Default (Enter) and Cancel (Esc) roles of a dialog's buttons.
#pragma once

#include <QColor>
#include <QPushButton>

#include "platform/ui/common/look_and_feel.h"
#include "platform/ui/controls/modal_result.h"

namespace kord {

// The face of each state; a pressed button shows Pressed, one under the mouse Hot, the form's
// default button Default, any other Normal.
struct TcxButtonColors {
    QColor Normal{236, 233, 216};
    QColor Default{236, 233, 216};
    QColor Hot{246, 244, 236};
    QColor Pressed{221, 218, 200};

    // One face at rest and as the default, another under the mouse and pressed.
    static TcxButtonColors Faces(const QColor& resting, const QColor& active) {
        return {resting, resting, active, active};
    }
};

class TcxButton : public QPushButton {
public:
    TcxButton(const QString& caption, QWidget* parent);

    void SetModalResult(TModalResult result) { modalResult_ = result; }
    TModalResult ModalResult() const { return modalResult_; }
    // Esc on the form clicks the visible cancel button.
    void SetCancel(bool cancel) { cancel_ = cancel; }
    bool Cancel() const { return cancel_; }

    void SetColors(const TcxButtonColors& colors);
    const TcxButtonColors& Colors() const { return colors_; }
    void SetLookAndFeel(TcxLookAndFeelKind kind);

    // The face the button shows in its present state.
    QColor FaceColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void PaintFrame(QPainter& painter, const QRect& rect) const;

    TModalResult modalResult_ = mrNone;
    bool cancel_ = false;
    bool hot_ = false;
    TcxButtonColors colors_;
    TcxLookAndFeelKind lookAndFeel_ = TcxLookAndFeelKind::lfFlat;
};

}  // namespace kord
