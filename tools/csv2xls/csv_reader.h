// A reader of comma-separated values as RFC 4180 writes them: fields separated by commas (or
// another delimiter), records
// by CRLF, LF or a CR alone (as older spreadsheet programs end lines), fields in double quotes may
// hold commas, line breaks and doubled quotes. A UTF-8 byte-order mark at the start is skipped; a
// final line break ends the last record.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kord {

enum class CsvFault { UnclosedQuote, TextAfterQuote };

struct CsvError {
    int64_t line;  // 1-based line of the input where reading stopped
    std::string message;
    CsvFault fault;
};

// Counts are 64-bit: a line of billions of commas is a valid, if wide, record.
struct CsvField {
    int64_t record;  // 0-based
    int64_t column;  // 0-based within the record
    int64_t line;    // 1-based line of the input where the field starts
    std::string_view value;
};

// Calls `field` for every field in order; an empty input has no records. Returns the first
// malformation, after which no more fields are reported.
using CsvFieldHandler = std::function<void(const CsvField& field)>;
std::optional<CsvError> ReadCsv(std::string_view text, const CsvFieldHandler& field);
// The same with another character than the comma between fields (';' or a tab).
std::optional<CsvError> ReadDelimited(std::string_view text, char delimiter,
                                      const CsvFieldHandler& field);

}  // namespace kord
