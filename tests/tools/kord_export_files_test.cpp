// kord-export's workbooks on hostile ground, as a user meets it (it says the system's reasons in
// the locale of its environment, as the test does): a missing or unusable temporary
// folder, a file-size limit, a missing or closed folder, and exports killed while they write. Each
// case says what the tool exits with, what it says and which files the folder holds afterwards:
// an existing workbook is either replaced by a whole one or left as it was, and nothing else is
// left behind.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "tests/tools/tool_copy.h"
#include "tests/tools/tool_folder.h"
#include "tests/tools/tool_process.h"

namespace kord::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kRegion = "0500000000";  // its grid makes a sheet part of about 30 KB

// Run in the child before it starts the tool.
void LimitFileSize(rlim_t bytes) {
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
}

void RunAsNobody() {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(126);
}

class KordExportFiles : public ToolFolderTest {
protected:
    KordExportFiles() { WriteFile("old.xlsx", "the user's earlier workbook"); }

    ToolRun Export(const std::string& out, std::function<void()> beforeExec = {},
                   const std::string& program = KORD_EXPORT) const {
        ToolRunOptions options;
        options.beforeExec = std::move(beforeExec);
        return RunTool({program, "MAT", kRegion, out}, options);
    }
    // The files that openpyxl (xlrd for .xls) does not open as workbooks, read in one process.
    static std::string NotWorkbooks(const std::vector<std::string>& paths) {
        std::vector<std::string> arguments = {
            "/usr/bin/python3", "-c",
            "import sys, openpyxl, xlrd\n"
            "for path in sys.argv[1:]:\n"
            "    try:\n"
            "        (openpyxl.load_workbook if path.endswith('.xlsx') else "
            "xlrd.open_workbook)(path)\n"
            "    except Exception as error:\n"
            "        print(path, error)\n"};
        arguments.insert(arguments.end(), paths.begin(), paths.end());
        const ToolRun run = RunTool(arguments);
        return run.exitCode == 0 ? run.out : run.err;
    }
};

struct FileCase {
    const char* name;
    std::string out;                   // in the test's folder
    std::function<void()> beforeExec;  // in the child, before the tool starts
    int exitCode;
    std::vector<std::string> said;  // parts of the error output; none: it says nothing
    std::vector<std::string> entries;
    std::string unchanged;  // a file that must hold the earlier bytes, or none
};

TEST_F(KordExportFiles, EveryFailureIsToldAndLeavesTheOldFileOrAWholeOne) {
    const std::string missingTemporaryFolder = PathOf("no-such-folder");
    const FileCase cases[] = {
        {"a missing $TMPDIR is not used",
         "new.xlsx",
         [=] { ::setenv("TMPDIR", missingTemporaryFolder.c_str(), 1); },
         0,
         {},
         {"new.xlsx", "old.xlsx"},
         "old.xlsx"},
        {"a $TMPDIR that is no folder is not used",
         "old.xlsx",
         [] { ::setenv("TMPDIR", "/dev/full", 1); },
         0,
         {},
         {"old.xlsx"},
         ""},
        {"a file-size limit of 12 KB cuts the library's scratch file",
         "old.xlsx",
         [] { LimitFileSize(12 * 1024); },
         1,
         {"Error write XLSX file \"", "old.xlsx\". Its part xl/worksheets/sheet1.xml is cut short",
          std::string(std::strerror(EFBIG)) +
              ": files of this process may hold at most 12288 bytes"},
         {"old.xlsx"},
         "old.xlsx"},
        {"a file-size limit of 24 KB cuts the library's scratch file",
         "old.xlsx",
         [] { LimitFileSize(24 * 1024); },
         1,
         {"is cut short", "at most 24576 bytes"},
         {"old.xlsx"},
         "old.xlsx"},
        {"a file-size limit stops the 97-2003 workbook too",
         "old.xls",
         [] { LimitFileSize(4096); },
         1,
         {"Stream write error", std::strerror(EFBIG)},
         {"old.xlsx"},
         "old.xlsx"},
        {"a missing folder is named with its cause",
         "no/such/folder.xlsx",
         {},
         1,
         {"Can't create the export output file: Cannot create file \"", "no/such/folder.xlsx\"",
          std::strerror(ENOENT)},
         {"old.xlsx"},
         "old.xlsx"},
    };
    for (const FileCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        WriteFile("old.xlsx", "the user's earlier workbook");
        const ToolRun run = Export(PathOf(testCase.out), testCase.beforeExec);
        EXPECT_EQ(run.exitCode, testCase.exitCode) << run.err;
        if (testCase.said.empty()) {
            EXPECT_THAT(run.err, Not(HasSubstr("kord-export:")));
        }
        for (const std::string& part : testCase.said) EXPECT_THAT(run.err, HasSubstr(part));
        EXPECT_THAT(FolderEntries(), ElementsAreArray(testCase.entries));
        if (!testCase.unchanged.empty()) {
            EXPECT_EQ(ReadFile(testCase.unchanged), "the user's earlier workbook");
        }
        if (testCase.exitCode == 0) {
            EXPECT_EQ(NotWorkbooks({PathOf(testCase.out)}), "");
        }
        for (const std::string& entry : FolderEntries())
            if (entry != "old.xlsx") std::filesystem::remove_all(folder_ / entry);
    }
}

TEST_F(KordExportFiles, AClosedFolderIsNamedWithItsCause) {
    ASSERT_EQ(::mkdir(PathOf("closed").c_str(), 0555), 0);
    ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);
    // Nobody may not reach the build (a clone in a folder of mode 0700), nor a locale made inside
    // it: it runs a copy, in the C locale.
    const ToolCopyForAnyUser copy(KORD_EXPORT);
    const auto asNobodyInTheCLocale = [] {
        ::setenv("LC_ALL", "C", 1);
        RunAsNobody();
    };
    const ToolRun run = Export(PathOf("closed/book.xlsx"), asNobodyInTheCLocale, copy.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("Can't create the export output file: Cannot create file \""));
    EXPECT_THAT(run.err, HasSubstr(ToolErrorText(EACCES)));
    EXPECT_TRUE(std::filesystem::is_empty(folder_ / "closed"));
}

// Hidden ".NAME.kord-XXXXXX" files and folders are what an export killed while it wrote can leave
// (its temporary workbook where the file system has no unnamed files, the library's scratch
// folder): the next export into the folder removes those that no live export holds, and keeps the
// others.
TEST_F(KordExportFiles, TheNextExportRemovesWhatAKilledOneLeftAndNothingElse) {
    WriteFile(".Математика.xlsx.kord-Ab12Cd", "left by a killed export");
    WriteFile(".old.xls.kord-000000", "left by another");
    WriteFile(".held.xlsx.kord-Zz9Zz9", "being written by a live export");
    WriteFile(".hidden.kord-notours", "someone else's");
    WriteFile(".profile", "someone else's");
    ASSERT_EQ(::mkdir(PathOf(".new.xlsx.kord-Qw3Er5").c_str(), 0700), 0);  // a scratch folder
    WriteFile(".new.xlsx.kord-Qw3Er5/tmp.A1b2C3d4E5", "the library's scratch file");
    const int held = ::open(PathOf(".held.xlsx.kord-Zz9Zz9").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const ToolRun run = Export(PathOf("new.xlsx"));
    ::close(held);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(FolderEntries(), ElementsAre(".held.xlsx.kord-Zz9Zz9", ".hidden.kord-notours",
                                             ".profile", "new.xlsx", "old.xlsx"));
}

// Batch workers killed at every moment of their run (they spend it writing workbooks) leave at
// most their hidden temporary files (none where the file system has unnamed files), never a file
// in $TMPDIR and never a damaged workbook under a target's name; the next run leaves the folder
// clean.
TEST_F(KordExportFiles, KilledExportsLeaveNothingThatTheNextOneDoesNotRemove) {
    const std::string temporary = PathOf("tmp");
    const std::string out = PathOf("out");
    ASSERT_EQ(::mkdir(temporary.c_str(), 0700), 0);
    const auto withTemporaryFolder = [=] { ::setenv("TMPDIR", temporary.c_str(), 1); };
    const auto worker = [&](std::function<void()> beforeExec) {
        ToolRunOptions options;
        options.beforeExec = std::move(beforeExec);
        return RunTool({KORD_EXPORT, "--worker", "0", "1", out, "--format", "xlsx", "--subject",
                        "MAT", "--region", kRegion},
                       options);
    };
    const auto workbooks = [&] {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(out))
            if (entry.is_regular_file()) files.push_back(entry.path());
        return files;
    };
    // Twenty kills spread over the time a whole run takes on this machine.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(worker(withTemporaryFolder).exitCode, 0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    const size_t files = workbooks().size();
    std::filesystem::remove_all(out);
    for (int kill = 1; kill <= 20; ++kill) {
        const long long after = whole.count() * kill / 21;
        SCOPED_TRACE(std::to_string(after) + " µs");
        const ToolRun run = worker([=] {
            withTemporaryFolder();
            const itimerval timer{{0, 0}, {after / 1000000, after % 1000000}};
            ::setitimer(ITIMER_REAL, &timer, nullptr);  // kept across exec: SIGALRM ends it
        });
        EXPECT_TRUE(run.exitCode == 0 || run.signal == SIGALRM) << run.err;
        // Qt keeps a runtime folder there; no file is left.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(temporary))
            EXPECT_FALSE(entry.is_regular_file()) << entry.path();
    }
    std::vector<std::string> named;
    for (const std::filesystem::path& file : workbooks())
        if (!file.filename().string().starts_with(".")) named.push_back(file.string());
    EXPECT_EQ(NotWorkbooks(named), "");
    ASSERT_EQ(worker({}).exitCode, 0);
    EXPECT_EQ(workbooks().size(), files) << "a hidden file is left";
}

}  // namespace
}  // namespace kord::testing
