/*
 * Builds a message dialog at the size of a one-line message, then fits it to its text and runs it
 * modally. Create constructs the form, lets SetMessage set look, text and height, beeps for an
 * error and centres the result; ShowDlg adds the modal run. While the dialog is up, eventFilter
 * sees its children's events first: it blocks Enter on the buttons and turns mouse presses on the
 * panel, picture and labels into a drag. The drag methods share dragControl_ and the offset that
 * shMouseDown stores.
 */
#include "dialogs/message_dialog.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "dialogs/dialog_pictures.h"

namespace kord {
namespace {

constexpr int kCaptionWidth = 340;

// What differs between kinds apart from the picture. Confirmation selects the Yes and No pair in
// place of OK.
struct KindLook {
    QString Title;
    QColor Colour;  // of the title and the frame
    bool Confirmation;
};

KindLook LookOf(TMsgDlgKind kind) {
    switch (kind) {
        case TMsgDlgKind::Warning:
            return {QStringLiteral("Попередження"), QColor(0, 0, 255), false};
        case TMsgDlgKind::Error:
            return {QStringLiteral("Помилка"), QColor(255, 0, 0), false};
        case TMsgDlgKind::Information:
            return {QStringLiteral("Інформація"), QColor(0, 0, 128), false};
        case TMsgDlgKind::Confirmation:
            return {QStringLiteral("Підтвердження"), QColor(0, 128, 0), true};
    }
    // The enum has a fixed underlying type, so a value outside the four names, such as 4, can get
    // here; it takes the information look and the OK button.
    return {QStringLiteral("Інформація"), QColor(0, 0, 128), false};
}

// A carriage return starts a new line, as a line feed or both together do.
QString CaptionText(QString text) {
    // The pair goes first: replacing lone returns first would turn each pair into two line feeds
    // and add an empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar(u'\r'), QChar(u'\n'));
    return text;
}

void SetUpButton(TcxButton& button, const QRect& geometry, TModalResult result,
                 TButtonGlyph glyph) {
    button.setGeometry(geometry);
    button.SetModalResult(result);
    button.SetColors(TcxButtonColors::Faces(QColor(200, 213, 200), QColor(192, 220, 192)));
    button.setIcon(ButtonGlyph(glyph));
    // Starts hidden, because OK overlaps the other two; SetMessage shows the buttons that the kind
    // needs.
    button.hide();
}

}  // namespace

TfrmDoalog::TfrmDoalog(QWidget* owner)
    : TForm(owner, Qt::Dialog | Qt::FramelessWindowHint),
      sh(this),
      im(this),
      lbTitle(this),
      lbCaption(this),
      edEnter(this),
      bYes(QStringLiteral("&Так"), this),
      bNo(QStringLiteral("&Ні"), this),
      bOk(QStringLiteral("&OK"), this) {
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(436, 101);
    // Where the window system composes windows; elsewhere the panel is opaque.
    setWindowOpacity(220.0 / 255.0);

    sh.setGeometry(rect());
    sh.SetBrushColor(QColor(226, 226, 226));
    im.setGeometry(18, 16, 48, 48);
    QFont titleFont(QStringLiteral("MS Sans Serif"), 10);
    titleFont.setBold(true);
    lbTitle.setFont(titleFont);
    lbTitle.move(88, 14);
    lbCaption.setTextFormat(Qt::PlainText);
    lbCaption.setWordWrap(true);
    lbCaption.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // One line high for now: SetMessage reads this height as its baseline.
    lbCaption.setGeometry(88, 39, kCaptionWidth, lbCaption.fontMetrics().height());
    // Its columns 190 to 200 lie within both Yes (138 to 218) and OK (181 to 259), and its 21
    // pixels of height fit within their 25, so either button can cover it.
    edEnter.setGeometry(190, 72, 11, 21);

    SetUpButton(bYes, QRect(138, 68, 81, 25), mrYes, TButtonGlyph::Check);
    SetUpButton(bNo, QRect(225, 68, 79, 25), mrNo, TButtonGlyph::Cross);
    SetUpButton(bOk, QRect(181, 68, 79, 25), mrOk, TButtonGlyph::Check);
    bNo.SetCancel(true);
    bOk.SetCancel(true);

    SetActiveControl(&edEnter);
    for (QWidget* button : {&bYes, &bNo, &bOk}) button->installEventFilter(this);
    for (QWidget* body : {static_cast<QWidget*>(&sh), static_cast<QWidget*>(&im),
                          static_cast<QWidget*>(&lbTitle), static_cast<QWidget*>(&lbCaption)})
        body->installEventFilter(this);
}

std::unique_ptr<TfrmDoalog> TfrmDoalog::Create(const QString& text, TMsgDlgKind kind,
                                               QWidget* owner, const std::function<void()>& beep) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<TfrmDoalog> form(new TfrmDoalog(owner));
    form->SetMessage(text, kind);
    // An empty function passed as beep would throw here, for the error kind alone.
    if (kind == TMsgDlgKind::Error) beep();
    // Centring comes after SetMessage, since the text decides the final height.
    form->CenterOver(owner ? owner->window() : nullptr);
    return form;
}

TModalResult TfrmDoalog::ShowDlg(const QString& text, TMsgDlgKind kind, QWidget* owner) {
    // The temporary form lives until the end of this statement, so it is destroyed only after
    // ShowModal has given its result.
    return Create(text, kind, owner)->ShowModal();
}

// Runs once per form: the caption's height on entry counts as one line, so a second call would
// measure growth from an already enlarged caption.
void TfrmDoalog::SetMessage(const QString& text, TMsgDlgKind kind) {
    const int oneLineHeight = lbCaption.height();
    im.setPixmap(MessageKindPicture(kind, devicePixelRatioF()));

    const KindLook look = LookOf(kind);
    QPalette titlePalette = lbTitle.palette();
    titlePalette.setColor(QPalette::WindowText, look.Colour);
    lbTitle.setPalette(titlePalette);
    sh.SetPen(look.Colour, 2);
    lbTitle.setText(look.Title);
    lbTitle.adjustSize();

    // The text wraps at the fixed width and the dialog grows by its extra lines; the buttons
    // keep their distance from the bottom edge.
    lbCaption.setText(CaptionText(text));
    // An empty message still takes its one line.
    lbCaption.resize(kCaptionWidth,
                     std::max(oneLineHeight, lbCaption.heightForWidth(kCaptionWidth)));
    // Not negative, thanks to the max above. With a 13-pixel line, a three-line text gives 39 - 13
    // = 26: the dialog grows from 101 to 127 and the button tops move from 68 to 94, still 33
    // above the bottom edge.
    const int growth = lbCaption.height() - oneLineHeight;
    setFixedSize(width(), height() + growth);
    sh.setGeometry(rect());
    for (TcxButton* button : {&bYes, &bNo, &bOk}) button->move(button->x(), button->y() + growth);

    bYes.setVisible(look.Confirmation);
    bNo.setVisible(look.Confirmation);
    bOk.setVisible(!look.Confirmation);

    // The edit that holds the focus hides behind the visible button.
    edEnter.move(edEnter.x(), (look.Confirmation ? bYes : bOk).y());
}

bool TfrmDoalog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &bYes || watched == &bNo || watched == &bOk) {
        return event->type() == QEvent::KeyPress && bOkKeyPress(static_cast<QKeyEvent&>(*event));
    }
    // The constructor installs this filter on the buttons and the four body widgets only, so what
    // is left here is a widget and the cast holds.
    auto& control = static_cast<QWidget&>(*watched);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            shMouseDown(control, static_cast<QMouseEvent&>(*event));
            return true;
        case QEvent::MouseMove:
            shMouseMove(control, static_cast<QMouseEvent&>(*event));
            return true;
        case QEvent::MouseButtonRelease:
            shMouseUp(control);
            return true;
        default:
            return false;
    }
}

// Enter typed on a button is swallowed: the message must not vanish under a key press meant for
// the window below. Other keys reach the button.
bool TfrmDoalog::bOkKeyPress(const QKeyEvent& event) const {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// Stores the pointer's offset in screen coordinates, which stay valid while the window moves. With
// the dialog at (100, 200), a press at (130, 210) stores (30, 10); moving to (150, 230) then puts
// the dialog at (120, 220).
void TfrmDoalog::shMouseDown(QWidget& control, const QMouseEvent& event) {
    // The control keeps the mouse until the button is released (the toolkit's implicit grab).
    dragControl_ = &control;
    const QPoint pointer = event.globalPosition().toPoint();
    dragOffsetX_ = pointer.x() - x();
    dragOffsetY_ = pointer.y() - y();
}

void TfrmDoalog::shMouseMove(QWidget& control, const QMouseEvent& event) {
    // The button check keeps the dialog from following the pointer if a release never arrived and
    // dragControl_ is still set.
    if (dragControl_ != &control || event.buttons() == Qt::NoButton) return;
    const QPoint pointer = event.globalPosition().toPoint();
    move(pointer.x() - dragOffsetX_, pointer.y() - dragOffsetY_);
}

void TfrmDoalog::shMouseUp(QWidget& control) {
    // The release of whichever mouse button ends the drag, even if another is still held.
    if (dragControl_ == &control) dragControl_ = nullptr;
}

void ShowError(const QString& text, QWidget* owner) {
    TfrmDoalog::ShowDlg(text, TMsgDlgKind::Error, owner);
}

}  // namespace kord
