// The folder kord-import writes its tables into, replaced whole or not at all. It may be new, an
// empty folder, or one kord-import wrote before (its description file says so, and it holds
// nothing but kord-import's files); any other folder is refused, so that no file of the user's
// is ever removed. The tables are written into a sibling folder named after the target
// ("TABLES.kord-import-unfinished"), which then changes places with the target in one step; the
// old tables go with the sibling. A run killed in between leaves that sibling, which the next run
// removes.
#pragma once

#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>

#include "data/tables_description.h"
#include "toolkit/tables/table_files.h"

namespace kord::import {

inline constexpr const char* kReportName = "kord-import-report.txt";

// A folder that may not be written (a fault of the arguments); the message names it.
class OutputFolderRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writing failed; the message names the file and the cause. The target is as it was.
class OutputFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class OutputFolder {
public:
    // Checks the target and removes a sibling an earlier run left; OutputFolderRefused when the
    // target, or a sibling of that name, is not kord-import's to replace.
    explicit OutputFolder(std::filesystem::path target);

    // Writes the description, the tables and the report into the sibling and puts it in the
    // target's place. OutputFolderError, with the sibling removed, on any failure.
    void Replace(const TTablesDescription& description, std::span<const tables::TableFile> files,
                 const std::string& report) const;

    const std::filesystem::path& Target() const { return target_; }
    // The sibling the tables are written into before they take the target's place.
    std::filesystem::path Sibling() const;

private:
    std::filesystem::path target_;
};

}  // namespace kord::import
