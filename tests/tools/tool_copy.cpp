#include "tests/tools/tool_copy.h"

#include <cstdlib>
#include <system_error>

namespace kord::testing {

namespace fs = std::filesystem;

namespace {

// Read and run by everyone, whatever the umask the build ran under.
constexpr fs::perms kReachable = fs::perms::owner_all | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec;

void CopyOrAbort(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (!error) fs::permissions(to, kReachable, error);
    if (error) std::abort();
}

void CreateReachableFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error) fs::permissions(folder, kReachable, error);
    if (error) std::abort();
}

}  // namespace

ToolCopyForAnyUser::ToolCopyForAnyUser(const fs::path& tool) {
    std::string pattern = (fs::temp_directory_path() / "kord-tool-copy-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    CreateReachableFolder(folder_);
    CreateReachableFolder(folder_ / "bin");
    path_ = folder_ / "bin" / tool.filename();
    CopyOrAbort(tool, path_);
    // The build puts the project's shared libraries in lib/ beside bin/ (CMakeLists.txt).
    const fs::path libraries = tool.parent_path().parent_path() / "lib";
    std::error_code error;
    if (!fs::is_directory(libraries, error)) return;
    CreateReachableFolder(folder_ / "lib");
    for (const fs::directory_entry& entry : fs::directory_iterator(libraries)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.find(".so") != std::string::npos)
            CopyOrAbort(entry.path(), folder_ / "lib" / name);
    }
}

ToolCopyForAnyUser::~ToolCopyForAnyUser() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

}  // namespace kord::testing
