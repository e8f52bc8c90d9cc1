// The configuration of kord-import: which result files to read, how their text is written, which
// of their columns hold the school, its type, region and district and each subject's score, how
// the files' school types map to the type table, and the territory codes. The format is described
// in tools/kord-import/README.md.
#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/tables/table_streams.h"

namespace kord::import {

// A column named by its header text, or by its 1-based number written "#3".
struct ColumnRef {
    std::string header;
    int number = 0;  // 1-based; 0 when named by header
    std::string Describe() const;
};

enum class TextEncoding { Detect, Utf8, Windows1251 };

struct SubjectColumn {
    size_t subject;  // index in kSubjects
    ColumnRef column;
};

struct ImportConfig {
    std::vector<std::filesystem::path> files;  // relative paths resolved from the config's folder
    char delimiter = 0;                        // 0: detected from each file's first line
    TextEncoding encoding = TextEncoding::Detect;
    ColumnRef school, type, region, district;
    std::vector<SubjectColumn> scores;
    std::map<std::string, int> typeIds;  // a file's type text (UTF-8) → TypeID
    bool assignCodes = false;
    std::map<std::string, std::string> regionCodes;  // region name → code
    std::map<std::pair<std::string, std::string>, std::string> districtCodes;
};

// A fault of the configuration, its message in Ukrainian naming the line.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `folder` resolves relative file names. Throws ConfigError.
ImportConfig ParseImportConfig(std::string_view text, const std::filesystem::path& folder);

// The 14 TypeIDs of the school-type table.
bool IsSchoolTypeId(int id);

// The longest names the tables' text fields hold, in Windows-1251 characters: one fewer than
// each field's declared size.
inline constexpr size_t kLongestRegionName = tables::kTerritoryNameSize - 1;
inline constexpr size_t kLongestDistrictName = tables::kDistrictNameSize - 1;
inline constexpr size_t kLongestSchoolName = tables::kSchoolNameSize - 1;

// Why a UTF-8 name cannot be stored in a text field of `longest` characters (it has characters
// outside Windows-1251, or too many), or empty when it can; `what` names it ("району").
std::string NameFault(const std::string& name, size_t longest, const char* what);

}  // namespace kord::import
