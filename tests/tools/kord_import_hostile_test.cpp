// kord-import on what a hostile or careless user hands it: what is not a regular file, a file
// named twice, an output folder that is not its own, a run killed or out of disk space half way,
// a file of lines in two encodings, and inputs made to cost far more memory than their size if
// the tool were careless. Nothing of the user's is ever removed, and the old tables stay whole
// whenever the new ones could not be written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/tools/tool_folder.h"
#include "tests/tools/tool_process.h"

namespace kord::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr const char* kConfig =
    "file = results.csv\ncolumn school = s\ncolumn type = t\ncolumn region = r\n"
    "column district = d\nscore UKR = u\ntype гімназія = 8\ncodes = assign\n";
constexpr const char* kResults = "s;t;r;d;u\nГімназія №1;гімназія;Область;Район;150\n";

class KordImportHostile : public ToolFolderTest {
protected:
    KordImportHostile() {
        WriteFile("import.conf", kConfig);
        WriteFile("results.csv", kResults);
        fs::create_directory(folder_ / "folder");
        ::mkfifo(PathOf("pipe").c_str(), 0600);
    }
    ToolRun Import(const std::string& config, const std::string& output,
                   const ToolRunOptions& options = {}) const {
        return RunTool({KORD_IMPORT_PATH, config, output}, options);
    }
    ToolRun ImportInto(const std::string& output, const ToolRunOptions& options = {}) const {
        return Import(PathOf("import.conf"), output, options);
    }
};

TEST_F(KordImportHostile, WhatIsNotARegularFileIsRefusedAtOnceNamingIt) {
    struct Case {
        std::vector<std::string> arguments;
        std::string named;
    };
    WriteFile("pipe.conf", std::string(kConfig) + "file = pipe\n");
    const Case cases[] = {
        {{KORD_IMPORT_PATH, PathOf("pipe"), PathOf("out")}, PathOf("pipe")},
        {{KORD_IMPORT_PATH, "/dev/zero", PathOf("out")}, "/dev/zero"},
        {{KORD_IMPORT_PATH, PathOf("folder"), PathOf("out")}, PathOf("folder")},
        {{KORD_IMPORT_PATH, PathOf("pipe.conf"), PathOf("out")}, PathOf("pipe")},
        {{KORD_IMPORT_PATH, "--open-data", PathOf("pipe"), PathOf("out")}, PathOf("pipe")},
        {{KORD_IMPORT_PATH, "--open-data", "/dev/zero", PathOf("out")}, "/dev/zero"},
        {{KORD_IMPORT_PATH, "--open-data", PathOf("folder"), PathOf("out")}, PathOf("folder")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[1] + " " + c.arguments[2]);
        ToolRunOptions options;
        options.secondsAllowed = 10;
        const ToolRun run = RunTool(c.arguments, options);
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.err, HasSubstr(c.named));
        EXPECT_FALSE(fs::exists(folder_ / "out"));
    }
}

TEST_F(KordImportHostile, AFileNamedTwiceByAnyPathIsRefused) {
    fs::create_hard_link(folder_ / "results.csv", folder_ / "same.csv");
    fs::create_symlink(folder_ / "results.csv", folder_ / "link.csv");
    for (const char* second : {"./results.csv", "same.csv", "link.csv"}) {
        WriteFile("twice.conf", std::string(kConfig) + "file = " + second + "\n");
        const ToolRun run = Import(PathOf("twice.conf"), PathOf("out"));
        EXPECT_EQ(run.exitCode, 2) << second;
        EXPECT_THAT(run.err, HasSubstr("той самий файл, що й")) << second;
        EXPECT_FALSE(fs::exists(folder_ / "out"));
    }
    const ToolRun run = RunTool({KORD_IMPORT_PATH, "--open-data", PathOf("results.csv"),
                                 PathOf("same.csv"), PathOf("out")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err,
                HasSubstr(PathOf("same.csv") + " — той самий файл, що й " + PathOf("results.csv")));
}

TEST_F(KordImportHostile, AFolderNotItsOwnIsRefusedAndKeepsEveryFile) {
    // A folder of the user's, and one of kord-import's where the user put a file of their own.
    WriteFile("folder/letter.txt", "дорогий друже");
    ASSERT_EQ(ImportInto(PathOf("ours")).exitCode, 0);
    WriteFile("ours/notes.txt", "мої нотатки");
    WriteFile("plain", "a file");
    const std::pair<std::string, std::string> cases[] = {
        {"folder", "таблиць kord-import у ній немає"},
        {"ours", "є notes.txt, якого kord-import не писав"},
        {"plain", "вже є, і це не тека"},
    };
    for (const auto& [target, message] : cases) {
        const ToolRun run = ImportInto(PathOf(target));
        EXPECT_EQ(run.exitCode, 2) << target;
        EXPECT_THAT(run.err, HasSubstr(message)) << target;
    }
    EXPECT_EQ(ReadFile("folder/letter.txt"), "дорогий друже");
    EXPECT_EQ(ReadFile("ours/notes.txt"), "мої нотатки");
    EXPECT_TRUE(fs::exists(folder_ / "ours/MDUKR"));
    EXPECT_EQ(ReadFile("plain"), "a file");
}

TEST_F(KordImportHostile, ItsOwnFolderAndAnEmptyOneAreReplacedWhole) {
    fs::create_directory(folder_ / "empty");
    ASSERT_EQ(ImportInto(PathOf("empty")).exitCode, 0);
    EXPECT_TRUE(fs::exists(folder_ / "empty/MDUKR"));
    WriteFile("results.csv", "s;t;r;d;u\nГімназія №2;гімназія;Область;Район;151\n");
    ASSERT_EQ(ImportInto(PathOf("empty")).exitCode, 0);
    EXPECT_THAT(ReadFile("empty/MDUKR"), HasSubstr("\xB9"
                                                   "2"));  // "№2" in Windows-1251
    EXPECT_THAT(FolderEntries(), ::testing::Not(::testing::Contains(HasSubstr("kord-import-"))));
}

// A run killed after writing its sibling folder, before the exchange: the target keeps the old
// tables, and the next run removes the clearly named leftover. A sibling of that name that is
// not kord-import's is refused, not removed.
TEST_F(KordImportHostile, ALeftoverOfAKilledRunIsRemovedByTheNextRun) {
    ASSERT_EQ(ImportInto(PathOf("tables")).exitCode, 0);
    fs::create_directory(folder_ / "tables.kord-import-unfinished");
    WriteFile("tables.kord-import-unfinished/MDUKR", "half");
    ASSERT_EQ(ImportInto(PathOf("tables")).exitCode, 0);
    EXPECT_FALSE(fs::exists(folder_ / "tables.kord-import-unfinished"));

    fs::create_directory(folder_ / "tables.kord-import-unfinished");
    WriteFile("tables.kord-import-unfinished/thesis.doc", "три роки праці");
    const ToolRun run = ImportInto(PathOf("tables"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr("tables.kord-import-unfinished вже є і не є залишком"));
    EXPECT_EQ(ReadFile("tables.kord-import-unfinished/thesis.doc"), "три роки праці");
}

// Out of space half way (here: a file size limit that the biggest table passes): the message names
// the file and the cause, the old tables stay whole and nothing is left beside them.
TEST_F(KordImportHostile, AFailedWriteNamesTheFileAndCauseAndKeepsTheOldTables) {
    ASSERT_EQ(ImportInto(PathOf("tables")).exitCode, 0);
    const std::string before = ReadFile("tables/MDUKR");
    std::string csv = "s;t;r;d;u\n";
    for (int i = 0; i < 4000; ++i)
        csv += "Гімназія №" + std::to_string(i) +
               " з дуже довгою назвою, щоб таблиця була "
               "великою;гімназія;Область;Район;150\n";
    WriteFile("results.csv", csv);
    ToolRunOptions options;
    options.beforeExec = [] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64 << 10, 64 << 10};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    };
    const ToolRun run = ImportInto(PathOf("tables"), options);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err,
                HasSubstr("не вдалося записати " + PathOf("tables.kord-import-unfinished")));
    EXPECT_THAT(run.err, HasSubstr("File too large"));
    EXPECT_THAT(run.err, HasSubstr("таблиці в " + PathOf("tables") + " лишилися як були"));
    EXPECT_EQ(ReadFile("tables/MDUKR"), before);
    EXPECT_EQ(FolderEntries(),
              (std::vector<std::string>{"folder", "import.conf", "pipe", "results.csv", "tables"}));
}

// One Windows-1251 line in a UTF-8 file is that line's fault, named with its line; the rest of the
// file is read as the UTF-8 it is. A comma in a score under a comma delimiter makes a field too
// many, which is reported rather than read as another number.
TEST_F(KordImportHostile, ALineOfAnotherEncodingOrFieldCountIsReportedAlone) {
    WriteFile("results.csv",
              "s,t,r,d,u\n"
              "Гімназія №1,гімназія,Область,Район,150\n"
              "\xC3\xB3\xEC\xED\xE0\xE7\xB3\xFF,гімназія,Область,Район,160\n"
              "Гімназія №1,гімназія,Область,Район,150,5\n"
              "Гімназія №1,гімназія,Область,Район,170\n");
    const ToolRun run = ImportInto(PathOf("tables"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string report = ReadFile("tables/kord-import-report.txt");
    EXPECT_THAT(report, HasSubstr("[1] запис не в кодуванні файлу\n    results.csv:3: "));
    EXPECT_THAT(report, HasSubstr("[1] кількість полів запису не така, як у заголовку\n"
                                  "    results.csv:4: полів у записі: 6, у заголовку: 5"));
    EXPECT_THAT(run.out, HasSubstr("UKR: учасників 2, закладів 1"));
}

// Inputs that cost far more than their size to a careless reader: 40 MB of one-character lines,
// each a record of the wrong field count; a line of 20 MB without an end.
TEST_F(KordImportHostile, MemoryStaysSmallWhateverTheInput) {
    if (!AddressSpaceLimitsApply()) GTEST_SKIP() << "the address sanitizer maps terabytes";
    ToolRunOptions options;
    options.addressSpaceLimit = int64_t{256} << 20;
    options.secondsAllowed = 60;
    std::string lines = kResults;
    lines.reserve(40u << 20);
    while (lines.size() < (40u << 20)) lines += "x\n";
    WriteFile("results.csv", lines);
    ToolRun run = ImportInto(PathOf("tables"), options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(ReadFile("tables/kord-import-report.txt"),
                HasSubstr("] кількість полів запису не така, як у заголовку\n"));

    WriteFile("results.csv", std::string(kResults) + std::string(20u << 20, 'y'));
    run = ImportInto(PathOf("other"), options);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("results.csv, рядок 3: запис довший за 1 МБ"));
}

}  // namespace
}  // namespace kord::testing
