// kord-export's command line as scripts use it: each case says what the tool exits with, what it
// says and which files it leaves (an OUT that names no file, a region that is none, widths out of
// range in both modes, a name written as typed, more workers than cores, a summary of no rows at
// the country level, a sheet name that spreadsheet programs take), and a batch whose worker is
// killed names its signal and the files it never wrote.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/tool_folder.h"
#include "tests/tools/tool_process.h"

namespace kord::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

constexpr const char* kRegion = "0500000000";  // Вінницька область: the region and 35 districts

class KordExportCommandLine : public ToolFolderTest {
protected:
    ToolRun Run(std::vector<std::string> arguments, std::function<void()> beforeExec = {}) const {
        arguments.insert(arguments.begin(), KORD_EXPORT);
        ToolRunOptions options;
        options.beforeExec = std::move(beforeExec);
        // The tool's relative names are the test folder's.
        const std::string folder = folder_.string();
        options.beforeExec = [folder, before = options.beforeExec] {
            if (::chdir(folder.c_str()) != 0) ::_exit(126);
            if (before) before();
        };
        return RunTool(arguments, options);
    }
    // Every file under the folder, relative to it, sorted.
    std::vector<std::string> FilesLeft() const {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder_))
            if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder_));
        std::sort(files.begin(), files.end());
        return files;
    }
    // What openpyxl or xlrd reads of a workbook: its sheet's name and size.
    std::string SheetOf(const std::string& name) const {
        const ToolRun run =
            RunTool({"/usr/bin/python3", "-c",
                     "import sys, openpyxl, xlrd\n"
                     "path = sys.argv[1]\n"
                     "if path.lower().endswith('.xlsx'):\n"
                     "    s = openpyxl.load_workbook(path).worksheets[0]\n"
                     "    print(s.title, s.max_row, s.max_column)\n"
                     "else:\n"
                     "    s = xlrd.open_workbook(path, formatting_info=True).sheet_by_index(0)\n"
                     "    print(s.name, s.nrows, s.ncols)\n",
                     PathOf(name)});
        return run.exitCode == 0 ? run.out : run.err;
    }
};

struct CommandLineCase {
    std::vector<std::string> arguments;
    int exitCode;
    std::vector<std::string> said;     // parts of the error output
    std::vector<std::string> written;  // every file left, relative to the folder, sorted
};

TEST_F(KordExportCommandLine, EachCaseExitsSaysAndWritesWhatItShould) {
    fs::create_directories(folder_ / "dir");
    const int cores = static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN));
    std::vector<std::string> batch;
    {
        const ToolRun list = Run({"--all", "probe", "--subject", "GEO", "--region", kRegion});
        ASSERT_EQ(list.exitCode, 0) << list.err;
        batch = FilesLeft();
        fs::remove_all(folder_ / "probe");
        for (std::string& file : batch) file.replace(0, 5, "out");
    }
    ASSERT_EQ(batch.size(), 36u);
    const CommandLineCase cases[] = {
        {{"MAT", kRegion, ""}, 2, {"ФАЙЛ не названо: \"\""}, {}},
        {{"MAT", kRegion, "dir/"}, 2, {"ФАЙЛ не названо: \"dir/\""}, {}},
        {{"MAT", kRegion, "."}, 2, {"ФАЙЛ не названо"}, {}},
        {{"MAT", kRegion, "a.xls", "--width", "100001"}, 2, {"100001"}, {}},
        {{"--all", "out", "--region", "9999999999"}, 2, {"Невідомий регіон 9999999999"}, {}},
        {{"--all", "out", "--region", "0510300000"}, 2, {"Невідомий регіон 0510300000"}, {}},
        {{"--all", "out", "--width", "0"}, 2, {"Ширина", "\"0\""}, {}},
        {{"--all", "out", "--width", "100001"}, 2, {"100001"}, {}},
        {{"UKR", "0000000000", "UPPER.XLS"}, 0, {}, {"UPPER.XLS"}},
        {{"UKR", "0000000000", "book.XlsX"}, 0, {}, {"book.XlsX"}},
        {{"UKR", "0000000000", "country.xls", "--footer", "C=sum", "--footer", "C1Per=average"},
         0,
         {},
         {"country.xls"}},
        {{"--all", "out", "--jobs", std::to_string(cores + 7), "--subject", "GEO", "--region",
          kRegion},
         0,
         {"--jobs " + std::to_string(cores + 7) + ": ядер лише " + std::to_string(cores)},
         batch},
    };
    for (const CommandLineCase& testCase : cases) {
        std::string line;
        for (const std::string& argument : testCase.arguments) line += " '" + argument + "'";
        SCOPED_TRACE(line);
        const ToolRun run = Run(testCase.arguments);
        EXPECT_EQ(run.exitCode, testCase.exitCode) << run.err;
        for (const std::string& part : testCase.said) EXPECT_THAT(run.err, HasSubstr(part));
        std::vector<std::string> written = testCase.written;
        std::sort(written.begin(), written.end());
        EXPECT_THAT(FilesLeft(), ElementsAreArray(written));
        for (const std::string& file : FilesLeft()) fs::remove(folder_ / file);
        fs::remove_all(folder_ / "out");
    }
}

TEST_F(KordExportCommandLine, HelpListsTheWidthOfBothModes) {
    const ToolRun run = Run({"--help"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.out, HasSubstr("SUBJECT TERRITORY OUT.xls|OUT.xlsx|OUT.pdf [--width PIXELS]"));
    EXPECT_THAT(run.out, HasSubstr("[--region ID]...\n            [--width PIXELS]\n"));
}

// A summary of no rows: at the country level the grid shows none, and a sum is as good as the
// count that was always offered.
TEST_F(KordExportCommandLine, TheCountryTakesASumAsItTakesACount) {
    ASSERT_EQ(Run({"UKR", "0000000000", "sum.xls", "--footer", "C=sum"}).exitCode, 0);
    ASSERT_EQ(Run({"UKR", "0000000000", "count.xls", "--footer", "C=count"}).exitCode, 0);
    // The caption rows, the footer and the last row that says the samples are made up.
    EXPECT_EQ(SheetOf("sum.xls"), "sum 4 13\n");
    EXPECT_EQ(SheetOf("count.xls"), "count 4 13\n");
}

// Spreadsheet programs refuse a sheet name that starts or ends with an apostrophe: OUT's name
// without them names the sheet, in both formats.
TEST_F(KordExportCommandLine, ASheetNameLosesTheApostrophesAtItsEnds) {
    for (const char* name : {"'Звіт'.xls", "'Звіт'.xlsx", "''Звіт''.xls"}) {
        ASSERT_EQ(Run({"UKR", "0000000000", name}).exitCode, 0) << name;
        EXPECT_EQ(SheetOf(name), "Звіт 3 13\n") << name;  // with the samples' row
    }
}

// A worker that runs out of processor time ends with a signal before its last file: the summary
// names the process, the signal and every file it never wrote, and the files it wrote are whole.
TEST_F(KordExportCommandLine, AKilledWorkerIsNamedWithItsSignalAndTheFilesItNeverWrote) {
    const ToolRun run = Run({"--all", "out", "--jobs", "1"}, [] {
        const rlimit limit{1, 5};  // a second of processor time for each process, then SIGXCPU
        ::setrlimit(RLIMIT_CPU, &limit);
    });
    // The summary lists thousands of files: failures show its start only.
    const std::string start = run.err.substr(0, 600);
    EXPECT_EQ(run.exitCode, 1) << start;
    const std::string ended = std::string(" завершився сигналом ") + std::to_string(SIGXCPU) +
                              " (" + ::strsignal(SIGXCPU) + "), не записавши файлів: ";
    ASSERT_NE(run.err.find(ended), std::string::npos) << start;
    const size_t at = run.err.find(ended) + ended.size();
    const int unwritten = std::stoi(run.err.substr(at));
    // The workbooks it wrote, not a temporary a kill may leave hidden beside them.
    size_t written = 0;
    for (const std::string& file : FilesLeft())
        written += file.find("/.") == std::string::npos ? 1 : 0;
    EXPECT_GT(unwritten, 0);
    EXPECT_EQ(written + static_cast<size_t>(unwritten), 8668u);
    // Each file it never wrote is named, and is not there.
    size_t named = 0;
    for (size_t line = run.err.find(": не записано, процес "); line != std::string::npos;
         line = run.err.find(": не записано, процес ", line + 1)) {
        const size_t start = run.err.rfind("\n  ", line) + 3;
        EXPECT_FALSE(fs::exists(folder_ / run.err.substr(start, line - start)));
        ++named;
    }
    EXPECT_EQ(named, static_cast<size_t>(unwritten));
    EXPECT_EQ(run.err.find("завершився з помилкою"), std::string::npos);
}

}  // namespace
}  // namespace kord::testing
