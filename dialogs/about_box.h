// The About box: an animated picture and the scrolling credits in a group box captioned with the
// program's title, closed by its OK button (also Enter) or the window's close box.
#pragma once

#include <QStringList>
#include <memory>

#include "platform/ui/controls/animated_picture.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/form.h"
#include "platform/ui/controls/group_box.h"
#include "platform/ui/controls/scrolling_text_panel.h"

namespace kord {

class TfrmAbout : public TForm {
public:
    // Shows a fresh box modally, centred on the screen, and frees it when it closes. With an owner
    // the box is a child of the owner's window and stays above it.
    static void ShowAbout(QWidget* owner = nullptr);

    // The box ready to show, not yet shown: what ShowAbout shows. The owner, a Qt parent, must
    // outlive the box.
    static std::unique_ptr<TfrmAbout> Create(QWidget* owner);

    TcxGroupBox cxGroupBox1;
    TRxGIFAnimator RxGIFAnimator1;
    TSecretPanel SecretPanel1;
    TcxButton cxButton1;

private:
    explicit TfrmAbout(QWidget* owner);
};

// The credits, top to bottom: the project's name on two lines, three empty lines, its home page
// and an empty line.
QStringList AboutCredits();

}  // namespace kord
