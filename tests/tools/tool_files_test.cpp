// The tools given paths that are not regular files: a pipe, a folder, a socket. Each answers at
// once with the path and why, and exits with 1; none waits for a writer or a reader that never
// comes.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/tools/tool_folder.h"
#include "tests/tools/tool_process.h"

namespace kord::testing {
namespace {

using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class ToolFilesTest : public ToolFolderTest {
protected:
    // in.csv is valid input, so a refusal in the cases below comes from the other path. It is bind
    // that creates the socket's name in the folder.
    ToolFilesTest() {
        WriteFile("in.csv", "a,b\n1,2\n");
        EXPECT_EQ(::mkfifo(PathOf("pipe").c_str(), 0600), 0);
        std::filesystem::create_directory(folder_ / "folder");
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = PathOf("socket");
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    // Closing the descriptor leaves the socket's name in the folder; the base destructor, which
    // runs after this one, removes it.
    ~ToolFilesTest() override { ::close(socket_); }

    int socket_ = -1;
};

TEST_F(ToolFilesTest, ThingsThatAreNotRegularFilesAreRefusedAtOnce) {
    struct Case {
        std::vector<std::string> arguments;
        std::string refused;  // the path the message names
    };
    const Case cases[] = {
        {{KORD_DUMP_PATH, PathOf("pipe")}, PathOf("pipe")},
        {{KORD_DUMP_PATH, PathOf("folder")}, PathOf("folder")},
        {{KORD_DUMP_PATH, PathOf("in.csv"), "--fields", PathOf("pipe")}, PathOf("pipe")},
        {{KORD_CSV2XLS_PATH, PathOf("pipe"), PathOf("out.xls")}, PathOf("pipe")},
        {{KORD_CSV2XLS_PATH, PathOf("folder"), PathOf("out.xls")}, PathOf("folder")},
        {{KORD_CSV2XLS_PATH, PathOf("in.csv"), PathOf("pipe")}, PathOf("pipe")},
        {{KORD_CSV2XLS_PATH, PathOf("in.csv"), PathOf("socket")}, PathOf("socket")},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunTool(c.arguments);
        SCOPED_TRACE(c.arguments[1] + " " + c.arguments.back());
        // A plain open of a pipe waits for its other end, so a tool that tried one would be killed
        // at the deadline and show up here.
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.err, HasSubstr(c.refused + ": not a regular file"));
        EXPECT_EQ(run.out, "");
    }
    // Two of the cases pair out.xls with an input that is refused: the refusal must not leave an
    // empty workbook behind.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out.xls"));
}

// True once the process has a file of the folder open that is neither of the two given.
bool WritesATemporaryFileIn(pid_t pid, const std::string& folder) {
    const std::filesystem::path descriptors = "/proc/" + std::to_string(pid) + "/fd";
    std::error_code error;
    // If the process is already gone, the error overload gives an empty range and the answer is
    // false.
    for (const auto& entry : std::filesystem::directory_iterator(descriptors, error)) {
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        // Linux adds " (deleted)" to the link of an unlinked file, so a temporary file with no
        // name in the folder is found too.
        if (target.starts_with(folder + "/") && !target.ends_with("/in.csv") &&
            !target.ends_with("/out.xls"))
            return true;
    }
    return false;
}

TEST_F(ToolFilesTest, AKilledExportLeavesTheTargetIntactAndNothingTheNextExportKeeps) {
    std::string csv;
    for (int row = 0; row < 65536; ++row) {
        csv += "\"school " + std::to_string(row) + ", district\",0500000000,12,23.5,7,8,9\n";
    }
    WriteFile("in.csv", csv);
    std::filesystem::remove(folder_ / "pipe");
    std::filesystem::remove(folder_ / "folder");
    std::filesystem::remove(folder_ / "socket");
    for (int kill = 0; kill < 5; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        WriteFile("out.xls", "the user's data");
        const pid_t child = ::fork();
        if (child == 0) {
            const int devNull = ::open("/dev/null", O_WRONLY);
            ::dup2(devNull, STDOUT_FILENO);
            ::dup2(devNull, STDERR_FILENO);
            const std::string in = PathOf("in.csv");
            const std::string out = PathOf("out.xls");
            ::execl(KORD_CSV2XLS_PATH, KORD_CSV2XLS_PATH, in.c_str(), out.c_str(), nullptr);
            ::_exit(127);
        }
        // Killed at once once it writes, then later and later into the export.
        while (!WritesATemporaryFileIn(child, folder_.string()) &&
               ::waitpid(child, nullptr, WNOHANG) == 0)
            ::usleep(200);
        ::usleep(static_cast<useconds_t>(kill * 20000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The workbook gets its name in two steps (a hidden name, then the target's), so a kill
        // between them leaves that one hidden file; the next export into the folder removes it.
        EXPECT_THAT(FolderEntries(),
                    AnyOf(ElementsAre("in.csv", "out.xls"),
                          ElementsAre(StartsWith(".out.xls.kord-"), "in.csv", "out.xls")));
        const std::string target = ReadFile("out.xls");
        EXPECT_TRUE(target == "the user's data" || target.starts_with("\xD0\xCF\x11\xE0"))
            << "the old file or a whole workbook";
    }
    const ToolRun next = RunTool({KORD_CSV2XLS_PATH, PathOf("in.csv"), PathOf("out.xls")});
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_THAT(FolderEntries(), ElementsAre("in.csv", "out.xls"));
}

TEST_F(ToolFilesTest, ADeviceIsStillWrittenDirectly) {
    const ToolRun run = RunTool({KORD_CSV2XLS_PATH, PathOf("in.csv"), "/dev/null"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Renaming a finished file over the target would turn the device into a regular file.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

}  // namespace
}  // namespace kord::testing
