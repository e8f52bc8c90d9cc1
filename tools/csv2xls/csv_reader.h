// A reader of comma-separated values as RFC 4180 writes them: fields separated by commas (or
// another delimiter), records by CRLF or LF, fields in double quotes may hold delimiters, line
// breaks and doubled quotes. A UTF-8 byte-order mark at the start is skipped; a final line break
// ends the last record.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kord {

enum class CsvFault { UnclosedQuote, TextAfterQuote };

struct CsvError {
    int line;  // 1-based line of the input where reading stopped
    std::string message;
    CsvFault fault;
};

// Calls `field` for every field in order with its 0-based record and field number; an empty input
// has no records. Returns the first malformation, after which no more fields are reported.
using CsvFieldHandler = std::function<void(int record, int column, std::string_view value)>;
std::optional<CsvError> ReadCsv(std::string_view text, const CsvFieldHandler& field);

// The same with `delimiter` between fields, telling each field the 1-based line its record starts
// on (a quoted line break makes a record span lines).
using CsvLineFieldHandler =
    std::function<void(int record, int column, int line, std::string_view value)>;
std::optional<CsvError> ReadDelimited(std::string_view text, char delimiter,
                                      const CsvLineFieldHandler& field);

}  // namespace kord
