#include "tools/kord-export/batch_commit.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace kord {
namespace {

namespace fs = std::filesystem;

// The hidden folder, beside the final files, that holds them while the batch runs, a folder of its
// own for each territory: every export looks through its target's folder for what killed exports
// left, and a folder of a few files is soon looked through. The files keep their names there,
// since a workbook's sheet is named after its file.
constexpr const char* kStagingFolder = ".kord-batch";

// Every file of the file system that holds `folder` durable; the system's error or 0.
int SyncFileSystemOf(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = ::syncfs(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

}  // namespace

std::string StagingPathFor(const std::string& target, size_t territory) {
    const fs::path path(target);
    return (path.parent_path() / kStagingFolder / std::to_string(territory) / path.filename())
        .string();
}

std::string StagedFileLine(const TStagedFile& file) {
    return "staged\t" + std::to_string(file.job) + "\t" + std::to_string(file.bytes) + "\t" +
           file.staging + "\t" + file.target;
}

bool ParseStagedFileLine(const std::string& line, TStagedFile& file) {
    if (!line.starts_with("staged\t")) return false;
    std::vector<size_t> tabs;
    for (size_t at = line.find('\t'); at != std::string::npos && tabs.size() < 4;
         at = line.find('\t', at + 1))
        tabs.push_back(at);
    if (tabs.size() < 4) return false;
    try {
        file.job = std::stoull(line.substr(tabs[0] + 1, tabs[1] - tabs[0] - 1));
        file.bytes = std::stoull(line.substr(tabs[1] + 1, tabs[2] - tabs[1] - 1));
    } catch (const std::exception&) {
        return false;
    }
    file.staging = line.substr(tabs[2] + 1, tabs[3] - tabs[2] - 1);
    file.target = line.substr(tabs[3] + 1);
    return true;
}

void RemoveLeftoverStagedFiles(const std::string& folder) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_directory(ignored)) fs::remove_all(it->path() / kStagingFolder, ignored);
    }
}

TCommitOutcome CommitStagedFiles(const std::string& folder, std::vector<TStagedFile> staged) {
    TCommitOutcome outcome;
    if (staged.empty()) return outcome;
    struct RemoveStagingFolders {
        const std::vector<TStagedFile>& staged;
        ~RemoveStagingFolders() {
            for (const TStagedFile& file : staged) {
                std::error_code ignored;  // a staging folder goes once it is empty
                const fs::path territory = fs::path(file.staging).parent_path();
                if (fs::remove(territory, ignored)) fs::remove(territory.parent_path(), ignored);
            }
        }
    } removeStagingFolders{staged};
    // Of two jobs that name the same file, the later one is the file's last writer.
    std::stable_sort(staged.begin(), staged.end(), [](const TStagedFile& a, const TStagedFile& b) {
        return a.target != b.target ? a.target < b.target : a.job < b.job;
    });
    if (const int error = SyncFileSystemOf(folder); error != 0) {
        // Not durable: none is named, none is left behind.
        for (const TStagedFile& file : staged) {
            ::unlink(file.staging.c_str());
            outcome.failures.push_back(file.target + ": " + std::strerror(error));
        }
        return outcome;
    }
    std::vector<const TStagedFile*> named;
    for (size_t i = 0; i < staged.size(); ++i) {
        const TStagedFile& file = staged[i];
        if (i + 1 < staged.size() && staged[i + 1].target == file.target) {
            named.push_back(&file);  // written, then written over
            continue;
        }
        if (::rename(file.staging.c_str(), file.target.c_str()) != 0) {
            outcome.failures.push_back(file.target + ": " + std::strerror(errno));
            ::unlink(file.staging.c_str());
            continue;
        }
        named.push_back(&file);
    }
    if (const int error = SyncFileSystemOf(folder); error != 0) {
        for (const TStagedFile* file : named)
            outcome.failures.push_back(file->target + ": " + std::strerror(error));
        return outcome;
    }
    for (const TStagedFile* file : named) {
        ++outcome.files;
        outcome.bytes += file->bytes;
    }
    return outcome;
}

}  // namespace kord
