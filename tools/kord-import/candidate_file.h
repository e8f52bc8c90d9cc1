// A result file read record by record, piece by piece, so that memory does not grow with the
// file. Its encoding is decided from its start: the configuration, a byte-order mark, or else the
// first line that is not plain ASCII (well-formed UTF-8 or not); its delimiter from its first
// line. The header's names
// are matched to the configured columns ignoring letter case. Each later record is handed on
// with its configured fields decoded to UTF-8, or with the fault that keeps it out: a field count
// other than the header's, or bytes that are not text of the file's encoding.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/kord-import/import_config.h"
#include "tools/kord-import/input_file.h"

namespace kord::import {

enum class RecordFault { None, FieldCount, Encoding };

struct SubjectValues {
    std::string_view status;  // empty when the file has no status column for the subject
    std::string_view score;
};

// One candidate's record: the configured fields, trimmed, the empty text made empty, the names
// with their apostrophes normalized (NormalizedName). The views last until the next record.
struct CandidateRecord {
    int64_t line = 0;  // 1-based line of the file where the record starts
    RecordFault fault = RecordFault::None;
    std::string faultDetail;  // what the fault is, for the report
    std::string_view school, type, region, district;
    std::string_view candidateType;
    std::vector<SubjectValues> subjects;  // in the order of ImportConfig::subjects
};

// A file that cannot be read at all: malformed quoting, a record without end, or without a
// configured column. The message names the file (and the line).
class CandidateFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The more frequent of ';' and ',' on the first line, ';' on a tie.
char DetectDelimiter(std::string_view text);

using CandidateHandler = std::function<void(const CandidateRecord&)>;

// Calls `record` for every record after the header line; blank lines are skipped. Messages call
// the file `name`.
void ReadCandidateFile(InputFile& file, const std::string& name, const ImportConfig& config,
                       const CandidateHandler& record);
// The same for bytes in memory, read `piece` bytes at a time (at least 1).
void ReadCandidateBytes(std::string_view bytes, size_t piece, const std::string& name,
                        const ImportConfig& config, const CandidateHandler& record);

}  // namespace kord::import
