/*
 * Opens a regular file and hands out its bytes, reporting a failure to open or read as an
 * InputFileError. The constructor checks the file's type and notes its identity before any
 * reading. Read and ReadAll share one position in the file, so ReadAll returns only what earlier
 * reads have left.
 */
#include "tools/kord-import/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kord::import {

std::string FailureCause(int error) {
    switch (error) {
        case ENOENT:
            return "немає такого файлу чи теки";
        case EACCES:
        case EPERM:
            return "немає дозволу";
        case ENOSPC:
            return "на диску не лишилося місця";
        case EDQUOT:
            return "вичерпано дискову квоту";
        case EROFS:
            return "файлова система лише для читання";
        case EIO:
            return "помилка введення-виведення";
        case EISDIR:
            return "це тека";
        case ENOTDIR:
            return "частина шляху не є текою";
        case ENAMETOOLONG:
            return "задовга назва";
        case EMFILE:
        case ENFILE:
            return "забагато відкритих файлів";
        default:
            // Other causes come in the system's own words.
            return std::strerror(error);
    }
}

InputFile::InputFile(const std::filesystem::path& path) : path_(path) {
    // Without O_NONBLOCK opening a pipe would wait for a writer.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        throw InputFileError("не вдалося відкрити " + path.string() + ": " + FailureCause(errno),
                             false);
    struct stat info {};
    // The check is made on the open descriptor, so it concerns the very file that will be read,
    // even if the path is renamed meanwhile.
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        // No destructor runs when a constructor throws, so the descriptor has to be closed here.
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd_);
        fd_ = -1;
        throw InputFileError(path.string() + (folder ? " — тека, а не файл"
                                                     : " не є звичайним файлом (канал чи пристрій "
                                                       "не читаються)"),
                             true);
    }
    device_ = info.st_dev;
    inode_ = info.st_ino;
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

size_t InputFile::Read(char* into, size_t count) {
    for (;;) {
        const ssize_t n = ::read(fd_, into, count);
        // Fewer bytes than asked for is not an error or the end; a caller goes on until it gets 0.
        if (n >= 0) return static_cast<size_t>(n);
        // A signal that interrupts the call before any byte came only makes it start again.
        if (errno != EINTR)
            throw InputFileError(
                "не вдалося прочитати " + path_.string() + ": " + FailureCause(errno), false);
    }
}

std::string InputFile::ReadAll(size_t longest) {
    std::string text;
    char piece[65536];
    while (const size_t n = Read(piece, sizeof piece)) {
        // Checked before appending, so text never outgrows the limit; a file of exactly `longest`
        // bytes passes. The shift gives megabytes: 16 << 20 is shown as 16.
        if (text.size() + n > longest)
            throw InputFileError(path_.string() + " довший за " + std::to_string(longest >> 20) +
                                     " МБ — це не файл налаштувань",
                                 true);
        text.append(piece, n);
    }
    return text;
}

}  // namespace kord::import
