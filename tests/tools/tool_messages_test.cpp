// What the tools say when the system fails them: the file concerned and the system's reason, the
// target rather than a temporary file nobody knows of, what was being read when memory ran out,
// and how much of a stream was left unread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "tests/memtable/table_fixtures.h"
#include "tests/tools/tool_copy.h"
#include "tests/tools/tool_folder.h"
#include "tests/tools/tool_process.h"

namespace kord::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr int64_t kMiB = int64_t{1} << 20;

// Each test starts with a fresh in.csv and an out.xls that already holds the user's text, so a
// test can tell a target left alone from one that was replaced or cut short.
class ToolMessagesTest : public ToolFolderTest {
protected:
    ToolMessagesTest() {
        std::string csv = "name,count\n";
        // The rows come to 28,901 bytes with the heading, enough for the converted output to run
        // past the 4096-byte file limit set in the first test.
        for (int row = 0; row < 2000; ++row) csv += "school " + std::to_string(row) + ",12\n";
        WriteFile("in.csv", csv);
        WriteFile("out.xls", "the user's data");
    }
    // `tool` is a parameter so that a test can run a copy of the converter from another place.
    ToolRun Csv2Xls(const std::string& output, const ToolRunOptions& options = {},
                    const std::string& tool = KORD_CSV2XLS_PATH) {
        return RunTool({tool, PathOf("in.csv"), output}, options);
    }
};

TEST_F(ToolMessagesTest, AFailedWriteNamesTheTargetAndTheReason) {
    // Opening /dev/full succeeds and each write to it fails with ENOSPC, so the error comes from
    // writing and not from creating the file.
    const ToolRun full = Csv2Xls("/dev/full");
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_EQ(full.err,
              "csv2xls: Stream write error: \"/dev/full\". " + ToolErrorText(ENOSPC) + "\n");

    // A file-size limit fails the write of the temporary file as a full disk would.
    ToolRunOptions limited;
    // Both settings outlive exec. Without ignoring SIGXFSZ the kernel would kill the tool at the
    // limit; with it ignored the write returns EFBIG, which the tool can report. The pipe that
    // carries the message is not a regular file, so the limit does not touch it.
    limited.beforeExec = [] {
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_IGN);
    };
    const ToolRun tooLarge = Csv2Xls(PathOf("out.xls"), limited);
    EXPECT_EQ(tooLarge.exitCode, 1);
    EXPECT_EQ(tooLarge.err, "csv2xls: Stream write error: \"" + PathOf("out.xls") + "\". " +
                                ToolErrorText(EFBIG) + "\n");
    // The old contents must survive the failed write, and no temporary file may stay beside them.
    EXPECT_EQ(ReadFile("out.xls"), "the user's data");
    EXPECT_THAT(FolderEntries(), ElementsAre("in.csv", "out.xls"));
}

TEST_F(ToolMessagesTest, AReadOnlyTargetIsNamedAndLeftAsItWas) {
    ASSERT_EQ(::chmod(PathOf("out.xls").c_str(), 0444), 0);
    ToolRunOptions asUser;
    // Declared outside the block so that the copy lives until the tool has run.
    std::optional<ToolCopyForAnyUser> copy;
    if (::geteuid() == 0) {
        // Root writes any file: the case is that of a user, so the tool runs as nobody, from a
        // copy that nobody reaches wherever the build lies.
        ASSERT_EQ(::chmod(folder_.c_str(), 0777), 0);
        // The folder is open to all and the input readable, so the one thing that can be refused
        // is the target with mode 0444.
        ASSERT_EQ(::chmod(PathOf("in.csv").c_str(), 0644), 0);
        copy.emplace(KORD_CSV2XLS_PATH);
        // The group changes first, because after setuid the process may no longer change it. Exit
        // code 126 cannot be mistaken for the 1 that the test expects of the tool.
        asUser.beforeExec = [] {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(126);
        };
    }
    const ToolRun run = Csv2Xls(PathOf("out.xls"), asUser, copy ? copy->Path() : KORD_CSV2XLS_PATH);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "csv2xls: Cannot create file \"" + PathOf("out.xls") + "\". " +
                           ToolErrorText(EACCES) + "\n");
    EXPECT_EQ(ReadFile("out.xls"), "the user's data");
    EXPECT_THAT(FolderEntries(), ElementsAre("in.csv", "out.xls"));
}

TEST_F(ToolMessagesTest, RunningOutOfMemoryNamesWhatWasBeingRead) {
    if (!AddressSpaceLimitsApply()) GTEST_SKIP() << "the address sanitizer maps terabytes";
    WriteFile("big.bin", std::string(256 * kMiB, 'x'));
    ToolRunOptions limited;
    // The file alone is 96 MiB larger than the whole address space allowed, so holding it in
    // memory must fail in either tool.
    limited.addressSpaceLimit = 160 * kMiB;
    const ToolRun dump = RunTool({KORD_DUMP_PATH, PathOf("big.bin")}, limited);
    EXPECT_EQ(dump.exitCode, 1);
    EXPECT_EQ(dump.err, "kord-dump: " + PathOf("big.bin") + ": not enough memory to load it\n");
    const ToolRun csv = RunTool({KORD_CSV2XLS_PATH, PathOf("big.bin"), PathOf("x.xls")}, limited);
    EXPECT_EQ(csv.exitCode, 1);
    EXPECT_EQ(csv.err, "csv2xls: " + PathOf("big.bin") + ": not enough memory to convert it\n");
}

TEST_F(ToolMessagesTest, KordDumpSaysHowManyBytesItLeftUnread) {
    Bytes whole;
    whole.Header().Put(int32_t{2}).Definition(10, 1, "Name").Definition(4, 3, "N");
    whole.Text("first").Integer(1).Text("second").Integer(2);
    // The extra bytes go to a copy, so `whole` stays a complete stream. They start a third row
    // whose last value is broken off, and the output expected below has no part of that row.
    const Bytes cut = Bytes(whole).Text("third").Put(uint8_t{1}).Put(int16_t{3});
    Bytes headerCut;
    // Three letters and a two-byte number make the 5 bytes reported as unread: nothing counts as
    // read when the header is incomplete, yet the RecId heading is still printed.
    headerCut.Raw("Ver").Put(uint16_t{0});
    struct Case {
        const char* name;
        const Bytes& bytes;
        std::string out;
        std::string err;
    } cases[] = {
        {"whole", whole, "RecId,Name,N\r\n1,first,1\r\n2,second,2\r\n", ""},
        {"cut", cut, "RecId,Name,N\r\n1,first,1\r\n2,second,2\r\n",
         "13 of " + std::to_string(cut.Size()) + " bytes were left unread"},
        {"header cut", headerCut, "RecId\r\n", "5 of 5 bytes were left unread"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(c.name, std::string(c.bytes.Data().begin(), c.bytes.Data().end()));
        const ToolRun run = RunTool({KORD_DUMP_PATH, PathOf(c.name)});
        // Unread bytes are reported on standard error only; the exit code stays 0 for a cut stream
        // too.
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err,
                  c.err.empty() ? "" : "kord-dump: " + PathOf(c.name) + ": " + c.err + "\n");
    }
}

}  // namespace
}  // namespace kord::testing
