// The export's output file. A regular file (new or existing) is written to a temporary file in its
// own folder and only Commit puts it in place, in one rename: an export that fails, or is dropped
// before it finishes, leaves an existing file as it was and no partial file behind. Where the file
// system offers unnamed temporary files, the temporary gets a name only once it is complete, so
// that not even a killed export leaves one behind; elsewhere it is a hidden ".NAME.kord-XXXXXX"
// beside the target, locked while its export lives. A killed export leaves at most that file,
// and the next export into the folder removes every such file that no export holds any more.
// A symbolic link has the file it points to replaced; a loop of links is refused. A device is
// written directly; a pipe or a socket is refused.
#pragma once

#include <memory>
#include <string>

#include "platform/core/streams.h"

namespace kord {

class ReplacingFileStream : public TStream {
public:
    // EFCreateError naming the path when the file (or its temporary twin) cannot be created, also
    // for an existing file that is not writable.
    explicit ReplacingFileStream(const std::string& path);
    ~ReplacingFileStream() override;  // discards unless committed
    ReplacingFileStream(const ReplacingFileStream&) = delete;
    ReplacingFileStream& operator=(const ReplacingFileStream&) = delete;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;

    // Makes the written bytes durable and puts them in place of the target; EWriteError when that
    // fails, the target then untouched.
    void Commit();
    // Whether Commit makes each file durable before it puts it in place (the default). A process
    // that writes many files under names of its own and makes them durable together, before it
    // gives them their final names, turns it off (the batch export's workers).
    static void SetSyncEachCommit(bool sync);
    // Removes the temporary file; the target stays as it was. Later writes fail.
    void Discard();

    // Whether the bytes go to a temporary file that Commit puts in place (not for a device).
    bool Replacing() const { return replacing_; }
    // A name by which another writer (a library that opens files by name) writes the temporary
    // file, from its start; only while Replacing().
    std::string TemporaryFileName() const;

protected:
    // Failures name the target, never the temporary file that the user does not know of.
    std::string TransferFailure() const override;

private:
    std::string targetPath_;  // the file finally written, symbolic links followed
    // The temporary file's name; empty while an unnamed temporary file is written, and when the
    // target is written directly.
    std::string temporaryPath_;
    bool replacing_ = false;  // written to a temporary file that Commit puts in place
    std::unique_ptr<TFileStream> file_;
};

}  // namespace kord
