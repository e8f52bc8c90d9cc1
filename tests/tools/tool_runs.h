// Helpers of the command-line tools' tests: a scratch folder removed afterwards, a file's bytes,
// and one run of a tool with its output and errors caught in files.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kord::testing {

class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix = "kord-tool-test")
        : path_(std::filesystem::temp_directory_path() /
                (prefix + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path_); }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string FileText(const std::filesystem::path& path) {
    const std::vector<uint8_t> bytes = FileBytes(path);
    return {bytes.begin(), bytes.end()};
}

// What a run of a tool printed and how it ended; `status` is -1 when it did not exit normally.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string errors;
};

// Runs `program arguments` (arguments as the shell reads them) with the output and the errors
// caught in files of `scratch`.
inline ToolRun RunTool(const std::string& program, const std::string& arguments,
                       const std::filesystem::path& scratch) {
    const std::filesystem::path out = scratch / "run.out";
    const std::filesystem::path errors = scratch / "run.err";
    const std::string command =
        program + " " + arguments + " >" + out.string() + " 2>" + errors.string();
    const int status = std::system(command.c_str());
    ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, FileText(out), FileText(errors)};
    std::filesystem::remove(out);
    std::filesystem::remove(errors);
    return run;
}

}  // namespace kord::testing
