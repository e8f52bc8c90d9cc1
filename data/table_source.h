// Where the viewer's tables come from: the tables the program carries (the default), or a folder
// of table files that kord-import (or kord-gen) wrote, read when the program runs. Both are seen
// through the same resource directory, which the loader searches by name, and both say what they
// hold through the description beside the tables (data/tables_description.h).
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/tables_description.h"
#include "platform/core/resources.h"
#include "platform/core/streams.h"

namespace kord {

// A folder that is not one of tables, or whose tables cannot be read; the message (UTF-8) names
// it and says why.
class ETableFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TTableSource {
public:
    // The tables of `resources` (the program's by default) and their description, if they carry
    // one. The directory's bytes must outlive the source.
    explicit TTableSource(ResourceDirectory resources = ProgramResources());

    // The tables of a folder, each file read whole: ETableFolderError when the folder is not a
    // folder of tables (no description file, or no territory or school-type table) or a table
    // file cannot be read. A result table missing from the folder is a missing table.
    static std::shared_ptr<const TTableSource> FromFolder(const std::filesystem::path& folder);

    const ResourceDirectory& Resources() const { return resources_; }
    // The folder the tables were read from; empty for the program's own.
    const std::filesystem::path& Folder() const { return folder_; }
    const std::optional<TTablesDescription>& Description() const { return description_; }
    // How a message names a table: its resource, and its file when read from a folder.
    std::string Location(const std::string& resource) const;

private:
    void ReadDescription();

    std::deque<std::string> names_;    // the names the folder's entries view
    std::vector<FileContents> files_;  // the bytes they view
    ResourceDirectory resources_;
    std::filesystem::path folder_;
    std::optional<TTablesDescription> description_;
};

}  // namespace kord
