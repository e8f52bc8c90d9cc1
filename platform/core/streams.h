// Byte streams: the abstract TStream, memory streams (owned and borrowed bytes), the read-only
// resource stream over an embedded table, and file streams. Read returns fewer bytes than asked
// at the end of the data and never throws; ReadBuffer and WriteBuffer throw on a short transfer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kord {

class ResourceDirectory;

enum class SeekOrigin { Beginning, Current, End };

class TStream {
public:
    virtual ~TStream() = default;

    virtual int64_t Read(void* buffer, int64_t count) = 0;
    virtual int64_t Write(const void* buffer, int64_t count) = 0;
    virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;
    virtual int64_t Size();
    virtual void SetSize(int64_t size);

    int64_t Position() { return Seek(0, SeekOrigin::Current); }
    void SetPosition(int64_t position) { Seek(position, SeekOrigin::Beginning); }

    void ReadBuffer(void* buffer, int64_t count);         // EReadError "Stream read error"
    void WriteBuffer(const void* buffer, int64_t count);  // EWriteError "Stream write error"
    // Copies `count` bytes from the source's position, or the whole source when count is 0.
    int64_t CopyFrom(TStream& source, int64_t count);

    // The stream's bytes when they lie contiguously in memory, for readers that parse in place;
    // empty for streams that are not memory-backed.
    virtual std::span<const uint8_t> ContiguousBytes() const { return {}; }

protected:
    // What ReadBuffer and WriteBuffer add to their message after a short transfer: the file and
    // the system's reason; nothing for streams in memory.
    virtual std::string TransferFailure() const { return {}; }
};

// A stream over bytes in memory that it does not own, readable and seekable; writing fails.
class TCustomMemoryStream : public TStream {
public:
    TCustomMemoryStream() = default;
    explicit TCustomMemoryStream(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Size() override { return static_cast<int64_t>(bytes_.size()); }
    std::span<const uint8_t> ContiguousBytes() const override { return bytes_; }
    const uint8_t* Memory() const { return bytes_.data(); }

protected:
    void SetBytes(std::span<const uint8_t> bytes) { bytes_ = bytes; }
    int64_t position_ = 0;

private:
    std::span<const uint8_t> bytes_;
};

// A growable stream that owns its bytes.
class TMemoryStream : public TCustomMemoryStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<uint8_t> bytes);
    // The base class views the owned bytes, so copies are refused and moves re-point the view.
    TMemoryStream(const TMemoryStream&) = delete;
    TMemoryStream& operator=(const TMemoryStream&) = delete;
    TMemoryStream(TMemoryStream&& other) noexcept;
    TMemoryStream& operator=(TMemoryStream&& other) noexcept;

    int64_t Write(const void* buffer, int64_t count) override;
    void SetSize(int64_t size) override;
    void Clear();
    const std::vector<uint8_t>& Bytes() const { return data_; }
    std::vector<uint8_t> TakeBytes();

    void LoadFromStream(TStream& source);
    void LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path);

private:
    void Adopt() { SetBytes(data_); }
    std::vector<uint8_t> data_;
};

constexpr int RT_RCDATA = 10;

// The bytes of one embedded resource, read-only: "Resource %s not found" when the directory
// has no resource of that name and type.
class TResourceStream : public TCustomMemoryStream {
public:
    TResourceStream(const ResourceDirectory& directory, const std::string& name, int type);
    int64_t Write(const void* buffer, int64_t count) override;
};

// Bytes read from a file into memory that nobody cleared first: reading touches them once.
struct FileContents {
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
    std::span<const uint8_t> View() const { return {bytes.get(), size}; }
};

enum class FileMode { Create, OpenRead, OpenWrite, OpenReadWrite };

// A file on disk. Create makes a new file or empties an existing one (EFCreateError on failure);
// the open modes need an existing file (EFOpenError). OpenRead takes only a regular file: it opens
// without waiting (a pipe with no writer would block for ever) and refuses anything else with
// "<path>: not a regular file".
class TFileStream : public TStream {
public:
    TFileStream(const std::string& path, FileMode mode);
    // Takes over an open descriptor; `path` names the file in messages.
    TFileStream(int fd, std::string path) : path_(std::move(path)), fd_(fd) {}
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetSize(int64_t size) override;
    const std::string& FileName() const { return path_; }
    int Handle() const { return fd_; }
    // The system's error of the last transfer that failed, 0 when none did.
    int LastError() const { return lastError_; }

    // Every byte from the position to the end, however far that is: the size the file states is
    // taken only as a first guess. EReadError naming the file and the reason when reading fails.
    FileContents ReadToEnd();

protected:
    std::string TransferFailure() const override;

private:
    std::string path_;
    int fd_ = -1;
    int lastError_ = 0;
};

}  // namespace kord
