// The process as a user meets it: a damaged table ends the start in the error dialog and a
// failure status; F10 is taken and changes nothing; the splitter's hot zone closes and reopens
// the tree; Exit closes the window.
#include "app/shell/viewer_process.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "dialogs/message_dialog.h"
#include "main_form_fixture.h"
#include "tests/platform/ui/modal_dialog_guard.h"
#include "tests/platform/ui/widget_events.h"

namespace kord {
namespace {

using testing::MainFormFixture;
using testing::Utf8;

// The texts of the labels of a window.
std::string LabelTexts(const QWidget& window) {
    std::string texts;
    for (const QLabel* label : window.findChildren<QLabel*>()) texts += Utf8(label->text()) + "\n";
    return texts;
}

// The program's tables with one table damaged (the biology table unless another is named): a
// field name of 256 bytes is more than the stream format holds. The directory refers to the bytes
// and to the name, a literal: both live as long as the tests.
ResourceDirectory ResourcesWithADamagedTable(const char* table = "MDBIO") {
    static const std::vector<uint8_t> damaged = [] {
        std::vector<uint8_t> bytes = {'V',  'e',  'r',  0x8F, 0xC2, 0xF5, 0x28, 0x5C,
                                      0x8F, 0xFE, 0x3F, 1,    0,    0,    0,    10,
                                      0,    0,    0,    1,    0,    0,    1};
        bytes.resize(bytes.size() + 256, 'A');
        return bytes;
    }();
    ResourceDirectory resources = testing::ProgramResourcesWithout({table});
    resources.Add({table, RT_RCDATA, 1058, damaged});
    return resources;
}

TEST(ViewerProcess, ADamagedTableEndsTheStartInTheErrorDialogAndAFailureStatus) {
    const ResourceDirectory resources = ResourcesWithADamagedTable();
    testing::ExpectModalDialogOnce<TfrmDoalog>();  // the load error

    std::string shown;
    int dialogs = 0;
    // The pointer over the dialog: none of the program's own (showing the territory tree, loaded
    // first, ended the start's wait cursor).
    std::vector<Qt::CursorShape> pointers;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            ++dialogs;
            shown = LabelTexts(*dialog);
            for (const QCursor* cursor = QApplication::overrideCursor(); cursor != nullptr;
                 cursor = nullptr)
                pointers.push_back(cursor->shape());
            QWidget* focused = dialog->focusWidget();
            testing::Key(focused != nullptr ? *focused : *dialog, Qt::Key_Escape);
            if (dialog->isVisible()) dialog->close();
        }
    });
    closer.start(20);
    // Should the window open after all, end its message loop rather than hang.
    QTimer::singleShot(3000, [] { QApplication::exit(99); });
    const int status = RunViewer(*qApp, resources);
    EXPECT_EQ(status, kLoadFailureExitCode);
    EXPECT_EQ(dialogs, 1);
    EXPECT_NE(shown.find("Помилка завантаження даних! Вибачте..."), std::string::npos) << shown;
    EXPECT_TRUE(pointers.empty()) << pointers.front();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The program's name was set before the tables were read: that of its menu entry, which the
    // desktop matches by the windows' class (X11) or the desktop file name (Wayland). No display
    // name is set, so Qt appends nothing to the windows' captions.
    EXPECT_EQ(Utf8(QApplication::applicationName()), "kord-viewer");
    EXPECT_EQ(Utf8(QGuiApplication::desktopFileName()), "kord-viewer");
    EXPECT_EQ(Utf8(QApplication::applicationDisplayName()), "kord-viewer")
        << "with no display name of its own, Qt answers the application name";
}

// The territory table, loaded first, fails while the start's wait cursor shows: the program waits
// for the user while the dialog shows, so the pointer is the normal one on top of it, and the
// start ends with neither.
TEST(ViewerProcess, TheLoadFailureDialogShowsTheNormalPointer) {
    const ResourceDirectory resources = ResourcesWithADamagedTable("MDREGIONS");
    testing::ExpectModalDialogOnce<TfrmDoalog>();  // the load error
    std::vector<Qt::CursorShape> pointers;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            const QCursor* cursor = QApplication::overrideCursor();
            pointers.push_back(cursor != nullptr ? cursor->shape() : Qt::BitmapCursor);
            dialog->close();
        }
    });
    closer.start(20);
    QTimer::singleShot(3000, [] { QApplication::exit(99); });
    EXPECT_EQ(RunViewer(*qApp, resources), kLoadFailureExitCode);
    EXPECT_EQ(pointers, std::vector<Qt::CursorShape>{Qt::ArrowCursor});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ViewerProcess, APictureOfADamagedStartFailsWithoutWaitingForAnAnswer) {
    const QString file = QDir(QDir::tempPath()).filePath(QStringLiteral("kord-damaged-start.png"));
    QFile::remove(file);
    // Had the run waited for someone to close the error dialog, this would have closed it.
    bool rescued = false;
    QTimer rescuer;
    QObject::connect(&rescuer, &QTimer::timeout, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            rescued = true;
            dialog->close();
        }
    });
    rescuer.start(2000);
    testing::ExpectModalDialogOnce<TfrmDoalog>();  // the load error, which the run closes itself
    TMainFormPicture picture;
    picture.file = file;
    EXPECT_FALSE(WriteMainFormPicture(picture, ResourcesWithADamagedTable()));
    EXPECT_FALSE(rescued);
    EXPECT_FALSE(QFile::exists(file));
}

TEST(ViewerProcess, F10IsTakenByItsCommandAndChangesNothing) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    ASSERT_TRUE(form.FocusTerritory("0510300000"));
    form.activateWindow();
    form.Grid(0).setFocus();
    QApplication::processEvents();
    int runs = 0;
    QObject::connect(&form.acGenerate.QtAction(), &QAction::triggered, [&] { ++runs; });
    const QImage before = form.grab().toImage();
    QTest::keyClick(&form.Grid(0), Qt::Key_F10);
    QApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(form.grab().toImage(), before);
    EXPECT_EQ(Utf8(form.gb.Caption()), "Вінницька область, м.Жмеринка");
}

TEST(ViewerProcess, TheSplittersHotZoneClosesAndReopensTheTree) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    TcxSplitter& splitter = form.cxSplitter1;
    const int boxWidth = form.gb.width();
    const QPoint hotZone = splitter.HotZoneRect().center();
    testing::Click(splitter, hotZone);
    QApplication::processEvents();
    EXPECT_EQ(splitter.State(), TcxSplitterState::ssClosed);
    EXPECT_FALSE(form.tlRegions.isVisible());
    EXPECT_EQ(form.gb.width(), boxWidth + 273);

    testing::Click(splitter, hotZone);
    QApplication::processEvents();
    EXPECT_EQ(splitter.State(), TcxSplitterState::ssOpened);
    EXPECT_TRUE(form.tlRegions.isVisible());
    EXPECT_EQ(form.tlRegions.width(), 273);

    // Outside the hot zone the bar is dragged.
    testing::Drag(splitter, QPoint(4, 10), QPoint(4 + 60, 10));
    QApplication::processEvents();
    EXPECT_EQ(splitter.State(), TcxSplitterState::ssOpened);
    EXPECT_EQ(form.tlRegions.width(), 333);
}

TEST(ViewerProcess, ExitClosesTheWindow) {
    MainFormFixture fixture;
    ASSERT_TRUE(fixture.form.isVisible());
    fixture.form.acExit.Execute();
    EXPECT_FALSE(fixture.form.isVisible());
}

}  // namespace
}  // namespace kord
