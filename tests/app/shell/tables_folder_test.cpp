// The window over tables of a folder, and what it says of the tables it shows: made-up samples
// (the program's own) in dark red at the right of the caption strip and in a last row of every
// exported workbook; a year's results in the title and the strip. Ctrl+O opens another folder in
// place of the tables shown, which stay when the folder's do not load.
#include "tables_folder.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>

#include "app/shell/viewer_process.h"
#include "dialogs/message_dialog.h"
#include "main_form_fixture.h"
#include "platform/core/code_page.h"
#include "tests/platform/ui/modal_dialog_guard.h"

namespace kord {
namespace {

using testing::MainFormFixture;
using testing::TablesFolder;
using testing::Utf8;

// The labels of the first dialog that shows while `run` runs, the dialog closed at once.
template <typename Run>
std::vector<std::string> DialogsWhile(Run&& run) {
    const auto messages = testing::ExpectModalDialogs<TfrmDoalog>();
    std::vector<std::string> shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            std::string texts;
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                texts += Utf8(label->text()) + "\n";
            shown.push_back(texts);
            dialog->close();
        }
    });
    closer.start(20);
    run();
    return shown;
}

TEST(TablesNotice, TheProgramsSamplesSayWhatTheyAreInTheStripAndTheirWorkbooks) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    EXPECT_EQ(Utf8(form.windowTitle()), "Результати КОРД 2010");
    EXPECT_EQ(Utf8(form.gb.Notice()), "Демонстраційні дані — не справжні результати");
    EXPECT_TRUE(form.gb.NoticeIsWarning());
    for (TcxGrid* grid : form.Grids())
        EXPECT_EQ(AnsiToUtf8(grid->ExportNote()), "Демонстраційні дані — не справжні результати");
    // The caption stays as the territory gives it, left of the notice.
    ASSERT_TRUE(form.FocusTerritory("0510300000"));
    EXPECT_EQ(Utf8(form.gb.Caption()), "Вінницька область, м.Жмеринка");
    // At the right end of the strip, a little in from the edge.
    const QRect notice = form.gb.NoticeRect();
    const QRect strip = form.gb.CaptionRect();
    EXPECT_LT(notice.right(), strip.right());
    EXPECT_GT(notice.right(), strip.right() - 16);
    EXPECT_GT(notice.left(), form.gb.width() / 2);
    EXPECT_EQ(notice.top(), strip.top());
}

TEST(TablesNotice, ImportedResultsNameTheirYearAndFilesInTheTitleAndTheStrip) {
    const TablesFolder folder;
    TDataM dataM;
    TMainForm form(dataM, TTableSource::FromFolder(folder.Path()));
    ASSERT_FALSE(form.TerminateRequested());
    EXPECT_EQ(Utf8(form.windowTitle()), "Результати КОРД 2010 — дані 2019 року, OpenData2019.csv");
    EXPECT_EQ(Utf8(form.gb.Notice()), "Дані 2019 року, OpenData2019.csv");
    EXPECT_FALSE(form.gb.NoticeIsWarning());
    for (TcxGrid* grid : form.Grids()) EXPECT_EQ(grid->ExportNote(), "");
    EXPECT_EQ(form.Tables().Folder(), folder.Path());
}

TEST(TablesFolderOpening, CtrlOOpensAFolderInPlaceOfTheTablesShown) {
    const TablesFolder folder;
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    ASSERT_TRUE(form.FocusTerritory("0510300000"));
    const int before = form.View(0).RecordCount();
    int asked = 0;
    form.ChooseTablesFolder = [&](QWidget* parent) {
        ++asked;
        EXPECT_EQ(parent, &form);
        return QString::fromStdString(folder.Path().string());
    };
    form.activateWindow();
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(form.Tables().Folder(), folder.Path());
    EXPECT_EQ(Utf8(form.windowTitle()), "Результати КОРД 2010 — дані 2019 року, OpenData2019.csv");
    // The start over: the country focused, nothing attached, then the district as before.
    EXPECT_EQ(Utf8(form.gb.Caption()), "УКРАЇНА");
    EXPECT_EQ(TerLevel, 0);
    ASSERT_TRUE(form.FocusTerritory("0510300000"));
    EXPECT_EQ(form.View(0).RecordCount(), before);

    // A cancelled dialog changes nothing.
    form.ChooseTablesFolder = [](QWidget*) { return QString(); };
    form.acOpenTables.Execute();
    EXPECT_EQ(form.Tables().Folder(), folder.Path());
}

// A folder whose tables do not load, or that is no folder of tables: the error names it (and the
// table's file), and the tables shown stay as they were.
TEST(TablesFolderOpening, AFolderThatFailsLeavesTheTablesShown) {
    const TablesFolder damaged;
    std::string bytes = damaged.Read("MDUKR");
    damaged.Write("MDUKR", bytes.substr(0, bytes.size() / 2));
    const TablesFolder bare;
    bare.Remove(std::string(kTablesDescriptionName));

    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    ASSERT_TRUE(form.FocusTerritory("0510300000"));
    const int before = form.View(0).RecordCount();
    const struct {
        const TablesFolder& folder;
        std::string shown;
    } cases[] = {
        {damaged, "Помилка завантаження даних! Вибачте...\nТаблиця MDUKR (" +
                      (damaged.Path() / "MDUKR").string() + "): потік обривається посеред запису"},
        {bare, "«" + bare.Path().string() + "» не є текою таблиць: немає опису таблиць " +
                   "kord-tables.txt"},
    };
    for (const auto& test : cases) {
        bool opened = true;
        const std::vector<std::string> shown =
            DialogsWhile([&] { opened = form.OpenTablesFolder(test.folder.Path()); });
        EXPECT_FALSE(opened);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find(test.shown), std::string::npos) << shown[0];
        EXPECT_TRUE(form.Tables().Folder().empty());
        EXPECT_EQ(Utf8(form.windowTitle()), "Результати КОРД 2010");
        EXPECT_EQ(Utf8(form.gb.Caption()), "Вінницька область, м.Жмеринка");
        EXPECT_EQ(form.View(0).RecordCount(), before);
    }
}

// At the start, as kord-viewer --tables DIR starts: a folder that is not one of tables, or whose
// table does not load, ends it in the dialog and a failure status; a picture run says it on
// stderr instead of waiting for an answer.
TEST(TablesFolderStart, AFolderThatFailsEndsTheStartInTheDialog) {
    const TablesFolder damaged;
    damaged.Write("MDGEO_A", damaged.Read("MDGEO_A") + "x");
    const TablesFolder noTerritories;
    noTerritories.Remove("MDREGIONS");
    const std::pair<std::string, std::string> cases[] = {
        {damaged.Path().string(), "Таблиця MDGEO_A (" + (damaged.Path() / "MDGEO_A").string() +
                                      "): потік обривається посеред запису або має зайві байти"},
        {noTerritories.Path().string(), "не є текою таблиць: немає таблиці MDREGIONS"},
        {"/nonexistent/tables", "«/nonexistent/tables» не є текою таблиць: це не тека"},
    };
    for (const auto& test : cases) {
        const std::string& folder = test.first;
        const std::string& message = test.second;
        SCOPED_TRACE(folder);
        int status = -1;
        // Should the window open after all, its message loop ends rather than hang.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(99); });
        guard.start(5000);
        const std::vector<std::string> shown =
            DialogsWhile([&] { status = RunViewerOnTables(*qApp, folder); });
        EXPECT_EQ(status, kLoadFailureExitCode);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find("Помилка завантаження даних! Вибачте...\n"), std::string::npos);
        EXPECT_NE(shown[0].find(message), std::string::npos) << shown[0];

        TMainFormPicture picture;
        picture.file = QStringLiteral("/tmp/kord-never-written.png");
        bool rescued = false;
        const std::vector<std::string> none =
            DialogsWhile([&] { rescued = WriteMainFormPictureOfTables(picture, folder); });
        EXPECT_FALSE(rescued);
        EXPECT_TRUE(none.empty());
    }
}

}  // namespace
}  // namespace kord
