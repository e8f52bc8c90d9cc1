// The other user's side of a test that runs a program of the build as a user without privileges,
// as the program's users run it: as root every folder is writable, so a test of what a user may
// not do would pass for nothing. The program runs from a copy that user can reach
// (ToolCopyForAnyUser, tool_copy.h).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/tool_process.h"

namespace kord::testing {

struct UnprivilegedUser {
    uid_t uid;
    gid_t gid;
};

// "nobody" when the tests run as root, else the user who runs them.
UnprivilegedUser TestUser();

// A new empty folder for `name` that every user can enter: in the temporary folder unless that
// lies in a folder others cannot enter, then in /tmp.
std::filesystem::path ReachableFolder(const std::string& name);

// Options of RunTool: the child becomes `user` (when the tests run as root), works in
// `workingFolder` and sees only `environment`.
ToolRunOptions AsUser(const UnprivilegedUser& user, const std::filesystem::path& workingFolder,
                      std::vector<std::string> environment);

}  // namespace kord::testing
