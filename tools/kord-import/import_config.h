// The configuration of kord-import: which result files to read, how their text is written, which
// of their columns hold the school, its type, region and district and each subject's score and
// status, which statuses count, how the files' school types map to the type table, where the
// territory codes come from and which names the files write differently from the tables. The
// format is described in tools/kord-import/README.md; the layout of the public per-candidate
// files is built in (open_data_layout.h).
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/tables/table_streams.h"

namespace kord::import {

// A column named by its header text (letter case ignored), or by its 1-based number written "#3".
// A built-in layout may name a column by several headers, the first a file has being taken, and
// may let a file lack it.
struct ColumnRef {
    std::vector<std::string> headers;
    int number = 0;         // 1-based; 0 when named by header
    bool optional = false;  // a file without the column has no values for it
    bool Given() const { return number != 0 || !headers.empty(); }
    std::string Describe() const;
};

enum class TextEncoding { Detect, Utf8, Windows1251 };

// Where territory codes come from: listed in the configuration; assigned in the order of the
// names' code points, or in Ukrainian alphabetical order; taken from the program's own
// territory table by region and district name.
enum class CodeSource { Given, Assign, AssignAlphabetical, Table };

// The type of a file's type text that is left out (its candidates counted in the summary).
inline constexpr int kSkippedType = -1;

struct SubjectColumns {
    size_t subject;  // index in kSubjects
    ColumnRef score;
    ColumnRef status;  // not given: every score counts
};

struct ImportConfig {
    std::vector<std::filesystem::path> files;  // relative paths resolved from the config's folder
    char delimiter = 0;                        // 0: detected from each file's first line
    TextEncoding encoding = TextEncoding::Detect;
    std::string emptyText;  // a cell of exactly this text is empty ("null"); none when empty
    ColumnRef school, type, region, district;
    ColumnRef candidateType;  // where the year of the results may be read; optional
    std::vector<SubjectColumns> subjects;
    std::set<std::string> countingStatuses;  // the statuses with which a score counts
    std::map<std::string, int> typeIds;  // a file's type text (UTF-8) → TypeID or kSkippedType
    bool skipUnknownTypes = false;       // other types are left out, not reported
    CodeSource codes = CodeSource::Given;
    std::map<std::string, std::string> regionCodes;  // region name → code
    std::map<std::pair<std::string, std::string>, std::string> districtCodes;
    // Names as the files write them → as the territory table writes them.
    std::map<std::string, std::string> regionRenames;
    std::map<std::pair<std::string, std::string>, std::string> districtRenames;
    int year = 0;  // of the results, for the tables' description; 0: learnt from the files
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

// The name with each of the apostrophes that Ukrainian texts are written with (U+2019, U+02BC)
// made the one the tables use ('), and the spaces at its ends removed.
std::string NormalizedName(std::string_view utf8);

}  // namespace kord::import
