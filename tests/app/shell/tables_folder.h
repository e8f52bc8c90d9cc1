// A folder of tables as kord-import leaves one, made from the program's own tables for the tests
// of the window that opens such folders: the 24 table files and a description of results of a
// year, in a temporary folder removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/tables_description.h"
#include "platform/core/resources.h"

namespace kord::testing {

class TablesFolder {
public:
    explicit TablesFolder(const TTablesDescription& description = {
                              "kord-import", TTablesKind::Results, 2019, "OpenData2019.csv"}) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kord-tables-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        for (const ResourceEntry& entry : ProgramResources().Entries()) {
            if (entry.name == kTablesDescriptionName) continue;
            Write(
                std::string(entry.name),
                std::string(reinterpret_cast<const char*>(entry.bytes.data()), entry.bytes.size()));
        }
        Write(std::string(kTablesDescriptionName), FormatTablesDescription(description));
    }
    ~TablesFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TablesFolder(const TablesFolder&) = delete;
    TablesFolder& operator=(const TablesFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    void Remove(const std::string& name) const { std::filesystem::remove(path_ / name); }
    std::string Read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    std::filesystem::path path_;
};

}  // namespace kord::testing
