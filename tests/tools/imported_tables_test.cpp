// The programs over a year of the public files as a user brings it in: kord-import --open-data,
// then kord-viewer --tables DIR for a picture (and its window, in this process) and kord-export
// --tables DIR for workbooks, the workers of --all included. What they show is what the import
// wrote: the territories of the import, each school's candidates and shares, and no note of made-up
// data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <numeric>

#include "app/shell/main_form.h"
#include "data/data_module.h"
#include "platform/core/code_page.h"
#include "tests/export/workbook_reading.h"
#include "tests/tools/open_data_year.h"
#include "tests/tools/table_files.h"
#include "tests/tools/tool_folder.h"
#include "tests/tools/tool_process.h"

namespace kord::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kDistrict = "0510300000";  // м.Жмеринка, whose schools the year has
constexpr const char* kSamplesNote = "Демонстраційні дані — не справжні результати";

class ImportedTables : public ToolFolderTest {
protected:
    ImportedTables() {
        const OpenDataYear year(Layout2019(), 2000, 19);
        WriteFile("OpenData2019.csv", year.Bytes());
        const ToolRun run = RunTool(
            {KORD_IMPORT_PATH, "--open-data", PathOf("OpenData2019.csv"), PathOf("tables")});
        EXPECT_EQ(run.exitCode, 0) << run.err;
    }
    // The rows of the district's schools the import wrote for Ukrainian, by name (UTF-8).
    std::map<std::string, ResultRow> ImportedSchools() const {
        std::map<std::string, ResultRow> schools;
        for (const ResultRow& row : LoadedResultRows(folder_ / "tables/MDUKR"))
            if (row.id == kDistrict) schools[AnsiToUtf8(row.name)] = row;
        return schools;
    }
};

TEST_F(ImportedTables, TheViewersPictureShowsTheImport) {
    ToolRunOptions options;
    options.beforeExec = [] { ::setenv("QT_QPA_PLATFORM", "offscreen", 1); };
    const ToolRun run =
        RunTool({KORD_VIEWER_PATH, "--tables", PathOf("tables"), "--shot", PathOf("shot.png"),
                 "--territory", kDistrict, "--size", "1280x800"},
                options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage shot(QString::fromStdString(PathOf("shot.png")));
    EXPECT_EQ(shot.size(), QSize(1280, 800));
    // A territory the import lacks is none to the viewer over it.
    const ToolRun missing = RunTool({KORD_VIEWER_PATH, "--tables", PathOf("tables"), "--shot",
                                     PathOf("other.png"), "--territory", "0520400000"},
                                    options);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_THAT(missing.err, HasSubstr("no territory '0520400000'"));
}

// The window over the import, as the picture shows it: its title and strip name the year and the
// file, and a district's page lists the import's schools with their candidates.
TEST_F(ImportedTables, TheWindowShowsTheImportsRows) {
    TDataM dataM;
    TMainForm form(dataM, TTableSource::FromFolder(folder_ / "tables"));
    ASSERT_FALSE(form.TerminateRequested());
    EXPECT_EQ(form.windowTitle().toStdString(),
              "Результати КОРД 2010 — дані 2019 року, OpenData2019.csv");
    EXPECT_EQ(form.gb.Notice().toStdString(), "Дані 2019 року, OpenData2019.csv");
    ASSERT_TRUE(form.FocusTerritory(kDistrict));
    const std::map<std::string, ResultRow> schools = ImportedSchools();
    const TcxGridDBBandedTableView& view = form.View(0);
    ASSERT_EQ(view.RecordCount(), static_cast<int>(schools.size()));
    const TcxGridColumn& name = *view.FindColumnByFieldName("SCName");
    const TcxGridColumn& candidates = *view.FindColumnByFieldName("C");
    for (int row = 0; row < view.RecordCount(); ++row) {
        const std::string shown = AnsiToUtf8(view.DisplayText(view.Records(row), name));
        ASSERT_TRUE(schools.contains(shown)) << shown;
        EXPECT_EQ(view.DisplayText(view.Records(row), candidates),
                  std::to_string(schools.at(shown).candidates));
    }
}

TEST_F(ImportedTables, AWorkbookExportedOverTheImportHoldsItsRows) {
    const ToolRun run = RunTool({KORD_EXPORT_PATH, "--tables", PathOf("tables"), "UKR", kDistrict,
                                 PathOf("district.xls"), "--sort", "SCName"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const WorkbookReading sheet = ReadWorkbook(PathOf("district.xls"));
    ASSERT_TRUE(sheet.ok) << sheet.output;
    const std::map<std::string, ResultRow> schools = ImportedSchools();
    ASSERT_FALSE(schools.empty());
    // The caption rows, one row a school in the order of their names, and nothing after them.
    EXPECT_EQ(sheet.One("size"), std::to_string(schools.size() + 2) + " 13");
    int row = 2;
    for (const auto& [name, school] : schools) {
        const std::string at = "cell " + std::to_string(row++) + " ";
        EXPECT_EQ(sheet.One(at + "0"), "text " + name);
        EXPECT_EQ(sheet.One(at + "2"), "number " + std::to_string(school.candidates) + ".0");
        EXPECT_THAT(sheet.One(at + "3"),
                    HasSubstr(std::to_string(school.percent[0] / 10000) + "."));
    }
    EXPECT_THAT(sheet.output, Not(HasSubstr(kSamplesNote)));
}

TEST_F(ImportedTables, TheWorkersOfABatchReadTheImportToo) {
    const ToolRun list = RunTool({KORD_EXPORT_PATH, "--tables", PathOf("tables"), "--list"});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    EXPECT_THAT(list.out, HasSubstr("\n    0510300000 2 м.Жмеринка\n"));
    EXPECT_THAT(list.out, Not(HasSubstr("Ямпільський район")));  // no results there

    const ToolRun run =
        RunTool({KORD_EXPORT_PATH, "--tables", PathOf("tables"), "--all", PathOf("out"),
                 "--subject", "UKR", "--region", "0500000000", "--jobs", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The region and its two districts of the import, one workbook each.
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder_ / "out"))
        if (entry.is_regular_file()) files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{
                         "Українська мова та література Вінницька область, Барський район.xls",
                         "Українська мова та література Вінницька область, м.Жмеринка.xls",
                         "Українська мова та література Вінницька область.xls"}));
    const WorkbookReading district =
        ReadWorkbook((folder_ / "out/Вінницька область" /
                      "Українська мова та література Вінницька область, м.Жмеринка.xls")
                         .string());
    ASSERT_TRUE(district.ok) << district.output;
    EXPECT_EQ(district.One("size"), std::to_string(ImportedSchools().size() + 2) + " 13");
}

TEST_F(ImportedTables, AFolderThatIsNotOneOfTablesIsRefusedNamingIt) {
    const ToolRun run = RunTool({KORD_EXPORT_PATH, "--tables", folder_.string(), "--list"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr("«" + folder_.string() + "» не є текою таблиць"));
    std::string damaged = ReadFile("tables/MDUKR");
    WriteFile("tables/MDUKR", damaged + "x");
    const ToolRun export_ = RunTool(
        {KORD_EXPORT_PATH, "--tables", PathOf("tables"), "UKR", kDistrict, PathOf("never.xls")});
    EXPECT_EQ(export_.exitCode, 1);
    EXPECT_THAT(export_.err, HasSubstr("Таблиця MDUKR (" + PathOf("tables/MDUKR") + ")"));
    EXPECT_FALSE(fs::exists(folder_ / "never.xls"));
}

}  // namespace
}  // namespace kord::testing
