/*
 * Wraps a resource directory together with the parsed description of its tables. The constructor
 * takes a ready directory; FromFolder starts from an empty one, reads each expected file whole,
 * adds it as an entry and then parses the description. Entries only view their names and bytes,
 * which the source itself keeps in names_ and files_.
 */
#include "data/table_source.h"

#include <string_view>
#include <system_error>

#include "data/subjects.h"
#include "platform/core/exceptions.h"

namespace kord {
namespace {

namespace fs = std::filesystem;

// No table of the program comes near this; a bigger file is not one of them.
constexpr size_t kLargestTable = size_t{512} << 20;

// The resources a folder of tables may hold, the description first.
std::vector<std::string> FolderResources() {
    // With eleven subjects this gives 3 + 2 × 11 = 25 names; other files in the folder are
    // ignored.
    std::vector<std::string> names = {std::string(kTablesDescriptionName), "MDREGIONS", "MDSCTYPE"};
    for (const TSubject& subject : kSubjects) {
        names.push_back(ResourceName(subject.perSchoolTable));
        names.push_back(ResourceName(subject.perDistrictTable));
    }
    return names;
}

[[noreturn]] void NotATablesFolder(const fs::path& folder, const std::string& why) {
    throw ETableFolderError("«" + folder.string() + "» не є текою таблиць: " + why);
}

}  // namespace

TTableSource::TTableSource(ResourceDirectory resources) : resources_(std::move(resources)) {
    ReadDescription();
}

void TTableSource::ReadDescription() {
    const ResourceEntry* entry = resources_.Find(kTablesDescriptionName, RT_RCDATA);
    // Without a description the member stays empty, which the constructor accepts and FromFolder
    // refuses.
    if (entry == nullptr) return;
    description_ = ParseTablesDescription(
        std::string_view(reinterpret_cast<const char*>(entry->bytes.data()), entry->bytes.size()));
}

std::shared_ptr<const TTableSource> TTableSource::FromFolder(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) NotATablesFolder(folder, "це не тека");
    // The empty directory is passed explicitly, as the default argument would bring in the
    // program's own tables.
    auto source = std::make_shared<TTableSource>(ResourceDirectory());
    source->folder_ = folder;
    for (const std::string& name : FolderResources()) {
        const fs::path path = folder / name;
        // The link itself is examined, so a dangling link fails at opening instead of passing for
        // a missing table.
        if (!fs::exists(fs::symlink_status(path, error))) continue;
        FileContents contents;
        try {
            TFileStream file(path.string(), FileMode::OpenRead);
            if (file.Size() > static_cast<int64_t>(kLargestTable))
                throw ETableFolderError("файл " + path.string() + " завеликий для таблиці");
            contents = file.ReadToEnd();
        } catch (const Exception&) {
            // The size error above is no Exception, so it leaves the try block with its own
            // message.
            throw ETableFolderError("не вдалося прочитати " + path.string() +
                                    " (це не звичайний файл, або читати його не дозволено)");
        }
        source->names_.push_back(name);
        // The name is viewed in the deque, whose elements stay in place as it grows. The bytes are
        // viewed before the move below, so moving a FileContents must keep their address.
        source->resources_.Add({source->names_.back(), RT_RCDATA, 1058, contents.View()});
        source->files_.push_back(std::move(contents));
    }
    // The constructor saw an empty directory, so the description is read only now.
    source->ReadDescription();
    if (!source->description_)
        NotATablesFolder(folder, "немає опису таблиць " + std::string(kTablesDescriptionName) +
                                     ", який пише kord-import");
    for (const char* table : {"MDREGIONS", "MDSCTYPE"}) {
        if (source->resources_.Find(table, RT_RCDATA) == nullptr)
            NotATablesFolder(folder, std::string("немає таблиці ") + table);
    }
    return source;
}

std::string TTableSource::Location(const std::string& resource) const {
    if (folder_.empty()) return resource;
    return resource + " (" + (folder_ / resource).string() + ")";
}

}  // namespace kord
