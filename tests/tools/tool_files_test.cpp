// The tools given paths that are not regular files: a pipe, a folder, a socket. Each answers at
// once with the path and why, and exits with 1; none waits for a writer or a reader that never
// comes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "tests/tools/tool_folder.h"
#include "tests/tools/tool_process.h"

namespace kord::testing {
namespace {

using ::testing::HasSubstr;

class ToolFilesTest : public ToolFolderTest {
protected:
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
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.err, HasSubstr(c.refused + ": not a regular file"));
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out.xls"));
}

TEST_F(ToolFilesTest, ADeviceIsStillWrittenDirectly) {
    const ToolRun run = RunTool({KORD_CSV2XLS_PATH, PathOf("in.csv"), "/dev/null"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

}  // namespace
}  // namespace kord::testing
