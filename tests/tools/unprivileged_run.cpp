#include "tests/tools/unprivileged_run.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

namespace kord::testing {
namespace fs = std::filesystem;

namespace {

bool EveryoneCanEnter(const fs::path& folder) {
    for (fs::path at = fs::absolute(folder); !at.empty(); at = at.parent_path()) {
        struct stat info {};
        if (::stat(at.c_str(), &info) != 0 || (info.st_mode & S_IXOTH) == 0) return false;
        if (at == at.root_path()) break;
    }
    return true;
}

// Where the dynamic loader finds the system's own libraries; every user can read them there.
bool InSystemFolders(const std::string& library) {
    return library.starts_with("/lib") || library.starts_with("/usr/lib");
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
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    return folder;
}

std::string CopyWithItsLibraries(const std::string& executable, const fs::path& folder) {
    fs::create_directories(folder);
    const ToolRun ldd = RunTool({"/usr/bin/ldd", executable});
    if (ldd.exitCode != 0) {
        ADD_FAILURE() << "ldd " << executable << ": " << ldd.err;
        return {};
    }
    std::istringstream lines(ldd.out);
    for (std::string line; std::getline(lines, line);) {
        // "\tlibname.so.1 => /path/libname.so.1 (0x…)"
        const size_t arrow = line.find(" => ");
        if (arrow == std::string::npos) continue;
        const std::string resolved = line.substr(arrow + 4, line.find(" (", arrow) - arrow - 4);
        if (resolved.starts_with("not found")) {
            ADD_FAILURE() << executable << " needs a library that cannot be found: " << line;
            return {};
        }
        if (InSystemFolders(resolved)) continue;
        fs::copy_file(resolved, folder / fs::path(resolved).filename(),
                      fs::copy_options::overwrite_existing);
    }
    const fs::path copy = folder / fs::path(executable).filename();
    fs::copy_file(executable, copy, fs::copy_options::overwrite_existing);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        fs::permissions(entry.path(), fs::perms::others_read | fs::perms::group_read,
                        fs::perm_options::add);
    }
    fs::permissions(copy, fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
    return copy.string();
}

ToolRunOptions AsUser(const UnprivilegedUser& user, const fs::path& copy,
                      const fs::path& workingFolder, std::vector<std::string> environment) {
    ToolRunOptions options;
    environment.push_back("LD_LIBRARY_PATH=" + copy.parent_path().string());
    options.environment = std::move(environment);
    const bool change = ::geteuid() == 0;
    const std::string folder = workingFolder.string();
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
