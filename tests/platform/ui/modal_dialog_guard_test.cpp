// The watch of the widget tests: a modal dialog a test has declared opens as the test wants it; one
// it has not fails the test at once and is closed, so that the test runs on instead of waiting.
#include "tests/platform/ui/modal_dialog_guard.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

namespace kord::testing {
namespace {

// A message box shown modally, as the program's error messages are; true when it was closed by
// something other than the test's own answer.
bool ShowMessage(const char* text, bool answer) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("КОРД 2010"), QString::fromUtf8(text));
    if (answer) QTimer::singleShot(0, &box, [&box] { box.done(QMessageBox::Ok); });
    return box.exec() != QMessageBox::Ok;
}

void ShowUnexpectedMessage() {
    ShowMessage("Помилка завантаження даних! Вибачте...", false);
}

TEST(ModalDialogWatch, AnUndeclaredDialogFailsTheTestAtOnceAndIsClosed) {
    QElapsedTimer clock;
    clock.start();
    EXPECT_NONFATAL_FAILURE(ShowUnexpectedMessage(),
                            "does not expect, and was closed: QMessageBox \"КОРД 2010\", "
                            "\"Помилка завантаження даних! Вибачте...\"");
    EXPECT_LT(clock.elapsed(), 5000) << "nobody waited for an answer";
}

TEST(ModalDialogWatch, DeclaredDialogsOpenAsTheTestWantsThem) {
    {
        const auto expected = ExpectModalDialogs<QMessageBox>();
        EXPECT_FALSE(ShowMessage("перше", true));
        EXPECT_FALSE(ShowMessage("друге", true));
        EXPECT_EQ(expected.Opened(), 2);
    }
    ExpectModalDialogOnce<QMessageBox>();
    EXPECT_FALSE(ShowMessage("одне", true));
    // The declaration was for one dialog, and of its kind only.
    EXPECT_NONFATAL_FAILURE(ShowUnexpectedMessage(), "The test expects none");
    const auto files = ExpectModalDialogs<QFileDialog>();
    EXPECT_NONFATAL_FAILURE(ShowUnexpectedMessage(), "The test expects: QFileDialog");
}

}  // namespace
}  // namespace kord::testing
