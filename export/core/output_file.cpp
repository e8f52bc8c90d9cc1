#include "export/core/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/core/exceptions.h"

namespace kord {
namespace {

// Links are followed to the file they finally name, so that the rename replaces that file and
// leaves the link in place.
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
    return path;  // a loop of links: creating the file reports it
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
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

}  // namespace

ReplacingFileStream::ReplacingFileStream(const std::string& path)
    : targetPath_(FollowSymbolicLinks(path)) {
    if (path.empty()) ThrowCreateError(path, ENOENT);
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
    std::string temporary =
        FolderOf(targetPath_) + "/." + NameOf(targetPath_).substr(0, 200) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) ThrowCreateError(path, errno);
    temporaryPath_ = temporary;
    file_ = std::make_unique<TFileStream>(fd, targetPath_);
    if (::fchmod(fd, ModeForNewFile(exists, target)) != 0) {
        const int error = errno;
        Discard();
        ThrowCreateError(path, error);
    }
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
    if (temporaryPath_.empty()) {
        file_.reset();
        return;
    }
    int error = 0;
    if (!file_ || ::fsync(file_->Handle()) != 0) error = file_ ? errno : EBADF;
    file_.reset();
    if (error == 0 && ::rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0) error = errno;
    if (error == 0) {
        temporaryPath_.clear();
        return;
    }
    Discard();
    throw EWriteError(
        FormatMessage("Cannot write file \"%s\". %s", {targetPath_, std::strerror(error)}));
}

std::string ReplacingFileStream::TransferFailure() const {
    const int error = file_ ? file_->LastError() : EBADF;
    return FormatMessage("\"%s\". %s", {targetPath_, std::strerror(error != 0 ? error : EIO)});
}

void ReplacingFileStream::Discard() {
    file_.reset();
    if (temporaryPath_.empty()) return;
    ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
}

}  // namespace kord
