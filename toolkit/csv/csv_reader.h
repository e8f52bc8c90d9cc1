// A reader of comma-separated values as RFC 4180 writes them: fields separated by commas (or
// another delimiter), records by CRLF, LF or a CR alone (as older spreadsheet programs end lines),
// fields in double quotes may hold commas, line breaks and doubled quotes. A UTF-8 byte-order mark
// at the start is skipped; a final line break ends the last record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

namespace csv_detail {

inline bool EndsField(char c, char delimiter) {
    return c == delimiter || c == '\n' || c == '\r';
}
// Line ends inside a quoted value: LF, CRLF and a CR alone each count once.
int64_t LineEndsIn(std::string_view value);
// A quoted value with each pair of double quotes made one, held in `scratch`.
std::string_view Unquote(std::string_view value, std::string& scratch);

}  // namespace csv_detail

// Calls `field(const CsvField&)` for every field in order, with `delimiter` (',' or ';' or a tab)
// between fields; an empty input has no records. Returns the first malformation, after which no
// more fields are reported. The handler is a template parameter so that the reader's loop calls
// it directly.
template <typename FieldHandler>
std::optional<CsvError> ReadDelimited(std::string_view text, char delimiter, FieldHandler&& field) {
    using csv_detail::EndsField;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int64_t record = 0;
    int64_t column = 0;
    int64_t line = 1;
    std::string quoted;
    size_t at = 0;
    while (at < text.size()) {
        const int64_t startLine = line;
        std::string_view value;
        if (text[at] == '"') {
            const size_t start = ++at;
            bool doubledQuotes = false;
            for (;;) {
                const size_t close = text.find('"', at);
                if (close == std::string_view::npos) {
                    return CsvError{startLine, "a quoted field is not closed",
                                    CsvFault::UnclosedQuote};
                }
                at = close + 1;
                if (at < text.size() && text[at] == '"') {
                    doubledQuotes = true;
                    ++at;
                    continue;
                }
                break;
            }
            value = text.substr(start, at - 1 - start);
            line += csv_detail::LineEndsIn(value);
            if (doubledQuotes) value = csv_detail::Unquote(value, quoted);
            if (at < text.size() && !EndsField(text[at], delimiter)) {
                return CsvError{line, "a quoted field goes on after its closing quote",
                                CsvFault::TextAfterQuote};
            }
        } else {
            size_t end = at;
            while (end < text.size() && !EndsField(text[end], delimiter)) ++end;
            value = text.substr(at, end - at);
            at = end;
        }
        field(CsvField{record, column, startLine, value});
        if (at >= text.size()) break;
        if (text[at] == delimiter) {
            ++at;
            ++column;
            if (at == text.size()) field(CsvField{record, column, line, {}});  // a trailing one
            continue;
        }
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
        ++at;
        ++record;
        column = 0;
        ++line;
    }
    return std::nullopt;
}

template <typename FieldHandler>
std::optional<CsvError> ReadCsv(std::string_view text, FieldHandler&& field) {
    return ReadDelimited(text, ',', std::forward<FieldHandler>(field));
}

}  // namespace kord
