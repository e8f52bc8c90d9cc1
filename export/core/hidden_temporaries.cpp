/*
 * Makes hidden temporary files and folders beside a target and sweeps away those whose maker is
 * gone. A maker holds a lock on its temporary through an open descriptor, and the system drops
 * that lock when the process ends, so a temporary that can be locked counts as abandoned. Maker
 * and sweep can meet between creation and lock; both therefore compare the open file with its name
 * after locking.
 */
#include "export/core/hidden_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "platform/core/exceptions.h"

namespace kord {
namespace {

constexpr std::string_view kTemporaryMark = ".kord-";
constexpr size_t kUniqueLength = 6;  // what mkstemp and mkdtemp put in place of XXXXXX

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsTemporaryName(std::string_view name) {
    // The shortest name has 1 + 6 + 6 = 13 characters, such as `.a.kord-x1Y2z` with one more at
    // its end; the test also keeps the subtractions below from wrapping.
    if (name.size() < 1 + kTemporaryMark.size() + kUniqueLength || name.front() != '.')
        return false;
    const std::string_view unique = name.substr(name.size() - kUniqueLength);
    return name.substr(name.size() - kUniqueLength - kTemporaryMark.size(),
                       kTemporaryMark.size()) == kTemporaryMark &&
           std::all_of(unique.begin(), unique.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
           });
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `fd`, just made at `path`, is still what the name stands for once locked: another
// export's sweep may have taken it before the lock.
bool LockedAndStillNamed(int fd, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    // The lock must come first: until it is held, a sweep can still remove the name after the
    // comparison.
    return LockTemporary(fd) && ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           SameFile(opened, named);
}

}  // namespace

std::string FolderOfPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string HiddenTemporaryStem(const std::string& targetPath) {
    // The cut at 200 bytes bounds the final name to 1 + 200 + 6 + 6 = 213 bytes, within the usual
    // limit of 255.
    return FolderOfPath(targetPath) + "/." + NameOf(targetPath).substr(0, 200) +
           std::string(kTemporaryMark);
}

bool LockTemporary(int fd) {
    // Fails at once instead of waiting. The lock belongs to the open file description, so a second
    // open of the same file conflicts even within one process, and a sweep spares its own
    // process's temporaries.
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

void RemoveAbandonedTemporaries(const std::string& folder) {
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr) return;
    const int folderFd = ::dirfd(directory);
    while (const dirent* entry = ::readdir(directory)) {
        if (!IsTemporaryName(entry->d_name)) continue;
        // O_NOFOLLOW refuses symbolic links, and O_NONBLOCK keeps a FIFO of a matching name from
        // hanging the sweep.
        const int fd =
            ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {};
        struct stat named {};
        const bool abandoned =
            ::fstat(fd, &opened) == 0 && (S_ISREG(opened.st_mode) || S_ISDIR(opened.st_mode)) &&
            LockTemporary(fd) &&
            ::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(opened, named);
        // Removal happens before the descriptor is closed, so a maker that gets the lock
        // afterwards finds its name gone and tries again.
        if (abandoned && S_ISREG(opened.st_mode)) {
            ::unlinkat(folderFd, entry->d_name, 0);
        } else if (abandoned) {
            std::error_code ignored;
            std::filesystem::remove_all(std::filesystem::path(folder) / entry->d_name, ignored);
        }
        ::close(fd);
    }
    ::closedir(directory);
}

// Returns 0 or an errno value. On success the caller owns fd and must keep it open as long as the
// file needs protection; after a failure fd is not usable.
int CreateHiddenTemporaryFile(const std::string& targetPath, int& fd, std::string& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = HiddenTemporaryStem(targetPath) + "XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        // A failed creation ends the attempts; only a temporary lost to a sweep is worth another.
        if (fd < 0) return errno;
        if (LockedAndStillNamed(fd, name)) {
            path = std::move(name);
            return 0;
        }
        ::close(fd);
    }
    return EEXIST;
}

HiddenScratchFolder::HiddenScratchFolder(const std::string& targetPath) {
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        std::string name = HiddenTemporaryStem(targetPath) + "XXXXXX";
        if (::mkdtemp(name.data()) == nullptr) break;
        // The folder is opened only to have a descriptor that can carry the lock.
        const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0 && LockedAndStillNamed(fd, name)) {
            fd_ = fd;
            path_ = std::move(name);
        } else if (fd >= 0) {
            ::close(fd);
        }
    }
    if (fd_ < 0) {
        throw EFCreateError(FormatMessage("Cannot create a scratch folder beside \"%s\". %s",
                                          {targetPath, std::strerror(errno)}));
    }
}

HiddenScratchFolder::~HiddenScratchFolder() {
    std::error_code ignored;
    // The contents go while the lock is still held, so no sweep works on the folder at the same
    // time.
    std::filesystem::remove_all(path_, ignored);
    ::close(fd_);
}

}  // namespace kord
