// A result file read record by record: its text decoded to UTF-8 (with or without a byte-order
// mark, or Windows-1251), split at the configured or detected delimiter, and the configured
// columns of each candidate's record handed on by name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/kord-import/import_config.h"

namespace kord::import {

// The configured fields of one candidate's record, trimmed, in UTF-8.
struct CandidateRecord {
    int64_t line = 0;       // 1-based line of the file where the record starts
    bool complete = false;  // the school, type, region and district columns present; scores
                            // missing at the end of a record are empty
    std::string school, type, region, district;
    std::vector<std::string> scores;  // in the order of ImportConfig::scores
};

// A file that cannot be read at all: missing, malformed quoting, or without a configured column.
class CandidateFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text as UTF-8: a byte-order mark is dropped, and text that is not valid UTF-8 is read as
// Windows-1251 when the encoding is left to detection.
std::string DecodedText(std::string bytes, TextEncoding encoding);

// The more frequent of ';' and ',' on the first line, ';' on a tie.
char DetectDelimiter(std::string_view text);

using CandidateHandler = std::function<void(const CandidateRecord&)>;

// Calls `record` for every record after the header line; blank lines are skipped.
void ReadCandidateFile(const std::filesystem::path& path, const ImportConfig& config,
                       const CandidateHandler& record);
// The same for the bytes of a file, which messages call `name`.
void ReadCandidateBytes(std::string bytes, const std::string& name, const ImportConfig& config,
                        const CandidateHandler& record);

}  // namespace kord::import
