// The shell components on their own: a form's keys and results, the button's faces, the
// animated picture's timing and the scrolling panel's end.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "platform/ui/controls/animated_picture.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/form.h"
#include "platform/ui/controls/scrolling_text_panel.h"
#include "tests/platform/ui/widget_events.h"

namespace kord {
namespace {

using testing::Key;
using testing::SendMouse;

// A form with an edit, a default button and a cancel button.
struct AnswerForm {
    // The edit is the active control, so each case starts with the focus away from both buttons
    // and shows what a key does without a button's own focus. Tests give the answer through the
    // modal results: "&Так" yields mrYes, "&Ні" yields mrNo.
    AnswerForm() {
        edit.setGeometry(10, 10, 100, 21);
        yes.setGeometry(10, 40, 75, 25);
        yes.setDefault(true);
        yes.SetModalResult(mrYes);
        no.setGeometry(90, 40, 75, 25);
        no.SetModalResult(mrNo);
        no.SetCancel(true);
        form.SetActiveControl(&edit);
        form.resize(200, 80);
    }
    // The form must stay the first member. Members are destroyed in reverse order, so the edit and
    // the buttons leave their parent before it goes; declared the other way round, the form would
    // try to delete children that are not on the heap.
    TForm form{nullptr};
    QLineEdit edit{&form};
    TcxButton yes{QStringLiteral("&Так"), &form};
    TcxButton no{QStringLiteral("&Ні"), &form};
};

TEST(Form, KeysEndItWithTheButtonsResults) {
    struct Case {
        const char* Name;
        std::function<void(AnswerForm&)> Act;
        TModalResult Result;  // mrNone: still open
    };
    for (const Case& c : {
             Case{"Enter in the edit: the default button",
                  [](AnswerForm& f) { Key(f.edit, Qt::Key_Return, QStringLiteral("\r")); }, mrYes},
             Case{"Enter on a focused button: that button",
                  [](AnswerForm& f) {
                      // Moving the focus off the edit makes Enter belong to this button although
                      // the other one is the default: the result is mrNo, not mrYes.
                      f.no.setFocus();
                      Key(f.no, Qt::Key_Return, QStringLiteral("\r"));
                  },
                  mrNo},
             Case{"Esc: the cancel button", [](AnswerForm& f) { Key(f.edit, Qt::Key_Escape); },
                  mrNo},
             Case{"Esc, the cancel button hidden",
                  [](AnswerForm& f) {
                      // A hidden cancel button must not answer Esc: the form stays visible and its
                      // result stays mrNone.
                      f.no.hide();
                      Key(f.edit, Qt::Key_Escape);
                  },
                  mrNone},
             Case{"Esc, the cancel button disabled",
                  [](AnswerForm& f) {
                      f.no.setEnabled(false);
                      Key(f.edit, Qt::Key_Escape);
                  },
                  mrNone},
             Case{"Enter, no default button",
                  [](AnswerForm& f) {
                      f.yes.setDefault(false);
                      Key(f.edit, Qt::Key_Return, QStringLiteral("\r"));
                  },
                  mrNone},
             Case{"closed by the window system", [](AnswerForm& f) { f.form.close(); }, mrCancel},
         }) {
        SCOPED_TRACE(c.Name);
        // Each case gets a new form, because a result, a hidden button or a cleared default would
        // carry over into the next case.
        AnswerForm f;
        f.form.show();
        EXPECT_EQ(f.form.focusWidget(), &f.edit);
        c.Act(f);
        // Visibility and result are checked together: a case that expects mrNone must leave the
        // form open, and any other result must have closed it.
        EXPECT_EQ(f.form.isVisible(), c.Result == mrNone);
        EXPECT_EQ(f.form.result(), c.Result);
    }
}

TEST(Form, CentresOverAVisibleWindowElseOverTheScreen) {
    QWidget window;
    window.setGeometry(30, 20, 500, 300);
    TForm form(nullptr);
    form.resize(200, 100);
    form.CenterOver(&window);  // not shown yet: the screen
    // The available geometry leaves out areas such as a task bar, and its left and top need not be
    // zero, so they are added to the centred offset.
    const QRect screen = form.screen()->availableGeometry();
    EXPECT_EQ(form.pos(), QPoint(screen.left() + (screen.width() - 200) / 2,
                                 screen.top() + (screen.height() - 100) / 2));
    window.show();
    form.CenterOver(&window);
    // The frame counts the window's title bar and borders, unlike the geometry set above. With a
    // frame of exactly 500 by 300 at (30, 20), the form lands at (30 + 150, 20 + 100), that is
    // (180, 120).
    const QRect frame = window.frameGeometry();
    EXPECT_EQ(form.pos(), QPoint(frame.left() + (frame.width() - 200) / 2,
                                 frame.top() + (frame.height() - 100) / 2));
}

TEST(Button, ShowsTheFaceOfItsState) {
    QWidget parent;
    TcxButton button(QStringLiteral("OK"), &parent);
    button.setGeometry(0, 0, 80, 25);
    // The four colours are, in order, the faces for the plain, default, hovered and pressed
    // states; the checks below meet them in the same order.
    button.SetColors(
        {QColor(10, 20, 30), QColor(40, 50, 60), QColor(70, 80, 90), QColor(100, 110, 120)});
    parent.show();
    // Each call paints the button anew and reads a pixel near its left edge at half height, inside
    // the border and clear of the centred caption.
    const auto face = [&] { return button.grab().toImage().pixelColor(5, 12); };
    EXPECT_EQ(face(), QColor(10, 20, 30));
    button.setDefault(true);
    EXPECT_EQ(face(), QColor(40, 50, 60));
    // The pointer's arrival is sent as an event, so the test does not depend on where the real
    // pointer is. Hovering takes precedence over the default face.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(face(), QColor(70, 80, 90));
    SendMouse(button, QEvent::MouseButtonPress, QPoint(40, 12));
    EXPECT_EQ(face(), QColor(100, 110, 120));
    // The release has to come before the leave event, so that neither the pressed nor the hovered
    // state is left and the default face shows again.
    SendMouse(button, QEvent::MouseButtonRelease, QPoint(40, 12));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(face(), QColor(40, 50, 60));
}

// Builds one small picture for each delay, with the delay modulo 256 as its red value: 30 gives
// red 30, and 300 would give 44.
std::vector<TAnimationFrame> Frames(std::initializer_list<int> delays) {
    std::vector<TAnimationFrame> frames;
    for (const int delay : delays) {
        QPixmap picture(4, 4);
        picture.fill(QColor(delay % 256, 0, 0));
        frames.push_back({picture, delay});
    }
    return frames;
}

TEST(AnimatedPicture, EachFrameLastsItsOwnDelay) {
    TRxGIFAnimator animator(nullptr);
    animator.SetFrames(Frames({30, 70, 120}));
    animator.SetAnimate(true);
    // Five delays over three frames make the animation wrap: after 120 it starts again at 30.
    // NextFrame is called directly, so the test never waits for the timer and can read the
    // interval set for each frame.
    for (const int delay : {30, 70, 120, 30, 70}) {
        EXPECT_EQ(animator.FrameTimer().interval(), delay);
        EXPECT_EQ(animator.Frame(animator.FrameIndex()).DelayMs, delay);
        animator.NextFrame();
    }
    animator.SetAnimate(false);
    EXPECT_FALSE(animator.Animate());
}

TEST(AnimatedPicture, WithoutLoopingStopsOnTheLastFrame) {
    TRxGIFAnimator animator(nullptr);
    animator.SetFrames(Frames({10, 10, 10}));
    animator.SetLoop(false);
    animator.SetAnimate(true);
    // Two steps already reach index 2; the three further calls must neither wrap to the first
    // frame nor run past the end.
    for (int i = 0; i < 5; ++i) animator.NextFrame();
    EXPECT_EQ(animator.FrameIndex(), 2);
    EXPECT_FALSE(animator.Animate());
}

TEST(AnimatedPicture, OneFrameNeedsNoTimer) {
    TRxGIFAnimator animator(nullptr);
    animator.SetFrames(Frames({100}));
    animator.SetAnimate(true);
    // Asking for animation is not enough: with a single frame there is nothing to change to, so
    // the animator reports itself stopped.
    EXPECT_FALSE(animator.Animate());
}

TEST(ScrollingTextPanel, WithoutCyclingStopsOnceTheTextHasLeft) {
    TSecretPanel panel(nullptr);
    panel.resize(100, 40);
    panel.SetLines({QStringLiteral("один"), QStringLiteral("два")});
    panel.SetInterval(50);
    panel.SetActive(true);
    // The text enters at the lower edge and rises one pixel a step, so it has to cover the panel's
    // height of 40 plus its own. A text 30 high would need 70 steps, from 40 to -30.
    const int travel = 40 + panel.TextHeight();
    for (int step = 0; step < travel; ++step) panel.Step();
    EXPECT_EQ(panel.TextTop(), -panel.TextHeight());
    EXPECT_FALSE(panel.Active());
}

}  // namespace
}  // namespace kord
