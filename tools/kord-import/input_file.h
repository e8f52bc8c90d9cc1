// A file kord-import reads: only a regular file is opened (a pipe would wait for a writer, a
// device never end, a folder give nothing), without waiting for anyone, and read piece by piece.
// Its device and inode tell one file named by two paths. Every failure names the file and its
// cause in Ukrainian.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace kord::import {

// A file that cannot be read; `refused` when it is not a file one could read (a pipe, a device,
// a folder): a fault of the arguments rather than of the file.
class InputFileError : public std::runtime_error {
public:
    InputFileError(const std::string& message, bool refused)
        : std::runtime_error(message), refused_(refused) {}
    bool Refused() const { return refused_; }

private:
    bool refused_;
};

// The cause of a failed system call, in Ukrainian where the program knows it.
std::string FailureCause(int error);

class InputFile {
public:
    explicit InputFile(const std::filesystem::path& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Up to `count` bytes into `into`; 0 at the end of the file.
    size_t Read(char* into, size_t count);
    // The whole file, at most `longest` bytes (InputFileError beyond).
    std::string ReadAll(size_t longest);

    const std::filesystem::path& Path() const { return path_; }
    bool SameFileAs(const InputFile& other) const {
        return device_ == other.device_ && inode_ == other.inode_;
    }

private:
    std::filesystem::path path_;
    int fd_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

}  // namespace kord::import
