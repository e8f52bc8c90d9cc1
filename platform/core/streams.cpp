/*
 * Implements byte streams over memory, embedded resources and files. The base class builds size
 * queries, exact transfers and copying on top of Read, Write and Seek; Read and Write may transfer
 * less than asked, and ReadBuffer and WriteBuffer turn that into an exception. Memory streams read
 * through bytes_, while TMemoryStream owns data_ and calls Adopt whenever that vector changes.
 * File streams remember the errno of a failed transfer for the message.
 */
#include "platform/core/streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/core/exceptions.h"
#include "platform/core/resources.h"

namespace kord {

// Measures by seeking to the end and back, so the stream must be seekable; the position is
// restored afterwards.
int64_t TStream::Size() {
    const int64_t position = Position();
    const int64_t size = Seek(0, SeekOrigin::End);
    Seek(position, SeekOrigin::Beginning);
    return size;
}

void TStream::SetSize(int64_t) {
    throw EStreamError("The stream cannot change its size");
}

namespace {

std::string WithCause(std::string message, const std::string& cause) {
    return cause.empty() ? message : message + ": " + cause;
}

}  // namespace

void TStream::ReadBuffer(void* buffer, int64_t count) {
    // A count of 0 succeeds without calling Read. After a short read the bytes that did arrive are
    // already in the buffer and the position has moved.
    if (count != 0 && Read(buffer, count) != count) {
        throw EReadError(WithCause("Stream read error", TransferFailure()));
    }
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
    if (count != 0 && Write(buffer, count) != count) {
        throw EWriteError(WithCause("Stream write error", TransferFailure()));
    }
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
    // A count of 0 means the whole source from its beginning; any other count copies from the
    // source's current position.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    // The buffer holds at most 65536 bytes, so 150000 bytes go over in pieces of 65536, 65536 and
    // 18928. If one fails, the earlier pieces stay written.
    std::vector<uint8_t> chunk(static_cast<size_t>(std::min<int64_t>(count, 1 << 16)));
    int64_t remaining = count;
    while (remaining > 0) {
        const int64_t n = std::min<int64_t>(remaining, static_cast<int64_t>(chunk.size()));
        source.ReadBuffer(chunk.data(), n);
        WriteBuffer(chunk.data(), n);
        remaining -= n;
    }
    return count;
}

int64_t TCustomMemoryStream::Read(void* buffer, int64_t count) {
    const auto size = static_cast<int64_t>(bytes_.size());
    // Seek does not keep the position within the data, so a position before the start or past the
    // end is caught here and reads nothing.
    if (count <= 0 || position_ < 0 || position_ >= size) return 0;
    const int64_t n = std::min(count, size - position_);
    std::memcpy(buffer, bytes_.data() + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}

int64_t TCustomMemoryStream::Write(const void*, int64_t) {
    throw EStreamError("The stream is read-only");
}

int64_t TCustomMemoryStream::Seek(int64_t offset, SeekOrigin origin) {
    const int64_t base = origin == SeekOrigin::Beginning ? 0
                         : origin == SeekOrigin::Current ? position_
                                                         : static_cast<int64_t>(bytes_.size());
    // Offsets come from outside bytes; a sum beyond the 64-bit range stays at its end.
    if (__builtin_add_overflow(base, offset, &position_)) {
        position_ = offset < 0 ? INT64_MIN : INT64_MAX;
    }
    return position_;
}

TMemoryStream::TMemoryStream(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {
    Adopt();
}

// Both objects must call Adopt: this one to view the bytes it took over, the other to stop viewing
// bytes it no longer owns. The source ends up empty and usable.
TMemoryStream::TMemoryStream(TMemoryStream&& other) noexcept : data_(std::move(other.data_)) {
    position_ = other.position_;
    Adopt();
    other.data_.clear();
    other.position_ = 0;
    other.Adopt();
}

TMemoryStream& TMemoryStream::operator=(TMemoryStream&& other) noexcept {
    data_ = std::move(other.data_);
    position_ = other.position_;
    Adopt();
    other.data_.clear();
    other.position_ = 0;
    other.Adopt();
    return *this;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
    if (count <= 0 || position_ < 0) return 0;
    const int64_t end = position_ + count;
    // Writing past the end fills the gap with zeros: 2 bytes written at position 10 of a 4-byte
    // stream make 12 bytes, with 4 to 9 zero.
    if (end > static_cast<int64_t>(data_.size())) data_.resize(static_cast<size_t>(end));
    std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
    position_ = end;
    // The resize may have moved the vector's storage, so the view is renewed even when the size
    // looks unimportant to the caller.
    Adopt();
    return count;
}

void TMemoryStream::SetSize(int64_t size) {
    // A negative size counts as 0, and a position beyond the new end is pulled back to it.
    data_.resize(static_cast<size_t>(std::max<int64_t>(size, 0)));
    position_ = std::min(position_, static_cast<int64_t>(data_.size()));
    Adopt();
}

void TMemoryStream::Clear() {
    SetSize(0);
}

std::vector<uint8_t> TMemoryStream::TakeBytes() {
    std::vector<uint8_t> bytes = std::move(data_);
    // A moved-from vector has no specified content, so it is cleared to leave the stream empty and
    // reusable.
    data_.clear();
    position_ = 0;
    Adopt();
    return bytes;
}

// Replaces the content with the whole source, whatever the source's position. The size changes
// before the read, so the old content is not kept if the read throws.
void TMemoryStream::LoadFromStream(TStream& source) {
    source.SetPosition(0);
    const int64_t size = source.Size();
    SetSize(size);
    source.ReadBuffer(data_.data(), size);
    position_ = 0;
}

void TMemoryStream::LoadFromFile(const std::string& path) {
    TFileStream file(path, FileMode::OpenRead);
    // The file is read completely before data_ is touched, so a failed open or read leaves this
    // stream as it was.
    const FileContents contents = file.ReadToEnd();
    data_.assign(contents.View().begin(), contents.View().end());
    position_ = 0;
    Adopt();
}

// Writes all bytes regardless of the current position; an existing file is truncated first.
void TMemoryStream::SaveToFile(const std::string& path) {
    TFileStream file(path, FileMode::Create);
    file.WriteBuffer(data_.data(), static_cast<int64_t>(data_.size()));
}

TResourceStream::TResourceStream(const ResourceDirectory& directory, const std::string& name,
                                 int type) {
    const ResourceEntry* entry = directory.Find(name, type);
    if (entry == nullptr) throw EResNotFound(FormatMessage("Resource %s not found", {name}));
    SetBytes(entry->bytes);
}

int64_t TResourceStream::Write(const void*, int64_t) {
    throw EStreamError("Cannot write to a read-only resource stream");
}

TFileStream::TFileStream(const std::string& path, FileMode mode) : path_(path) {
    // O_CLOEXEC keeps programs started through exec from inheriting the descriptor.
    int flags = O_CLOEXEC;
    switch (mode) {
        case FileMode::Create:
            flags |= O_RDWR | O_CREAT | O_TRUNC;
            break;
        case FileMode::OpenRead:
            flags |= O_RDONLY;
            break;
        case FileMode::OpenWrite:
            flags |= O_WRONLY;
            break;
        case FileMode::OpenReadWrite:
            flags |= O_RDWR;
            break;
    }
    // Opening a named pipe for reading would otherwise wait for a writer; this way the open
    // returns and the check for a regular file below can reject it.
    if (mode == FileMode::OpenRead) flags |= O_NONBLOCK;
    fd_ = ::open(path.c_str(), flags, 0666);
    if (fd_ < 0) {
        // errno is turned into text at once, before another call can change it.
        const std::string reason = std::strerror(errno);
        if (mode == FileMode::Create) {
            throw EFCreateError(FormatMessage("Cannot create file \"%s\". %s", {path, reason}));
        }
        throw EFOpenError(FormatMessage("Cannot open file \"%s\". %s", {path, reason}));
    }
    if (mode != FileMode::OpenRead) return;
    struct stat info {};
    // The destructor does not run for an object whose constructor throws, so the descriptor is
    // closed here.
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw EFOpenError(path + ": not a regular file");
    }
}

TFileStream::~TFileStream() {
    if (fd_ >= 0) ::close(fd_);
}

// Repeats until count bytes have arrived, since one read call may deliver fewer. A short result
// means end of file or an error, and lastError_ tells which.
int64_t TFileStream::Read(void* buffer, int64_t count) {
    int64_t done = 0;
    auto* bytes = static_cast<uint8_t*>(buffer);
    while (done < count) {
        const ssize_t n = ::read(fd_, bytes + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) lastError_ = errno;
        if (n <= 0) break;
        done += n;
    }
    return done;
}

FileContents TFileStream::ReadToEnd() {
    struct stat info {};
    // The stated size is just a first estimate; the loop below copes with a file that grows or
    // shrinks meanwhile.
    const int64_t stated = ::fstat(fd_, &info) == 0 ? static_cast<int64_t>(info.st_size) : 0;
    const int64_t position = std::max<int64_t>(Position(), 0);
    // One byte more than expected, so that a file of the stated size ends in the first pass.
    size_t capacity = static_cast<size_t>(std::max<int64_t>(stated - position, 0) + 1);
    FileContents contents{std::make_unique_for_overwrite<uint8_t[]>(capacity), 0};
    for (;;) {
        // A full buffer doubles: with a stated size of 100 the capacity goes 101, 202, 404 while
        // data keeps coming.
        if (contents.size == capacity) {
            auto larger = std::make_unique_for_overwrite<uint8_t[]>(capacity * 2);
            std::memcpy(larger.get(), contents.bytes.get(), contents.size);
            contents.bytes = std::move(larger);
            capacity *= 2;
        }
        const int64_t n = Read(contents.bytes.get() + contents.size,
                               static_cast<int64_t>(capacity - contents.size));
        contents.size += static_cast<size_t>(n);
        // Read stops short just at the end of the file or on an error, so free room left over ends
        // the loop.
        if (contents.size < capacity) break;
    }
    if (lastError_ != 0) throw EReadError("Stream read error: " + TransferFailure());
    return contents;
}

std::string TFileStream::TransferFailure() const {
    // Without a recorded error, a short transfer is reported as the file ending early.
    const char* reason = lastError_ != 0 ? std::strerror(lastError_) : "The file ends early";
    return FormatMessage("\"%s\". %s", {path_, reason});
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
    int64_t done = 0;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    while (done < count) {
        const ssize_t n = ::write(fd_, bytes + done, static_cast<size_t>(count - done));
        // A call interrupted by a signal before writing anything is repeated, not treated as a
        // failure.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) lastError_ = errno;
        if (n <= 0) break;
        done += n;
    }
    return done;
}

int64_t TFileStream::Seek(int64_t offset, SeekOrigin origin) {
    const int whence = origin == SeekOrigin::Beginning ? SEEK_SET
                       : origin == SeekOrigin::Current ? SEEK_CUR
                                                       : SEEK_END;
    // Failure is reported as -1, not thrown, and leaves the file position unchanged.
    const off_t position = ::lseek(fd_, static_cast<off_t>(offset), whence);
    return position < 0 ? -1 : static_cast<int64_t>(position);
}

void TFileStream::SetSize(int64_t size) {
    // ftruncate fills an extension with zeros and does not move the file position, whereas
    // TMemoryStream pulls its position back when shrinking.
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
        throw EStreamError(
            FormatMessage("Cannot change the size of \"%s\". %s", {path_, std::strerror(errno)}));
    }
}

}  // namespace kord
