/*
 * Gives each test object a folder of its own under the system's temporary directory, through which
 * a test hands files to a tool and looks at what it left.
 */
#include "tests/tools/tool_folder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace kord::testing {

ToolFolderTest::ToolFolderTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kord-tool-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so it needs the string's own buffer.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
}

ToolFolderTest::~ToolFolderTest() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void ToolFolderTest::WriteFile(const std::string& name, const std::string& bytes) const {
    // The unnamed stream closes at the end of the statement, so the bytes are written out before a
    // tool reads them.
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
}

std::string ToolFolderTest::ReadFile(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> ToolFolderTest::FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace kord::testing
