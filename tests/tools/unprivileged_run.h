// Running a program of the build as a user without privileges, as the program's users run it. As
// root every folder is writable, so a test of what a user may not do would pass for nothing; and
// the checkout may sit in a folder only its owner can enter, so the program runs from a copy,
// with the shared libraries it loads from the build, in a folder that user can reach.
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

// Copies the executable into `folder`, and beside it every shared library it loads from outside
// the system's library folders (as ldd resolves them, so whatever the build's run paths say);
// returns the copy's path. Fails the test and returns "" when a library cannot be resolved.
std::string CopyWithItsLibraries(const std::string& executable,
                                 const std::filesystem::path& folder);

// Options of RunTool for a copy made by CopyWithItsLibraries: the child becomes `user`, works in
// `workingFolder`, loads the copied libraries and sees only `environment` besides.
ToolRunOptions AsUser(const UnprivilegedUser& user, const std::filesystem::path& copy,
                      const std::filesystem::path& workingFolder,
                      std::vector<std::string> environment);

}  // namespace kord::testing
