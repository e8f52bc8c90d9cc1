// A reader of comma-separated values as RFC 4180 writes them: fields separated by commas, records
// by CRLF or LF, fields in double quotes may hold commas, line breaks and doubled quotes. A UTF-8
// byte-order mark at the start is skipped; a final line break ends the last record.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kord {

struct CsvError {
    int line;  // 1-based line of the input where reading stopped
    std::string message;
};

// Calls `field` for every field in order with its 0-based record and field number; an empty input
// has no records. Returns the first malformation, after which no more fields are reported.
using CsvFieldHandler = std::function<void(int record, int column, std::string_view value)>;
std::optional<CsvError> ReadCsv(std::string_view text, const CsvFieldHandler& field);

}  // namespace kord
