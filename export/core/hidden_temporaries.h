// The hidden files and folders an export makes beside its target while it writes: named
// ".NAME.kord-XXXXXX" after the target, each locked for as long as its export lives. The lock
// goes with the process, so one that can be locked was left by an export that was killed, and
// the next export into the folder removes it. Nothing else in the folder is ever touched.
#pragma once

#include <string>

namespace kord {

// The folder of a path: "." for a bare name, "/" for one at the root.
std::string FolderOfPath(const std::string& path);

// The name of a hidden temporary beside the target, without the six characters that make it
// unique: "FOLDER/.NAME.kord-".
std::string HiddenTemporaryStem(const std::string& targetPath);

// Takes the lock that marks a temporary (a file or a folder open at `fd`) as in use; false when
// another export holds it.
bool LockTemporary(int fd);

// Removes the hidden temporaries of the folder, files and folders with all they hold, that no
// live export holds.
void RemoveAbandonedTemporaries(const std::string& folder);

// A new hidden temporary file beside the target, open at `fd` and locked, its name in `path`;
// the system's error, or 0.
int CreateHiddenTemporaryFile(const std::string& targetPath, int& fd, std::string& path);

// A hidden folder beside a target for a library's scratch files, locked while it lives and
// removed with everything in it.
class HiddenScratchFolder {
public:
    // EFCreateError naming the target when the folder cannot be made.
    explicit HiddenScratchFolder(const std::string& targetPath);
    ~HiddenScratchFolder();
    HiddenScratchFolder(const HiddenScratchFolder&) = delete;
    HiddenScratchFolder& operator=(const HiddenScratchFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace kord
