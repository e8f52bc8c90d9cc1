#include "export/core/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

#include "export/core/hidden_temporaries.h"
#include "platform/core/exceptions.h"

namespace kord {
namespace {

// Links are followed to the file they finally name, so that the rename replaces that file and
// leaves the link in place. A loop of links is refused as the system would refuse to open it.
std::string FollowSymbolicLinks(std::string path) {
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<size_t>(length) >= sizeof target) return path;
        const std::string_view link(target, static_cast<size_t>(length));
        const size_t slash = path.rfind('/');
        path = (link.front() == '/' || slash == std::string::npos)
                   ? std::string(link)
                   : path.substr(0, slash + 1) + std::string(link);
    }
    errno = ELOOP;
    return {};
}

// A replaced file keeps its permissions; a new one gets those of any newly created file.
mode_t ModeForNewFile(bool targetExists, const struct stat& target) {
    if (targetExists) return target.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

[[noreturn]] void ThrowCreateError(const std::string& path, int error) {
    throw EFCreateError(
        FormatMessage("Cannot create file \"%s\". %s", {path, std::strerror(error)}));
}

// Gives an unnamed file a fresh hidden name beside the target; the system's error or 0.
int LinkUnnamedFile(int fd, const std::string& targetPath, std::string& linkedPath) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = HiddenTemporaryStem(targetPath) + "XXXXXX";
        // A name mkstemp found free is only a candidate: linkat refuses it if taken meanwhile.
        const int candidate = ::mkstemp(name.data());
        if (candidate < 0) return errno;
        ::close(candidate);
        ::unlink(name.c_str());
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            linkedPath = std::move(name);
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

std::atomic<bool> syncEachCommit{true};

}  // namespace

void ReplacingFileStream::SetSyncEachCommit(bool sync) {
    syncEachCommit = sync;
}

ReplacingFileStream::ReplacingFileStream(const std::string& path)
    : targetPath_(FollowSymbolicLinks(path)) {
    if (targetPath_.empty()) ThrowCreateError(path, path.empty() ? ENOENT : errno);
    struct stat target {};
    const bool exists = ::stat(targetPath_.c_str(), &target) == 0;
    // Nobody may be reading a pipe or a socket: opening one waits for a reader, for ever.
    if (exists && (S_ISFIFO(target.st_mode) || S_ISSOCK(target.st_mode))) {
        throw EFCreateError(targetPath_ + ": not a regular file");
    }
    if (exists && !S_ISREG(target.st_mode)) {
        file_ = std::make_unique<TFileStream>(targetPath_, FileMode::Create);
        return;
    }
    // A file the user made read-only is not replaced behind their back.
    if (exists && ::access(targetPath_.c_str(), W_OK) != 0) ThrowCreateError(path, errno);
    // The temporary file sits beside the target so that the final rename stays on one file system.
    // Where the file system allows, it has no name until it is complete, so that an export that is
    // killed leaves nothing behind; elsewhere it is a hidden file that Discard removes.
    // An unnamed file is given its name through /proc; without it, only a named one will do.
    RemoveAbandonedTemporaries(FolderOfPath(targetPath_));
    const mode_t mode = ModeForNewFile(exists, target);
    int fd = ::access("/proc/self/fd", X_OK) == 0
                 ? ::open(FolderOfPath(targetPath_).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode)
                 : -1;
    if (fd >= 0) {
        LockTemporary(fd);  // nobody else can reach a file without a name
    } else if (const int error = CreateHiddenTemporaryFile(targetPath_, fd, temporaryPath_)) {
        ThrowCreateError(path, error);
    }
    file_ = std::make_unique<TFileStream>(fd, targetPath_);
    if (::fchmod(fd, mode) != 0) {
        const int error = errno;
        Discard();
        ThrowCreateError(path, error);
    }
    replacing_ = true;
}

ReplacingFileStream::~ReplacingFileStream() {
    Discard();
}

int64_t ReplacingFileStream::Read(void* buffer, int64_t count) {
    return file_ ? file_->Read(buffer, count) : 0;
}

int64_t ReplacingFileStream::Write(const void* buffer, int64_t count) {
    return file_ ? file_->Write(buffer, count) : 0;
}

int64_t ReplacingFileStream::Seek(int64_t offset, SeekOrigin origin) {
    return file_ ? file_->Seek(offset, origin) : -1;
}

void ReplacingFileStream::Commit() {
    if (!replacing_) {
        file_.reset();
        return;
    }
    int error = file_ ? 0 : EBADF;
    if (error == 0 && syncEachCommit && ::fsync(file_->Handle()) != 0) error = errno;
    if (error == 0 && temporaryPath_.empty()) {
        error = LinkUnnamedFile(file_->Handle(), targetPath_, temporaryPath_);
    }
    // Renamed while still open, so that the lock keeps other exports' sweeps off the name.
    if (error == 0 && ::rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0) error = errno;
    file_.reset();
    if (error == 0) {
        temporaryPath_.clear();
        replacing_ = false;
        return;
    }
    Discard();
    throw EWriteError(
        FormatMessage("Cannot write file \"%s\". %s", {targetPath_, std::strerror(error)}));
}

std::string ReplacingFileStream::TemporaryFileName() const {
    if (!temporaryPath_.empty() || !file_) return temporaryPath_;
    return "/proc/self/fd/" + std::to_string(file_->Handle());
}

std::string ReplacingFileStream::TransferFailure() const {
    const int error = file_ ? file_->LastError() : EBADF;
    return FormatMessage("\"%s\". %s", {targetPath_, std::strerror(error != 0 ? error : EIO)});
}

void ReplacingFileStream::Discard() {
    file_.reset();
    replacing_ = false;
    if (temporaryPath_.empty()) return;
    ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
}

}  // namespace kord
