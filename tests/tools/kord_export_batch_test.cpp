// kord-export --all and --list as a user drives them: a batch over one region and two subjects
// with its progress on a pseudo-terminal and without one, a file that cannot be written named in
// the summary while the others are written, and Ctrl-C leaving only whole workbooks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/tools/tool_folder.h"
#include "tests/tools/tool_process.h"

namespace kord::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kRegion = "0500000000";  // Вінницька область: the region and 35 districts
constexpr int kFilesPerSubject = 36;
const std::string kRegionFolder = "Вінницька область";

class KordExportBatch : public ToolFolderTest {
protected:
    // Puts the program, --all and the output folder first and the caller's options after them, so
    // the tests that use it share the "out" folder that Written and WholeWorkbooks look into.
    ToolRun Batch(const std::vector<std::string>& options) const {
        std::vector<std::string> arguments = {KORD_EXPORT, "--all", PathOf("out")};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return RunTool(arguments);
    }
    std::vector<fs::path> Written() const {
        std::vector<fs::path> files;
        // A run that stopped before creating the folder counts as no files; the directory iterator
        // below would throw on a missing folder.
        if (!fs::exists(folder_ / "out")) return files;
        // Only regular files are counted. A folder that happens to be named like a workbook is
        // left out, which the test of a failing file relies on.
        for (const auto& entry : fs::recursive_directory_iterator(folder_ / "out"))
            if (entry.is_regular_file()) files.push_back(entry.path());
        return files;
    }
    // How many of the files xlrd opens as whole workbooks, read in one process.
    int WholeWorkbooks() const {
        // A workbook xlrd cannot open raises an exception, Python then exits with a non-zero code
        // and the result is -1, which matches no expected count. The pattern takes .xls only, so
        // .xlsx files are not counted.
        const ToolRun run =
            RunTool({"/usr/bin/python3", "-c",
                     "import sys, pathlib, xlrd\n"
                     "print(sum(1 for p in pathlib.Path(sys.argv[1]).rglob('*.xls')\n"
                     "          if xlrd.open_workbook(str(p)).nsheets == 1))",
                     PathOf("out")});
        return run.exitCode == 0 ? std::stoi(run.out) : -1;
    }
};

TEST_F(KordExportBatch, ListPrintsTheTerritoryTreeWithCodesAndLevels) {
    const ToolRun run = RunTool({KORD_EXPORT, "--list"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Compares the first line with its line end. Output without any line end makes find return
    // npos, npos + 1 wraps to 0, and the empty string fails the comparison.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), "0000000000 0 УКРАЇНА\n");
    // The line break before the spaces pins the indentation: two spaces for level 1, four for
    // level 2.
    EXPECT_NE(run.out.find("\n  0500000000 1 Вінницька область\n"), std::string::npos);
    EXPECT_NE(run.out.find("\n    0510300000 2 м.Жмеринка\n"), std::string::npos);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 789);
}

TEST_F(KordExportBatch, WritesEveryPageOfTheRegionIntoItsFolderAndSumsUp) {
    const ToolRun run = Batch({"--subject", "UKR", "--subject", "mat", "--region", kRegion,
                               "--jobs", "3", "--format", "xls"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Written().size(), 2u * kFilesPerSubject);
    EXPECT_TRUE(fs::is_regular_file(folder_ / "out" / kRegionFolder /
                                    "Математика Вінницька область, м.Жмеринка.xls"));
    EXPECT_TRUE(fs::is_regular_file(folder_ / "out" / kRegionFolder /
                                    "Українська мова та література Вінницька область.xls"));
    EXPECT_EQ(WholeWorkbooks(), 2 * kFilesPerSubject);
    // Without a terminal: a line per hundred files and at the end, then the summary.
    EXPECT_THAT(run.err, HasSubstr("72/72 files, "));
    EXPECT_THAT(run.err, Not(HasSubstr("\r")));
    EXPECT_THAT(run.err, HasSubstr("Готово: файлів 72 з 72, "));
    EXPECT_THAT(run.err, HasSubstr("помилок 0"));

    // This batch writes into the same "out" folder, so the counts of the first batch have to be
    // checked before it runs.
    const ToolRun xlsx = Batch({"--subject", "GEO", "--region", kRegion, "--format", "xlsx"});
    ASSERT_EQ(xlsx.exitCode, 0) << xlsx.err;
    EXPECT_TRUE(fs::is_regular_file(folder_ / "out" / kRegionFolder /
                                    "Географія Вінницька область, м.Жмеринка.xlsx"));
}

TEST_F(KordExportBatch, OnATerminalRedrawsOneProgressLine) {
    // script takes the command as one string for a shell, hence the quotes around the path. It
    // runs the command on a pseudo-terminal, -e passes on its exit code, and what the tool prints
    // there arrives in run.out.
    const std::string command = std::string(KORD_EXPORT) + " --all '" + PathOf("out") +
                                "' --subject UKR --region " + kRegion + " --jobs 2";
    const ToolRun run = RunTool({"/usr/bin/script", "-qec", command, "/dev/null"});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_THAT(run.out, HasSubstr("\r[##############################] 36/36 files, "));
    EXPECT_THAT(run.out, HasSubstr("Готово: файлів 36 з 36"));
}

TEST_F(KordExportBatch, AFailureInTheMiddleIsNamedAndTheOtherFilesAreWritten) {
    // A folder standing where one district's workbook belongs makes that single file impossible to
    // write.
    const fs::path taken = folder_ / "out" / kRegionFolder /
                           "Українська мова та література Вінницька область, Барський район.xls";
    fs::create_directories(taken);
    const ToolRun run = Batch({"--subject", "UKR", "--region", kRegion, "--jobs", "2"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("Готово: файлів 35 з 36, "));
    EXPECT_THAT(run.err, HasSubstr("помилок 1\n  " + taken.string() + ": "));
    // 36 pages less the one that failed; the folder in its place is not a regular file and does
    // not count.
    EXPECT_EQ(Written().size(), 35u);
}

TEST_F(KordExportBatch, FilesGetTheirNamesOnlyWhenTheBatchIsDurable) {
    // While the batch runs its workbooks wait in a hidden staging folder; Ctrl-C as soon as the
    // first is there, with thousands still to come. The batch then names the whole ones. A run
    // that ends before it stages one ends the wait too.
    const std::string out = PathOf("out");
    const std::string command =
        std::string(KORD_EXPORT) + " --all '" + out + "' --jobs 1 2>'" + PathOf("errors") +
        "' & pid=$!; " + "until find '" + out +
        "' -path '*/.kord-batch/*.xls' 2>/dev/null | grep -q . || ! kill -0 $pid 2>/dev/null; " +
        "do sleep 0.05; done; find '" + out +
        "' -name '*.xls' ! -path '*/.kord-batch/*' | wc -l; kill -INT $pid; " +
        "wait $pid; echo $?";
    const ToolRun run = RunTool({"/bin/sh", "-c", command});
    EXPECT_EQ(run.out, "0\n130\n") << "no final name before the batch is durable";
    const std::string errors = ReadFile("errors");
    EXPECT_THAT(errors, HasSubstr("Перервано: файлів "));
    const std::vector<fs::path> files = Written();
    ASSERT_FALSE(files.empty());
    EXPECT_LT(files.size(), 8668u) << "the run stopped before the end";
    EXPECT_THAT(errors, HasSubstr("файлів " + std::to_string(files.size()) + " з 8668"));
    for (const fs::path& file : files) EXPECT_EQ(file.extension(), ".xls") << file;
    EXPECT_EQ(WholeWorkbooks(), static_cast<int>(files.size()));
}

TEST_F(KordExportBatch, ANewBatchRemovesWhatAnInterruptedOneLeftStaged) {
    const std::string region = "out/" + kRegionFolder + "/";
    fs::create_directories(PathOf(region + ".kord-batch/7"));
    const std::string leftover = region + ".kord-batch/7/Географія Вінницька область.xls";
    const std::string own = region + ".notes.txt";
    WriteFile(leftover, "cut short");
    WriteFile(own, "the user's");
    const ToolRun run = Batch({"--subject", "UKR", "--region", kRegion, "--jobs", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(fs::exists(PathOf(region + ".kord-batch")));
    EXPECT_EQ(ReadFile(own), "the user's");
    EXPECT_EQ(WholeWorkbooks(), kFilesPerSubject);
}

}  // namespace
}  // namespace kord::testing
