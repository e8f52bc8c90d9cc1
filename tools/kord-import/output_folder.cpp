/*
 * Replaces a folder of tables as a whole: the new one is built beside the target and then takes
 * over its name. The constructor settles the target's path, refuses one whose content is not
 * kord-import's and clears leftovers, so it prepares the ground for Replace. Replace writes and
 * syncs every file in the sibling folder before the target is touched. The description file is
 * what lets a later run recognise its own folder.
 */
#include "tools/kord-import/output_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <set>
#include <system_error>

#include "data/subjects.h"
#include "tools/kord-import/input_file.h"

namespace kord::import {
namespace {

namespace fs = std::filesystem;

// Both are added to the target's name, so out gets out.kord-import-unfinished and
// out.kord-import-old beside it; a rename cannot cross file systems, which is why they are not put
// in a temporary folder elsewhere.
constexpr const char* kUnfinished = ".kord-import-unfinished";
constexpr const char* kOld = ".kord-import-old";
// 64 KiB; a longer description makes ReadAll throw, and the folder then counts as not
// kord-import's.
constexpr size_t kLongestDescription = 64 << 10;

// Every file kord-import writes into a folder.
const std::set<std::string>& OwnNames() {
    // Built once, on the first call. The set must cover each name Replace writes, or the next run
    // would take its own file for a foreign one and refuse the folder.
    static const std::set<std::string> names = [] {
        std::set<std::string> own = {"MDREGIONS", "MDSCTYPE", std::string(kTablesDescriptionName),
                                     kReportName};
        for (const TSubject& subject : kSubjects) {
            own.insert(ResourceName(subject.perSchoolTable));
            own.insert(ResourceName(subject.perDistrictTable));
        }
        return own;
    }();
    return names;
}

fs::path WithSuffix(const fs::path& folder, const char* suffix) {
    return folder.parent_path() / (folder.filename().string() + suffix);
}

// The first entry of a folder that is not one of kord-import's regular files, or empty.
std::string ForeignEntry(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The name alone is not enough: a folder or link called like a table is foreign too.
        // is_regular_file follows links, hence the separate test for them.
        if (!OwnNames().contains(name) || !entry.is_regular_file() || entry.is_symlink())
            return name;
    }
    return {};
}

// A description that is absent, too long or not a regular file makes InputFile throw, which here
// simply means no.
bool WrittenByKordImport(const fs::path& folder) {
    try {
        InputFile file(folder / kTablesDescriptionName);
        const auto description = ParseTablesDescription(file.ReadAll(kLongestDescription));
        return description && description->writer == "kord-import";
    } catch (const InputFileError&) {
        return false;
    }
}

// Removes a folder of kord-import's files; false (and nothing removed) when it holds another.
bool RemoveOwnFolder(const fs::path& folder) {
    std::error_code error;
    // remove_all takes everything, so the check has to come first. An empty folder has no foreign
    // entry and is removed as well.
    if (!ForeignEntry(folder).empty()) return false;
    fs::remove_all(folder, error);
    return !error;
}

// A leftover of an earlier run, removed; refused when a folder of that name is not one.
void RemoveLeftover(const fs::path& leftover) {
    std::error_code error;
    // symlink_status looks at the entry itself, so a link of this name is refused and not
    // followed.
    const fs::file_status status = fs::symlink_status(leftover, error);
    if (status.type() == fs::file_type::not_found) return;
    if (status.type() != fs::file_type::directory || !RemoveOwnFolder(leftover))
        throw OutputFolderRefused(leftover.string() +
                                  " вже є і не є залишком попереднього запуску kord-import; "
                                  "перенесіть її або виберіть іншу теку");
}

class WriteFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Takes the error number as an argument, so callers can save errno before a cleanup call changes
// it. Replace catches the WriteFailure and throws an OutputFolderError in its place.
[[noreturn]] void Fail(const fs::path& path, int error) {
    throw WriteFailure("не вдалося записати " + path.string() + ": " + FailureCause(error));
}

void WriteWholeFile(const fs::path& path, const void* bytes, size_t size) {
    // O_EXCL makes an existing file an error, so a resource listed twice fails instead of
    // overwriting the first.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) Fail(path, errno);
    const auto* at = static_cast<const char*>(bytes);
    size_t left = size;
    // write may take fewer bytes than offered, so the position advances by what it took; with size
    // 0 the loop is skipped and the file stays empty.
    while (left > 0) {
        const ssize_t n = ::write(fd, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A result of 0 sets no errno, so EIO stands in for it.
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            Fail(path, error);
        }
        at += n;
        left -= static_cast<size_t>(n);
    }
    // On disk before the folder takes the target's place, or the new tables could be lost.
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        Fail(path, error);
    }
    // Some file systems report a failed write only on closing.
    if (::close(fd) != 0) Fail(path, errno);
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Fail(folder, errno);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    // EINVAL means that the file system cannot sync a folder, which is tolerated.
    if (result != 0 && error != EINVAL) Fail(folder, error);
}

}  // namespace

OutputFolder::OutputFolder(fs::path target) : target_(std::move(target)) {
    target_ = target_.lexically_normal();
    // For "out/" the last component is empty, and WithSuffix would then put the siblings inside
    // the folder, as out/.kord-import-old; this step makes it "out".
    if (target_.filename().empty()) target_ = target_.parent_path();
    std::error_code error;
    const fs::file_status status = fs::symlink_status(target_, error);
    // A rename would replace the link and not the folder it points to.
    if (status.type() == fs::file_type::symlink)
        throw OutputFolderRefused(target_.string() +
                                  " — символьне посилання; вкажіть саму теку для таблиць");
    if (status.type() != fs::file_type::not_found) {
        if (status.type() != fs::file_type::directory)
            throw OutputFolderRefused(target_.string() + " вже є, і це не тека");
        if (!fs::is_empty(target_, error)) {
            if (!WrittenByKordImport(target_))
                throw OutputFolderRefused(
                    "тека " + target_.string() +
                    " вже є, і таблиць kord-import у ній немає (немає " +
                    std::string(kTablesDescriptionName) +
                    " з writer = kord-import); щоб жоден файл не загинув, виберіть нову теку");
            // The old folder is deleted after the swap, so a single foreign file is enough to
            // refuse it, even with a valid description.
            if (const std::string foreign = ForeignEntry(target_); !foreign.empty())
                throw OutputFolderRefused("у теці " + target_.string() + " є " + foreign +
                                          ", якого kord-import не писав; щоб цей файл не "
                                          "загинув, перенесіть його або виберіть нову теку");
        }
    }
    // Done last, so a refused target leaves the leftovers alone as well. mkdir in Replace needs
    // the sibling's name to be free.
    RemoveLeftover(Sibling());
    RemoveLeftover(WithSuffix(target_, kOld));
}

fs::path OutputFolder::Sibling() const {
    return WithSuffix(target_, kUnfinished);
}

void OutputFolder::Replace(const TTablesDescription& description,
                           std::span<const tables::TableFile> files,
                           const std::string& report) const {
    const fs::path sibling = Sibling();
    // Keeps the cleanup from deleting a folder this call did not make, as when mkdir fails because
    // the name is taken.
    bool created = false;
    try {
        if (!target_.parent_path().empty()) {
            std::error_code error;
            fs::create_directories(target_.parent_path(), error);
            if (error) Fail(target_.parent_path(), error.value());
        }
        if (::mkdir(sibling.c_str(), 0755) != 0) Fail(sibling, errno);
        created = true;
        // The description first: it tells the next run that the folder is kord-import's.
        const std::string text = FormatTablesDescription(description);
        WriteWholeFile(sibling / kTablesDescriptionName, text.data(), text.size());
        for (const tables::TableFile& file : files)
            WriteWholeFile(sibling / file.resource, file.bytes.data(), file.bytes.size());
        WriteWholeFile(sibling / kReportName, report.data(), report.size());
        // The files are synced one by one above; this does the same for the folder's list of
        // names.
        SyncFolder(sibling);

        std::error_code error;
        if (!fs::exists(target_, error)) {
            if (::rename(sibling.c_str(), target_.c_str()) != 0) Fail(target_, errno);
            return;
        }
        // Swaps the two names in one step, so the target's name is never vacant; afterwards the
        // sibling's name holds the old tables.
        if (::renameat2(AT_FDCWD, sibling.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) ==
            0) {
            RemoveOwnFolder(sibling);  // the old tables
            return;
        }
        // These two say that the exchange is not supported; any other error is a real failure.
        if (errno != EINVAL && errno != ENOSYS) Fail(target_, errno);
        // A file system that cannot exchange two folders: the old one steps aside first.
        const fs::path old = WithSuffix(target_, kOld);
        if (::rename(target_.c_str(), old.c_str()) != 0) Fail(target_, errno);
        if (::rename(sibling.c_str(), target_.c_str()) != 0) {
            // Saved first, because the rename back may overwrite errno.
            const int failure = errno;
            ::rename(old.c_str(), target_.c_str());
            Fail(target_, failure);
        }
        // The result is ignored because the new tables are already in place; a folder left here
        // meets RemoveLeftover on the next run.
        RemoveOwnFolder(old);
    } catch (const WriteFailure& failure) {
        std::error_code ignored;
        if (created) fs::remove_all(sibling, ignored);
        throw OutputFolderError(std::string(failure.what()) + "; таблиці в " + target_.string() +
                                " лишилися як були");
    }
}

}  // namespace kord::import
