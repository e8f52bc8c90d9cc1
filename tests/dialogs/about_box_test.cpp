// The About box as a user meets it: its layout, the animation and the scrolling credits, the keys
// that close it, a fresh box on each opening.
#include "dialogs/about_box.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QScreen>
#include <set>

#include "tests/dialogs/dialog_test_support.h"
#include "tests/platform/ui/widget_events.h"

namespace kord {
namespace {

using testing::Click;
using testing::KeepShot;
using testing::Key;
using testing::SendMouse;
using testing::WhenModal;

// Matched exactly, against the palette and against pixels of a picture, so a pixel that smoothing
// has blended with the background does not count as navy.
constexpr QColor kNavy(0, 0, 128);

// Scrolls the credits until the first line's top is at `top`.
void ScrollTo(TSecretPanel& panel, int top) {
    while (panel.TextTop() > top) panel.Step();
}

TEST(AboutBox, IsLaidOutAsDesigned) {
    const auto form = TfrmAbout::Create(nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Про проект..."));
    EXPECT_EQ(form->size(), QSize(393, 217));
    // Equal limits fix the size, so the user cannot stretch the box.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The halves are whole numbers: on a free area of 1920 by 1040 starting at (0, 0) the box
    // opens at (763, 411).
    EXPECT_EQ(form->pos(), QPoint(screen.left() + (screen.width() - 393) / 2,
                                  screen.top() + (screen.height() - 217) / 2));

    EXPECT_EQ(form->cxGroupBox1.Caption(), QStringLiteral("Результати КОРД 2010"));
    EXPECT_EQ(form->cxGroupBox1.geometry(), QRect(0, 0, 393, 217));
    EXPECT_EQ(form->RxGIFAnimator1.geometry(), QRect(10, 16, 55, 89));
    EXPECT_EQ(form->SecretPanel1.geometry(), QRect(82, 16, 308, 169));
    EXPECT_EQ(form->cxButton1.geometry(), QRect(299, 191, 86, 25));
    // Child geometry is relative to the parent. The group box starts at (0, 0) of the form, so
    // while these three sit in it the rectangles above are form coordinates as well.
    for (const QWidget* child : {static_cast<const QWidget*>(&form->RxGIFAnimator1),
                                 static_cast<const QWidget*>(&form->SecretPanel1),
                                 static_cast<const QWidget*>(&form->cxButton1)})
        EXPECT_EQ(child->parentWidget(), &form->cxGroupBox1);

    EXPECT_EQ(form->cxButton1.text(), QStringLiteral("OK"));
    EXPECT_TRUE(form->cxButton1.isDefault());
    EXPECT_EQ(form->cxButton1.ModalResult(), mrOk);
    EXPECT_FALSE(form->cxButton1.icon().isNull());
    EXPECT_EQ(form->cxButton1.font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(form->cxButton1.font().pointSize(), 8);
    EXPECT_EQ(form->cxButton1.FaceColor(), QColor(199, 214, 208));
    // Hot and pressed share one colour, so it is the change from the resting face colour above
    // that shows the button reacting.
    EXPECT_EQ(form->cxButton1.Colors().Hot, QColor(191, 206, 221));
    EXPECT_EQ(form->cxButton1.Colors().Pressed, QColor(191, 206, 221));

    const QFont credits = form->SecretPanel1.font();
    EXPECT_EQ(credits.family(), QStringLiteral("Arial"));
    EXPECT_EQ(credits.pointSize(), 10);
    EXPECT_TRUE(credits.bold());
    EXPECT_EQ(form->SecretPanel1.palette().color(QPalette::WindowText), kNavy);
}

TEST(AboutBox, ButtonTurnsHotUnderTheMouse) {
    const auto form = TfrmAbout::Create(nullptr);
    form->show();
    TcxButton& button = form->cxButton1;
    // The event goes straight to the button, so the result does not depend on where the real
    // pointer happens to be.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(button.FaceColor(), QColor(191, 206, 221));
    // The colour is checked as painted, not just as reported. The point is near the left edge and
    // about halfway down the 25 pixel height, where the bare face is expected.
    EXPECT_EQ(button.grab().toImage().pixelColor(4, 12), QColor(191, 206, 221));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(button.grab().toImage().pixelColor(4, 12), QColor(199, 214, 208));
}

TEST(AboutBox, AnimationHasTenGreyFramesOf100MsLoopingWithoutEnd) {
    const auto form = TfrmAbout::Create(nullptr);
    TRxGIFAnimator& animator = form->RxGIFAnimator1;
    ASSERT_EQ(animator.FrameCount(), 10);
    // Gathers the grey levels of all ten frames together. Red alone is enough, since the loop
    // first asserts that the three channels are equal.
    std::set<int> shades;
    for (int i = 0; i < animator.FrameCount(); ++i) {
        const TAnimationFrame& frame = animator.Frame(i);
        EXPECT_EQ(frame.DelayMs, 100);
        EXPECT_EQ(frame.Picture.deviceIndependentSize(), QSizeF(55, 89));
        const QImage image = frame.Picture.toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // An assertion rather than an expectation: it stops at the first coloured pixel
                // instead of reporting thousands of them.
                ASSERT_TRUE(pixel.red() == pixel.green() && pixel.green() == pixel.blue())
                    << "frame " << i << " at " << x << "," << y;
                shades.insert(pixel.red());
            }
        }
        // The remainder pairs frame 9 with frame 0, so the seam of the loop is checked for a
        // repeated picture too.
        const QImage next = animator.Frame((i + 1) % 10).Picture.toImage();
        EXPECT_NE(image, next) << "frame " << i << " repeats the next";
    }
    EXPECT_LE(shades.size(), 8U);
    EXPECT_GE(shades.size(), 4U);

    EXPECT_TRUE(animator.Animate());
    EXPECT_EQ(animator.FrameIndex(), 0);
    EXPECT_EQ(animator.FrameTimer().interval(), 100);
    // Twenty-five steps go round twice and a half: steps 10 and 20 are back at frame 0 and step 25
    // ends on frame 5. The animation has to stay running across both wraps.
    for (int step = 1; step <= 25; ++step) {
        animator.NextFrame();
        EXPECT_EQ(animator.FrameIndex(), step % 10);
        EXPECT_TRUE(animator.Animate());
        EXPECT_EQ(animator.FrameTimer().interval(), 100);
    }
}

TEST(AboutBox, AnimationAndCreditsMoveOnTheirOwnTimers) {
    const auto form = TfrmAbout::Create(nullptr);
    form->show();
    const int startTop = form->SecretPanel1.TextTop();
    QElapsedTimer waited;
    waited.start();
    // Waits for both to move by themselves. Two frames of 100 ms and four steps of 50 ms take
    // about 200 ms each, so ten seconds leaves room for a slow machine. Both conditions must hold
    // at the same moment, because the frame index falls back to 0 after 9.
    while ((form->RxGIFAnimator1.FrameIndex() < 2 || form->SecretPanel1.TextTop() > startTop - 4) &&
           waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // These repeat the loop's conditions, so running out of time shows up as a failure here.
    EXPECT_GE(form->RxGIFAnimator1.FrameIndex(), 2);
    EXPECT_LE(form->SecretPanel1.TextTop(), startTop - 4);
}

TEST(AboutBox, CreditsScrollAPixelEvery50MsFromTheBottomAndRepeat) {
    const auto form = TfrmAbout::Create(nullptr);
    TSecretPanel& panel = form->SecretPanel1;
    EXPECT_TRUE(panel.Active());
    EXPECT_EQ(panel.StepTimer().interval(), 50);
    // 169 is the panel's height, so the first line begins just below the visible area.
    EXPECT_EQ(panel.TextTop(), 169);
    EXPECT_EQ(panel.TextHeight(), 7 * panel.fontMetrics().height());

    // With a line height of 16 the text is 112 high and a cycle takes 281 steps: step 280 brings
    // the top to -111, and step 281 puts it back at 169.
    const int cycle = 169 + panel.TextHeight();
    for (int step = 1; step < cycle; ++step) {
        panel.Step();
        ASSERT_EQ(panel.TextTop(), 169 - step);
    }
    panel.Step();  // the last line has left the top: from the bottom again
    EXPECT_EQ(panel.TextTop(), 169);
    EXPECT_TRUE(panel.Active());
}

TEST(AboutBox, CreditsAreCentredNavyAndEngraved) {
    const auto form = TfrmAbout::Create(nullptr);
    TSecretPanel& panel = form->SecretPanel1;
    // A known top makes the rows of each line computable below: line n starts at 20 + n *
    // lineHeight.
    ScrollTo(panel, 20);
    form->show();
    KeepShot(*form, QStringLiteral("about"));
    const QImage shot = panel.grab().toImage();
    const int lineHeight = panel.fontMetrics().height();
    // Each line with text: its navy ink is centred on the panel, with white light below and
    // right of it.
    for (const int line : {0, 1, 5}) {
        // The limits start crossed over, so a line without any navy pixel leaves right below left
        // and fails the assertion after the scan, before a meaningless middle is computed.
        int left = shot.width(), right = -1, light = 0;
        for (int y = 20 + line * lineHeight; y < 20 + (line + 1) * lineHeight; ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (shot.pixelColor(x, y) == kNavy) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
                if (shot.pixelColor(x, y) == QColor(Qt::white)) ++light;
            }
        }
        SCOPED_TRACE(line);
        ASSERT_GE(right, left);
        // 308 is the panel's width. Ink from column 60 to 250 has its middle at 155, within 3 of
        // 154; the tolerance absorbs the uneven blank edges of the letters.
        EXPECT_NEAR((left + right) / 2.0, 308 / 2.0, 3.0);
        EXPECT_GT(light, 0);
    }
}

TEST(AboutBox, CreditsNameTheProjectAndItsHomePageAsTheReadmeDoes) {
    const QStringList credits = AboutCredits();
    ASSERT_EQ(credits.size(), 7);
    // The blank entries are spacing; text stands at 0, 1 and 5, the same lines the drawing test
    // above looks at.
    for (const int empty : {2, 3, 4, 6}) EXPECT_TRUE(credits[empty].isEmpty());
    QFile readme(QStringLiteral(KORD_README));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype about = text.indexOf(QStringLiteral("\n## About\n"));
    ASSERT_GE(about, 0);
    // The section runs to the next second-level heading. Searching from about + 1 keeps the search
    // from finding the About heading itself again.
    const QString section =
        text.mid(about, text.indexOf(QStringLiteral("\n## "), about + 1) - about);
    // The first two credits must stand in the section joined by a spaced dash, and the sixth in
    // backquotes, so the box and the readme have to be changed together.
    EXPECT_TRUE(section.contains(credits[0] + QStringLiteral(" — ") + credits[1]));
    EXPECT_TRUE(section.contains(QStringLiteral("`%1`").arg(credits[5])));
}

TEST(AboutBox, EnterAndTheOkButtonCloseItWithOkTheCloseBoxWithCancel) {
    struct Case {
        const char* Name;
        std::function<void(TfrmAbout&)> Act;
        TModalResult Result;
    };
    // The second case sends Enter to the group box, which does not have the focus, so the key has
    // to reach the default button from there. Closing the window must give a different result from
    // OK.
    for (const Case& c : {
             Case{"Enter on the button",
                  [](TfrmAbout& f) { Key(f.cxButton1, Qt::Key_Return, QStringLiteral("\r")); },
                  mrOk},
             Case{"Enter on the box",
                  [](TfrmAbout& f) { Key(f.cxGroupBox1, Qt::Key_Return, QStringLiteral("\r")); },
                  mrOk},
             Case{"click", [](TfrmAbout& f) { Click(f.cxButton1, f.cxButton1.rect().center()); },
                  mrOk},
             Case{"close box", [](TfrmAbout& f) { f.close(); }, mrCancel},
         }) {
        SCOPED_TRACE(c.Name);
        // A new box for each case, as a result left by the previous one would hide a failure.
        const auto form = TfrmAbout::Create(nullptr);
        form->show();
        EXPECT_EQ(form->focusWidget(), &form->cxButton1);
        c.Act(*form);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), c.Result);
    }
}

TEST(AboutBox, EscHasNoButtonToPressAndLeavesItOpen) {
    const auto form = TfrmAbout::Create(nullptr);
    form->show();
    // QDialog by itself rejects on Esc, so the box stays open only while that stock handling is
    // kept from running.
    Key(form->cxButton1, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
}

TEST(AboutBox, DoubleClickOnTheAnimationChangesNothing) {
    const auto form = TfrmAbout::Create(nullptr);
    form->show();
    TRxGIFAnimator& animator = form->RxGIFAnimator1;
    // Moves off frame 0 first; otherwise a double click that restarted the animation would go
    // unnoticed.
    animator.NextFrame();
    animator.NextFrame();
    const QImage before = form->grab().toImage();
    const QPoint at = animator.rect().center();
    // The four events are the order in which Qt delivers a double click: the second press arrives
    // as the double-click event.
    SendMouse(animator, QEvent::MouseButtonPress, at);
    SendMouse(animator, QEvent::MouseButtonRelease, at);
    SendMouse(animator, QEvent::MouseButtonDblClick, at);
    SendMouse(animator, QEvent::MouseButtonRelease, at);
    EXPECT_EQ(animator.FrameIndex(), 2);
    EXPECT_TRUE(animator.Animate());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->result(), mrNone);
    // The whole window is compared, credits included, so events must not be processed between the
    // two pictures: one timer step would make them differ.
    EXPECT_EQ(form->grab().toImage(), before);
}

TEST(AboutBox, EachShowAboutIsAFreshBoxScrollingFromTheStart) {
    QWidget mainWindow;
    mainWindow.setGeometry(0, 0, 640, 480);
    mainWindow.show();
    // Becomes null when the box is destroyed, which is how the test learns after the call that the
    // box was freed.
    QPointer<TfrmAbout> first;
    // Queued before the call, because ShowAbout does not return until the box is closed; the
    // callback runs from inside its loop.
    WhenModal<TfrmAbout>([&](TfrmAbout& form) {
        first = &form;
        EXPECT_TRUE(form.isModal());
        EXPECT_EQ(form.parentWidget(), &mainWindow);
        // Leaves the first box visibly advanced, so any state carried over would show in the
        // second.
        ScrollTo(form.SecretPanel1, 60);
        form.RxGIFAnimator1.NextFrame();
        Click(form.cxButton1, form.cxButton1.rect().center());
    });
    TfrmAbout::ShowAbout(&mainWindow);
    EXPECT_TRUE(first.isNull());

    // The checks inside the callback prove nothing if it never runs, so the flag is tested at the
    // end.
    bool shownAgain = false;
    WhenModal<TfrmAbout>([&](TfrmAbout& form) {
        shownAgain = true;
        // A top equal to the panel's height is the starting position. The callback has no delay,
        // so it is due before the first 50 ms step.
        EXPECT_EQ(form.SecretPanel1.TextTop(), form.SecretPanel1.height());
        EXPECT_EQ(form.RxGIFAnimator1.FrameIndex(), 0);
        form.close();
    });
    TfrmAbout::ShowAbout(&mainWindow);
    EXPECT_TRUE(shownAgain);
}

}  // namespace
}  // namespace kord
