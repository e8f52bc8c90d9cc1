/*
 * Lays out the About box at fixed positions and runs it modally. ShowAbout goes through Create,
 * which builds the form and centres it. The constructor fills in the animation and the credits and
 * starts both, so the form is complete before it is shown.
 */
#include "dialogs/about_box.h"

#include "dialogs/about_animation.h"
#include "dialogs/dialog_pictures.h"

namespace kord {

QStringList AboutCredits() {
    // As the README's "About" gives them: the project has no public site, so its home page is
    // the name of its repository.
    return {QStringLiteral("КОРД 2010"),
            QStringLiteral("перегляд результатів"),
            {},
            {},
            {},
            QStringLiteral("kord2010"),
            {}};
}

// The group box is the Qt parent of the other three controls and must be built before them. As
// members they are destroyed in reverse order, the children before the group box, so each has left
// its parent by the time Qt deletes remaining children.
TfrmAbout::TfrmAbout(QWidget* owner)
    : TForm(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                       Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      cxGroupBox1(QStringLiteral("Результати КОРД 2010"), this),
      RxGIFAnimator1(&cxGroupBox1),
      SecretPanel1(&cxGroupBox1),
      cxButton1(QStringLiteral("OK"), &cxGroupBox1) {
    setWindowTitle(QStringLiteral("Про проект..."));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(393, 217);
    cxGroupBox1.setGeometry(0, 0, 393, 217);

    RxGIFAnimator1.setGeometry(10, 16, kAboutAnimationWidth, kAboutAnimationHeight);
    // The frames are drawn for the pixel ratio the form reports now, during construction.
    RxGIFAnimator1.SetFrames(AboutAnimationFrames(devicePixelRatioF()));
    RxGIFAnimator1.SetLoop(true);
    RxGIFAnimator1.SetAnimate(true);

    // Positions count from the group box, which covers the whole form. The panel ends at 390 of
    // 393 across and at 185 down, above the button at 191.
    SecretPanel1.setGeometry(82, 16, 308, 169);
    QFont creditsFont(QStringLiteral("Arial"), 10);
    creditsFont.setBold(true);
    SecretPanel1.setFont(creditsFont);
    QPalette creditsPalette = SecretPanel1.palette();
    creditsPalette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    creditsPalette.setColor(QPalette::Light, Qt::white);
    SecretPanel1.setPalette(creditsPalette);
    SecretPanel1.SetLines(AboutCredits());
    SecretPanel1.SetAlignment(Qt::AlignHCenter);
    SecretPanel1.SetTextStyle(TPanelBevel::bvLowered);
    SecretPanel1.SetCycled(true);
    SecretPanel1.SetInterval(50);
    SecretPanel1.SetActive(true);

    cxButton1.setGeometry(299, 191, 86, 25);
    cxButton1.setFont(QFont(QStringLiteral("Tahoma"), 8));
    cxButton1.setDefault(true);
    cxButton1.SetModalResult(mrOk);
    cxButton1.SetColors(TcxButtonColors::Faces(QColor(199, 214, 208), QColor(191, 206, 221)));
    cxButton1.SetLookAndFeel(TcxLookAndFeelKind::lfUltraFlat);
    cxButton1.setIcon(ButtonGlyph(TButtonGlyph::Check));
    SetActiveControl(&cxButton1);
}

std::unique_ptr<TfrmAbout> TfrmAbout::Create(QWidget* owner) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<TfrmAbout> form(new TfrmAbout(owner));
    form->CenterOver(nullptr);
    return form;
}

void TfrmAbout::ShowAbout(QWidget* owner) {
    // The temporary pointer lives until ShowModal returns, and then frees the box.
    Create(owner)->ShowModal();
}

}  // namespace kord
