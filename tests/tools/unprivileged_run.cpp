/*
 * Prepares a run of a tool under an account without privileges: which user, a folder that user can
 * enter, and the RunTool options that make the switch. The switch happens in the child between
 * fork and exec, so the test process keeps its own identity.
 */
#include "tests/tools/unprivileged_run.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kord::testing {
namespace fs = std::filesystem;

namespace {

// Entering a folder takes the execute bit on each ancestor as well: /a/b/c fails if /a is 0700,
// whatever the mode of c. A path that cannot be examined counts as closed.
bool EveryoneCanEnter(const fs::path& folder) {
    for (fs::path at = fs::absolute(folder);; at = at.parent_path()) {
        struct stat info {};
        if (::stat(at.c_str(), &info) != 0 || (info.st_mode & S_IXOTH) == 0) return false;
        if (at == at.root_path()) return true;
    }
}

}  // namespace

UnprivilegedUser TestUser() {
    if (::geteuid() != 0) return {::getuid(), ::getgid()};
    const passwd* nobody = ::getpwnam("nobody");
    return nobody != nullptr ? UnprivilegedUser{nobody->pw_uid, nobody->pw_gid}
                             : UnprivilegedUser{65534, 65534};
}

fs::path ReachableFolder(const std::string& name) {
    const fs::path temporary = fs::temp_directory_path();
    const fs::path base = EveryoneCanEnter(temporary) ? temporary : fs::path("/tmp");
    const fs::path folder = base / (name + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Set explicitly because the umask may have narrowed the mode at creation. The result is 0755:
    // others may enter and list, but not write.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    return folder;
}

ToolRunOptions AsUser(const UnprivilegedUser& user, const fs::path& workingFolder,
                      std::vector<std::string> environment) {
    ToolRunOptions options;
    // An empty list makes RunTool pass on the test's own environment.
    options.environment = std::move(environment);
    const bool change = ::geteuid() == 0;
    const std::string folder = workingFolder.string();
    // Captured by value, as the call comes after this function has returned. Groups go before the
    // user id, whose change gives up the right to alter them, and chdir comes last, so it is tried
    // with the user's own rights.
    options.beforeExec = [user, change, folder] {
        // Only calls that are safe between fork and exec; a failure ends the child with 126.
        if (change &&
            (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0))
            ::_exit(126);
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
    };
    return options;
}

}  // namespace kord::testing
