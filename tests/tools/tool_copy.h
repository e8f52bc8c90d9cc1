// A copy of a tool of the build that any user can run. The build may lie in a folder that only
// its owner enters (a clone in /root, or under `mktemp -d`), so a test that runs a tool as
// another user runs this copy instead: the executable in a fresh folder's bin/ and the project's
// shared libraries below lib/ beside it, where the tool's run path finds them as it does in the
// build. The folder goes with the copy.
#pragma once

#include <filesystem>
#include <string>

namespace kord::testing {

class ToolCopyForAnyUser {
public:
    // Aborts when a copy fails.
    explicit ToolCopyForAnyUser(const std::filesystem::path& tool);
    ~ToolCopyForAnyUser();
    ToolCopyForAnyUser(const ToolCopyForAnyUser&) = delete;
    ToolCopyForAnyUser& operator=(const ToolCopyForAnyUser&) = delete;

    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path folder_;
    std::filesystem::path path_;
};

}  // namespace kord::testing
