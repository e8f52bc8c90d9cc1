/*
 * Copies a tool and the shared libraries of its build into a fresh temporary folder, keeping the
 * bin/ and lib/ arrangement, and opens folders and files to other users as it goes. The destructor
 * removes the whole folder, so the object must outlive any run of the copy.
 */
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
    // Runs only after a successful copy, since a successful call would clear the earlier error.
    if (!error) fs::permissions(to, kReachable, error);
    if (error) std::abort();
}

// A folder that already exists is no error, so repeated calls are fine. Only the last folder of
// the path gets the wide permissions.
void CreateReachableFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error) fs::permissions(folder, kReachable, error);
    if (error) std::abort();
}

}  // namespace

ToolCopyForAnyUser::ToolCopyForAnyUser(const fs::path& tool) {
    std::string pattern = (fs::temp_directory_path() / "kord-tool-copy-XXXXXX").string();
    // mkdtemp fills in the X's in place and makes the folder for its owner alone, hence the
    // widening below.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    CreateReachableFolder(folder_);
    CreateReachableFolder(folder_ / "bin");
    path_ = folder_ / "bin" / tool.filename();
    CopyOrAbort(tool, path_);
    // The build puts the project's shared libraries below lib/ beside bin/ (CMakeLists.txt).
    const fs::path libraries = tool.parent_path().parent_path() / "lib";
    std::error_code error;
    if (!fs::is_directory(libraries, error)) return;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(libraries)) {
        const fs::path place = folder_ / "lib" / fs::relative(entry.path(), libraries);
        if (entry.is_directory()) {
            CreateReachableFolder(place);
        } else if (entry.is_regular_file() &&
                   entry.path().filename().string().find(".so") != std::string::npos) {
            // The walk yields what is inside lib/ but not lib/ itself, so a library directly in it
            // needs its folder made here.
            CreateReachableFolder(place.parent_path());
            CopyOrAbort(entry.path(), place);
        }
    }
}

ToolCopyForAnyUser::~ToolCopyForAnyUser() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

}  // namespace kord::testing
