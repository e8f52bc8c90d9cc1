// The viewer's export command: the save dialog's set-up, the proposed and written file names, and
// the one message for every failure, with the dialog and the message box of the test.
#include <gmock/gmock.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <filesystem>
#include <fstream>

#include "app/export_command/excel_export_command.h"
#include "app/export_command/workbook_file_name.h"
#include "app/export_command/workbook_formats.h"
#include "tests/platform/ui/grid_fixture.h"

namespace kord::testing {
namespace {

namespace fs = std::filesystem;

// Pins the pure name rules apart from the dialog. The extension counts only with its dot and in
// any letter case, and a name that already ends in it is returned as typed, so "ЗВІТ.XLS" stays
// while "xls" becomes "xls.xls".
TEST(WorkbookFileName, AppendsTheExtensionUnlessTheNameEndsInIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"Математика Вінницька область, м.Жмеринка",
         "Математика Вінницька область, м.Жмеринка.xls"},
        {"Математика Вінницька область, м.Вінниця", "Математика Вінницька область, м.Вінниця.xls"},
        {"звіт.xls", "звіт.xls"},
        {"ЗВІТ.XLS", "ЗВІТ.XLS"},
        {"звіт.Xls", "звіт.Xls"},
        {"звіт.txt", "звіт.txt.xls"},
        {"звіт.xlsx", "звіт.xlsx.xls"},
        {"xls", "xls.xls"},
        {"", ".xls"},
    };
    for (const auto& [chosen, written] : cases) EXPECT_EQ(WorkbookFileName(chosen), written);
    // The second argument replaces the default "xls"; the comparison ignores case here too.
    EXPECT_EQ(WorkbookFileName("звіт", "xlsx"), "звіт.xlsx");
    EXPECT_EQ(WorkbookFileName("звіт.XLSX", "xlsx"), "звіт.XLSX");
    // The format is read from the end of the name alone: 5 for ".xlsx" in any case, 1 for
    // everything else.
    for (const char* name : {"звіт.xlsx", "ЗВІТ.XLSX", "a.Xlsx"})
        EXPECT_EQ(WorkbookFormatOfName(name).exportType, 5) << name;
    // "xlsx" has no dot, "звіт.xlsx.xls" ends in the other extension, and the dot of "м." starts
    // no known extension, so these fall to type 1.
    for (const char* name : {"звіт.xls", "звіт", "xlsx", "звіт.xlsx.xls", "м.Жмеринка"})
        EXPECT_EQ(WorkbookFormatOfName(name).exportType, 1) << name;
    EXPECT_EQ(ProposedExportName("Математика", "УКРАЇНА"), "Математика УКРАЇНА");
}

// Runs the command against a small grid in a temporary folder, with both user-facing steps
// replaced by callbacks that record what they were given. A test sets `answer`, calls Execute and
// then looks at `shown`, `errors` and the folder.
class ExportCommand : public ::testing::Test {
protected:
    ExportCommand() {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        folder_ = fs::temp_directory_path() /
                  ("kord_export_command_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left files, and several tests count on an
        // empty folder.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        subject.Attach({{"Гімназія №1", 3, 120, {237257}}, {"Ліцей", 5, 40}});
        // `answer` is read when the dialog is asked for, not when the callback is set, so a test
        // can change it between two calls of Execute.
        ui.ChooseFile = [this](QWidget*, const TExportSaveDialogSetup& setup) {
            shown.push_back(setup);
            return answer;
        };
        ui.ShowError = [this](QWidget*, const QString& text) { errors.push_back(text); };
    }
    ~ExportCommand() override {
        // Deleting an entry needs write permission on the folder that holds it. The
        // write-protected subfolders made by the tests are empty, so restoring this one is enough.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }
    void Execute(const char* page = "Математика", const char* territory = "Вінницька область") {
        ExcelExportExecute(nullptr, &subject.grid, QString::fromUtf8(page),
                           QString::fromUtf8(territory), ui);
    }
    // An empty name gives the folder with a trailing slash, which is why the test that uses it
    // compares against the cleaned path.
    QString PathOf(const std::string& name) const {
        return QString::fromStdString((folder_ / name).string());
    }

    GridFixture subject{1280, 500};
    fs::path folder_;
    TExportCommandUi ui;
    // Empty until a test fills it, which stands for a cancelled dialog.
    std::optional<TChosenExportFile> answer;
    std::vector<TExportSaveDialogSetup> shown;
    std::vector<QString> errors;
};

TEST_F(ExportCommand, TheDialogOpensInTheProgramsFolderWithTheProposedName) {
    Execute("Математика", "УКРАЇНА");
    // Stops the test here if the dialog was not asked for, because the next line reads the first
    // element.
    ASSERT_EQ(shown.size(), 1u);
    const TExportSaveDialogSetup& setup = shown[0];
    EXPECT_EQ(setup.Filter.toStdString(),
              "Microsoft Excel 4.0 Worksheet (*.xls)|*.xls|"
              "Книга Excel 2007–365 (*.xlsx)|*.xlsx");
    EXPECT_EQ(setup.DefaultExt.toStdString(), "xls");
    EXPECT_EQ(setup.ProposedName.toStdString(), "Математика УКРАЇНА");
    // Compared with the function's own result, since the folder depends on whether the user may
    // write where the test program lies.
    EXPECT_EQ(setup.InitialDir, ExportDialogFolder(QCoreApplication::applicationDirPath()));
    // Cancelled: no file, no message.
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(fs::is_empty(folder_));
}

// Checks the copying of the set-up into a real dialog object, which is never opened here.
TEST_F(ExportCommand, TheSaveDialogTakesTheSetUp) {
    TSaveDialog dialog;
    ApplyExportDialogSetup(dialog, ExcelExportDialogSetup(QString::fromUtf8("Математика"),
                                                          QString::fromUtf8("УКРАЇНА")));
    EXPECT_EQ(dialog.InitialDir, ExportDialogFolder(QCoreApplication::applicationDirPath()));
    EXPECT_EQ(dialog.Filter.toStdString(),
              "Microsoft Excel 4.0 Worksheet (*.xls)|*.xls|"
              "Книга Excel 2007–365 (*.xlsx)|*.xlsx");
    EXPECT_EQ(dialog.DefaultExt.toStdString(), "xls");
    EXPECT_EQ(dialog.FileName.toStdString(), "Математика УКРАЇНА");
}

TEST_F(ExportCommand, ASystemFolderOrOneThatCannotBeWrittenGivesWayToTheDocumentsFolder) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The platform may report no documents folder; the home folder is expected then.
    const QString userFolder = documents.isEmpty() ? QDir::homePath() : QDir::cleanPath(documents);
    // Where an installed program lies: root may write there, but the user's files do not belong.
    for (const char* installed : {"/usr/bin", "/usr/local/bin", "/opt", "/bin", "/usr/bin/../bin"})
        EXPECT_EQ(ExportDialogFolder(QString::fromLatin1(installed)), userFolder) << installed;
    // A folder that does not exist cannot be written either, so it takes the same way out.
    EXPECT_EQ(ExportDialogFolder(PathOf("not-there")), userFolder);
    EXPECT_EQ(ExportDialogFolder(PathOf("")), QDir::cleanPath(PathOf("")));
    if (::geteuid() != 0) {  // the superuser writes everywhere
        fs::create_directories(folder_ / "installed");
        // Read and execute without write: the folder can be entered and listed, but no file can be
        // created in it.
        fs::permissions(folder_ / "installed", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_NE(ExportDialogFolder(PathOf("installed")), PathOf("installed"));
    }
}

// If everything after the last dot were taken for an extension, both names would shrink to "…,
// м.xls" and the second export would replace the first.
TEST_F(ExportCommand, CityNamesKeepTheirDotsSoTwoCitiesGetTwoFiles) {
    // A bare path, with no filter entry given, leads to an .xls file.
    answer = PathOf("Математика Вінницька область, м.Жмеринка");
    Execute();
    answer = PathOf("Математика Вінницька область, м.Вінниця");
    Execute();
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(fs::exists(folder_ / "Математика Вінницька область, м.Жмеринка.xls"));
    EXPECT_TRUE(fs::exists(folder_ / "Математика Вінницька область, м.Вінниця.xls"));
    EXPECT_FALSE(fs::exists(folder_ / "Математика Вінницька область, м.xls"));
    // A name that ends in the extension is written as it is, over an earlier file.
    answer = PathOf("звіт.xls");
    { std::ofstream(folder_ / "звіт.xls") << "old"; }
    // The stream above is a temporary, closed at the end of its statement, so the three bytes of
    // "old" are on disk before the export starts.
    Execute();
    EXPECT_GT(fs::file_size(folder_ / "звіт.xls"), 3u);
}

TEST_F(ExportCommand, TheSecondFilterEntryWritesAnExcel2007Workbook) {
    // Filter entries are numbered from 1, so 2 is the .xlsx entry of the filter string.
    answer = TChosenExportFile(PathOf("Математика Вінницька область, м.Жмеринка"), 2);
    Execute();
    EXPECT_TRUE(errors.empty());
    const fs::path written = folder_ / "Математика Вінницька область, м.Жмеринка.xlsx";
    ASSERT_TRUE(fs::exists(written));
    std::ifstream in(written, std::ios::binary);
    // Zero-filled, so a file shorter than two bytes fails the comparison rather than comparing
    // stray memory.
    char magic[2] = {};
    in.read(magic, 2);
    EXPECT_EQ(std::string(magic, 2), "PK") << "a zip container, as the format is";
    answer = TChosenExportFile(PathOf("звіт.XLSX"), 2);
    Execute();
    // The command writes the extension in lower case, although WorkbookFileName alone would keep
    // "звіт.XLSX" as typed.
    EXPECT_TRUE(fs::exists(folder_ / "звіт.xlsx"));
}

// A typed ".xls" or ".xlsx" chooses the format whatever entry is chosen; a name without one takes
// the entry's format and extension, whole.
TEST_F(ExportCommand, ATypedExtensionChoosesTheFormatAndOtherNamesKeepEveryDot) {
    // `entry` is the filter entry chosen, counted from 1; `newer` tells whether the written file
    // must be a zip container, which separates the two formats by content and not only by name.
    const struct {
        const char* typed;
        int entry;
        const char* written;
        bool newer;
    } cases[] = {
        {"звіт.xlsx", 1, "звіт.xlsx", true},
        {"звіт.XLSX", 1, "звіт.xlsx", true},
        {"звіт.xls", 2, "звіт.xls", false},
        {"звіт.Xls", 2, "звіт.xls", false},
        {"Фізика м.Київ, м.Київ. Дарницький район міста", 2,
         "Фізика м.Київ, м.Київ. Дарницький район міста.xlsx", true},
        {"Фізика м.Київ, м.Київ. Дніпровський район міста", 1,
         "Фізика м.Київ, м.Київ. Дніпровський район міста.xls", false},
        {"звіт.txt", 2, "звіт.txt.xlsx", true},
    };
    for (const auto& testCase : cases) {
        answer = TChosenExportFile(PathOf(testCase.typed), testCase.entry);
        Execute();
        const fs::path written = folder_ / testCase.written;
        // Names the typed text on failure, because several cases share one written name.
        ASSERT_TRUE(fs::exists(written)) << testCase.typed;
        std::ifstream in(written, std::ios::binary);
        char magic[2] = {};
        in.read(magic, 2);
        EXPECT_EQ(std::string(magic, 2) == "PK", testCase.newer) << testCase.typed;
    }
    EXPECT_TRUE(errors.empty());
    // Seven cases leave five files: "звіт.xlsx" and "звіт.xls" are each written twice. A stray
    // file, such as one that kept the typed ".XLSX", would raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()),
              static_cast<long>(std::size(cases)) - 2)
        << "the two \"звіт\" names replaced";
}

TEST_F(ExportCommand, EveryFailureShowsTheOneMessageAndLeavesTheGridAsItWas) {
    // The parent folder is missing and the command does not create it, so the write fails whoever
    // runs the test, the superuser included.
    answer = PathOf("no-such-folder/звіт");
    const int rows = subject.view->RecordCount();
    Execute();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].toStdString(),
              "Помилка збереження даних!\rМожливо файл вже відкритий в Excel!");
    EXPECT_EQ(subject.view->RecordCount(), rows);
    // A lock left behind by the failed export would keep the grid from updating afterwards.
    EXPECT_FALSE(subject.grid.UpdateLocked());
    if (::geteuid() != 0) {
        fs::create_directories(folder_ / "read-only");
        fs::permissions(folder_ / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
        answer = PathOf("read-only/звіт");
        Execute();
        // The list is not cleared between the two calls, so 2 means one more message, not two for
        // this failure.
        EXPECT_EQ(errors.size(), 2u);
        EXPECT_TRUE(fs::is_empty(folder_ / "read-only"));
    }
}

TEST_F(ExportCommand, OnlyTheElevenPagesHaveGrids) {
    std::array<TcxGrid*, kSubjectCount> grids{};
    // The other slots stay null; only page 2 has a grid.
    grids[2] = &subject.grid;
    EXPECT_EQ(GridOfPage(grids, 2), &subject.grid);
    // Valid pages run from 0 to 10, so 11 is the first past the end. Both it and a negative page
    // must give null without reading the array.
    EXPECT_EQ(GridOfPage(grids, 11), nullptr);
    EXPECT_EQ(GridOfPage(grids, -1), nullptr);
    // No grid: nothing is written and nothing is shown.
    answer = PathOf("нічого");
    // `answer` holds a usable path, so an export that got past the missing grid would leave a file
    // in the folder.
    ExcelExportExecute(nullptr, GridOfPage(grids, 11), "Математика", "УКРАЇНА", ui);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(fs::is_empty(folder_));
}

}  // namespace
}  // namespace kord::testing
