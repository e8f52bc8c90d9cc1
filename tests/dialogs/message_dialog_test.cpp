// The message dialog as a user meets it: the four kinds, the layout growing with the text, the
// keys, dragging by the body, where it opens and what ShowDlg returns.
#include "dialogs/message_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QScreen>

#include "tests/dialogs/dialog_test_support.h"
#include "tests/platform/ui/widget_events.h"

namespace kord {
namespace {

using testing::Click;
using testing::Drag;
using testing::KeepShot;
using testing::Key;
using testing::SendMouse;
using testing::WhenModal;

constexpr QColor kBackground(226, 226, 226);

// What one kind of message is expected to look like and do. Confirmation selects the bYes and bNo
// pair in place of bOk, and the same rows feed all the parameterised tests below.
struct KindCase {
    TMsgDlgKind Kind;
    const char* Name;
    QString Title;
    QColor Colour;
    bool Confirmation;
    // How many times Create calls the sound function it is given: once for an error, not at all
    // for the other kinds.
    int Beeps;
    // What Esc ends the dialog with. It equals the result of the button that stands for refusing,
    // or of the single button where there is no choice.
    TModalResult EscResult;
};

const KindCase kKinds[] = {
    {TMsgDlgKind::Warning, "warning", QStringLiteral("Попередження"), QColor(0, 0, 255), false, 0,
     mrOk},
    {TMsgDlgKind::Error, "error", QStringLiteral("Помилка"), QColor(255, 0, 0), false, 1, mrOk},
    {TMsgDlgKind::Information, "information", QStringLiteral("Інформація"), QColor(0, 0, 128),
     false, 0, mrOk},
    {TMsgDlgKind::Confirmation, "confirmation", QStringLiteral("Підтвердження"), QColor(0, 128, 0),
     true, 0, mrNo},
};

// GoogleTest finds this by argument-dependent lookup and prints the kind's name in failure
// messages instead of the raw bytes of the structure.
void PrintTo(const KindCase& kind, std::ostream* out) {
    *out << kind.Name;
}

// Supplies a sound function that does nothing, so error messages stay silent in the tests. The
// dialog comes back unshown; a test that needs focus or visibility calls show itself.
std::unique_ptr<TfrmDoalog> Quiet(const QString& text, TMsgDlgKind kind, QWidget* owner = nullptr) {
    return TfrmDoalog::Create(text, kind, owner, [] {});
}

// The reference points into the form and is valid only as long as the form lives.
const TcxButton& CancelButtonOf(const TfrmDoalog& form, const KindCase& kind) {
    return kind.Confirmation ? form.bNo : form.bOk;
}

// Looks for an exact match, so blended edges of letters do not count. QRect's bottom and right are
// the last row and column inside it, hence <=: a rectangle at y 39 with height 15 covers rows 39
// to 53. The area must lie within the image.
bool HasPixelOf(const QImage& image, const QRect& area, const QColor& colour) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour) return true;
    return false;
}

class MessageDialogKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(MessageDialogKind, ShowsItsTitleColoursPictureButtonsAndSound) {
    const KindCase& kind = GetParam();
    // Counted by the callback and checked before anything is shown, so the sound has to come from
    // Create itself.
    int beeps = 0;
    const auto form =
        TfrmDoalog::Create(QStringLiteral("Дані оновлено."), kind.Kind, nullptr, [&] { ++beeps; });
    EXPECT_EQ(beeps, kind.Beeps);

    EXPECT_EQ(form->size(), QSize(436, 101));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    // The tolerance is about half of one step of 1/255, which is 0.0039, so a neighbouring value
    // such as 219/255 would still fail.
    EXPECT_NEAR(form->windowOpacity(), 220.0 / 255.0, 0.002);
    EXPECT_EQ(form->lbTitle.text(), kind.Title);
    EXPECT_EQ(form->lbTitle.pos(), QPoint(88, 14));
    EXPECT_EQ(form->lbTitle.font().pointSize(), 10);
    EXPECT_TRUE(form->lbTitle.font().bold());
    EXPECT_EQ(form->lbCaption.geometry(),
              QRect(88, 39, 340, form->lbCaption.fontMetrics().height()));
    EXPECT_EQ(form->im.geometry(), QRect(18, 16, 48, 48));

    // The form has not been shown, so isVisible would be false for every button. isVisibleTo asks
    // whether the button would appear once the form does.
    EXPECT_EQ(form->bYes.isVisibleTo(form.get()), kind.Confirmation);
    EXPECT_EQ(form->bNo.isVisibleTo(form.get()), kind.Confirmation);
    EXPECT_EQ(form->bOk.isVisibleTo(form.get()), !kind.Confirmation);
    EXPECT_EQ(form->bYes.geometry(), QRect(138, 68, 81, 25));
    EXPECT_EQ(form->bNo.geometry(), QRect(225, 68, 79, 25));
    EXPECT_EQ(form->bOk.geometry(), QRect(181, 68, 79, 25));
    EXPECT_EQ(form->bOk.FaceColor(), QColor(200, 213, 200));

    // The focused edit is covered by the visible button: a click there hits the button.
    const TcxButton& front = kind.Confirmation ? form->bYes : form->bOk;
    EXPECT_TRUE(front.geometry().contains(form->edEnter.geometry()));
    EXPECT_EQ(form->childAt(form->edEnter.geometry().center()), &front);

    const QImage shot = form->grab().toImage();
    KeepShot(*form, QStringLiteral("message-%1").arg(kind.Name));
    // These points measure the frame: columns 0 and 1 have the kind's colour and column 2 is
    // already background, so it is two pixels wide. (435, 100) is the last pixel of a 436 by 101
    // form.
    EXPECT_EQ(shot.pixelColor(0, 0), kind.Colour);
    EXPECT_EQ(shot.pixelColor(1, 60), kind.Colour);
    EXPECT_EQ(shot.pixelColor(435, 100), kind.Colour);
    EXPECT_EQ(shot.pixelColor(2, 60), kBackground);
    EXPECT_EQ(shot.pixelColor(8, 95), kBackground);
    EXPECT_TRUE(HasPixelOf(shot, form->lbTitle.geometry(), kind.Colour));
    // The kind's colour belongs to the title and the frame; the message text must be drawn in
    // another one.
    EXPECT_FALSE(HasPixelOf(shot, form->lbCaption.geometry(), kind.Colour));
    // The picture covers the middle of its square.
    EXPECT_NE(shot.pixelColor(form->im.geometry().center()), kBackground);
}

TEST_P(MessageDialogKind, IgnoresEnterAndClosesOnEscWithTheCancelButtonsResult) {
    const KindCase& kind = GetParam();
    const auto form = Quiet(QStringLiteral("Продовжити?"), kind.Kind);
    form->show();
    EXPECT_EQ(form->focusWidget(), &form->edEnter);

    // The main Return key and the keypad's Enter have different key codes, so both are tried.
    Key(form->edEnter, Qt::Key_Return, QStringLiteral("\r"));
    Key(form->edEnter, Qt::Key_Enter, QStringLiteral("\r"));
    // All three buttons are tried, also those this kind does not show. The key is sent directly to
    // the button, so it arrives even if a hidden one cannot take the focus.
    for (TcxButton* button : {&form->bYes, &form->bNo, &form->bOk}) {
        button->setFocus();
        Key(*button, Qt::Key_Return, QStringLiteral("\r"));
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->result(), mrNone);

    Key(form->edEnter, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), kind.EscResult);
    // Ties Esc to the button's own result, so changing one without the other fails.
    EXPECT_EQ(CancelButtonOf(*form, kind).ModalResult(), kind.EscResult);
}

TEST_P(MessageDialogKind, ClosedByTheWindowSystemEndsWithCancel) {
    const auto form = Quiet(QStringLiteral("Закрити?"), GetParam().Kind);
    form->show();
    // Differs from Esc: closing gives mrCancel for all four kinds, even where Esc gives mrOk or
    // mrNo.
    form->close();
    EXPECT_EQ(form->result(), mrCancel);
}

// The last argument names the tests after the kinds instead of numbering them. GoogleTest needs
// these names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Kinds, MessageDialogKind, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(MessageDialog, ButtonsEndItWithTheirResults) {
    struct Case {
        TMsgDlgKind Kind;
        // A pointer to member, because the form whose button is meant does not exist until the
        // loop body creates it.
        TcxButton TfrmDoalog::*Button;
        TModalResult Result;
    };
    for (const Case& c : {Case{TMsgDlgKind::Confirmation, &TfrmDoalog::bYes, mrYes},
                          Case{TMsgDlgKind::Confirmation, &TfrmDoalog::bNo, mrNo},
                          Case{TMsgDlgKind::Warning, &TfrmDoalog::bOk, mrOk}}) {
        const auto form = Quiet(QStringLiteral("Так чи ні?"), c.Kind);
        form->show();
        TcxButton& button = (*form).*c.Button;
        Click(button, button.rect().center());
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), c.Result);
    }
}

TEST(MessageDialog, GrowsWithTheLinesOfItsTextKeepingTheButtonsAtTheBottom) {
    struct Case {
        QString Text;
        int Lines;  // 0: as many as the wrapping makes, at least three
    };
    const QString longText = QStringLiteral(
        "Під час збереження даних сталася помилка: файл, до якого записуються результати, "
        "зайнятий іншою програмою або недоступний для запису. Закрийте його в іншій програмі "
        "й повторіть спробу, або виберіть інше ім'я файлу.");
    // An empty text still takes one line, and \r\n counts as a single break. The text with \r,
    // then \r\r, has three breaks and so four lines, one of them blank.
    for (const Case& c :
         {Case{QStringLiteral("Один рядок"), 1}, Case{QString(), 1},
          Case{QStringLiteral("Перший\rДругий"), 2}, Case{QStringLiteral("Перший\r\nДругий"), 2},
          Case{QStringLiteral("Перший\nДругий"), 2}, Case{QStringLiteral("а\rб\r\rг"), 4},
          Case{longText, 0}}) {
        SCOPED_TRACE(c.Text.toStdString());
        const auto form = Quiet(c.Text, TMsgDlgKind::Information);
        const int lineHeight = form->lbCaption.fontMetrics().height();
        // The division is exact only if the height is a whole number of lines, which the next line
        // checks.
        const int lines = form->lbCaption.height() / lineHeight;
        EXPECT_EQ(form->lbCaption.height() % lineHeight, 0);
        if (c.Lines) {
            EXPECT_EQ(lines, c.Lines);
        } else {
            EXPECT_GE(lines, 3);
            KeepShot(*form, QStringLiteral("message-long"));
        }
        EXPECT_EQ(form->lbCaption.width(), 340);
        // With a line height of 16, four lines add 48: the form is 149 high and the button moves
        // from 68 to 116.
        EXPECT_EQ(form->height(), 101 + (lines - 1) * lineHeight);
        EXPECT_EQ(form->width(), 436);
        EXPECT_EQ(form->bOk.y(), 68 + (lines - 1) * lineHeight);
        // The edit has to move down with the button, or it would no longer be hidden behind it.
        EXPECT_EQ(form->edEnter.y(), form->bOk.y());
        // The shape fills the form, so it has to be resized whenever the form grows.
        EXPECT_EQ(form->sh.geometry(), form->rect());
        // Every line fits in the text's width, and the text ends above the button.
        EXPECT_LE(form->lbCaption.sizeHint().width(), 340);
        EXPECT_LT(form->lbCaption.geometry().bottom(), form->bOk.y());
    }
}

TEST(MessageDialog, ACarriageReturnStartsANewLine) {
    const auto form =
        Quiet(QStringLiteral("Помилка збереження даних!\rМожливо файл вже відкритий в Excel!"),
              TMsgDlgKind::Error);
    EXPECT_EQ(form->lbCaption.text(),
              QStringLiteral("Помилка збереження даних!\nМожливо файл вже відкритий в Excel!"));
    // Exactly two lines: each sentence must also fit the caption's width without wrapping.
    EXPECT_EQ(form->lbCaption.height(), 2 * form->lbCaption.fontMetrics().height());
    KeepShot(*form, QStringLiteral("message-export-error"));
}

TEST(MessageDialog, TextIsShownAsWritten) {
    const QString text = QStringLiteral("<b>Файл</b> & \"C:\\Дані\\звіт.xls\"");
    const auto form = Quiet(text, TMsgDlgKind::Warning);
    // With QLabel's default automatic format the tags could be taken as markup. text() returns the
    // string unchanged in either case, so the format has to be checked as well.
    EXPECT_EQ(form->lbCaption.textFormat(), Qt::PlainText);
    EXPECT_EQ(form->lbCaption.text(), text);
}

TEST(MessageDialog, DraggingByTheBodyMovesItAndByAButtonDoesNot) {
    const auto form = Quiet(QStringLiteral("Перетягніть мене."), TMsgDlgKind::Information);
    form->show();
    struct Case {
        QWidget* Control;
        bool Moves;
    };
    // The picture and the labels lie on top of the shape, so each has to start a drag as well, not
    // just the bare body.
    for (const Case& c : {Case{&form->sh, true}, Case{&form->im, true}, Case{&form->lbTitle, true},
                          Case{&form->lbCaption, true}, Case{&form->bOk, false}}) {
        SCOPED_TRACE(c.Control->metaObject()->className());
        // Back to a known place, since the previous case may have moved the form.
        form->move(200, 150);
        const QPoint from = c.Control->rect().center();
        // The offset takes a form at (200, 150) to (237, 127). On the button the drag goes from
        // (39, 12) to (76, -11), above its top edge, so the release does not count as a click.
        Drag(*c.Control, from, from + QPoint(37, -23));
        EXPECT_EQ(form->pos(), c.Moves ? QPoint(237, 127) : QPoint(200, 150));
        // Released, the pointer moves on its own.
        SendMouse(*c.Control, QEvent::MouseMove, from + QPoint(80, 80));
        EXPECT_EQ(form->pos(), c.Moves ? QPoint(237, 127) : QPoint(200, 150));
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->result(), mrNone);
}

TEST(MessageDialog, OpensCentredOverItsOwnersWindowOrTheScreen) {
    QWidget mainWindow;
    mainWindow.setGeometry(60, 40, 700, 480);
    mainWindow.show();
    // The owner passed is a child widget, yet the dialog has to be centred over the whole window
    // that contains it. The main window deletes the child.
    QWidget* insideMainWindow = new QWidget(&mainWindow);
    const auto over = Quiet(QStringLiteral("Над вікном."), TMsgDlgKind::Warning, insideMainWindow);
    const QRect window = mainWindow.frameGeometry();
    // Without a window frame this gives x = 60 + 264 / 2 = 192 and y = 40 + 379 / 2 = 229.
    EXPECT_EQ(over->pos(), QPoint(window.left() + (window.width() - 436) / 2,
                                  window.top() + (window.height() - 101) / 2));

    const auto alone = Quiet(QStringLiteral("Над екраном."), TMsgDlgKind::Warning);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(alone->pos(), QPoint(screen.left() + (screen.width() - 436) / 2,
                                   screen.top() + (screen.height() - 101) / 2));
}

TEST(MessageDialog, ShowDlgReturnsTheAnswerAndFreesTheDialog) {
    QWidget mainWindow;
    mainWindow.setGeometry(0, 0, 640, 480);
    mainWindow.show();
    struct Case {
        std::function<void(TfrmDoalog&)> Answer;
        TModalResult Result;
    };
    // Builds an answer that clicks the given button. The pointer to member is captured by value
    // because the returned function outlives this call.
    const auto click = [](TcxButton TfrmDoalog::*button) {
        return [button](TfrmDoalog& form) { Click(form.*button, (form.*button).rect().center()); };
    };
    for (const Case& c :
         {Case{click(&TfrmDoalog::bYes), mrYes}, Case{click(&TfrmDoalog::bNo), mrNo},
          Case{[](TfrmDoalog& form) { Key(form.edEnter, Qt::Key_Escape); }, mrNo},
          Case{[](TfrmDoalog& form) { form.close(); }, mrCancel}}) {
        QPointer<TfrmDoalog> shown;
        // Must be queued before ShowDlg, which blocks until the answer is given. Capturing locals
        // by reference works because they are still alive while that call runs.
        WhenModal<TfrmDoalog>([&](TfrmDoalog& form) {
            shown = &form;
            EXPECT_TRUE(form.isModal());
            EXPECT_EQ(form.parentWidget(), &mainWindow);
            c.Answer(form);
        });
        EXPECT_EQ(TfrmDoalog::ShowDlg(QStringLiteral("Зберегти зміни?"), TMsgDlgKind::Confirmation,
                                      &mainWindow),
                  c.Result);
        // By the time the answer is returned the dialog has been destroyed, which clears the
        // pointer.
        EXPECT_TRUE(shown.isNull());
    }
}

TEST(MessageDialog, ShowErrorShowsTheTextAsAnError) {
    const QString text = QStringLiteral("Помилка завантаження даних! Вибачте...");
    // Shows that the callback ran; without it the test could pass with no dialog opened.
    bool shown = false;
    WhenModal<TfrmDoalog>([&](TfrmDoalog& form) {
        shown = true;
        EXPECT_EQ(form.lbTitle.text(), QStringLiteral("Помилка"));
        EXPECT_EQ(form.lbCaption.text(), text);
        // ShowError takes no owner, so the dialog has no parent.
        EXPECT_EQ(form.parentWidget(), nullptr);
        KeepShot(form, QStringLiteral("message-load-error"));
        Click(form.bOk, form.bOk.rect().center());
    });
    ShowError(text);
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace kord
