/*
 * Splits delimited text into fields in one forward scan and passes each to a callback with its
 * record, column and starting line. Values are views: most point into the input, but one with
 * doubled quotes points into a buffer that the next such field overwrites, so a handler that keeps
 * a value has to copy it. Fields before a malformed quote have already been reported when the
 * error is returned.
 */
#include "tools/csv2xls/csv_reader.h"

namespace kord {
namespace {

bool EndsField(char c, char delimiter) {
    return c == delimiter || c == '\n' || c == '\r';
}

// Line ends inside a quoted value: LF, CRLF and a CR alone each count once.
int64_t LineEndsIn(std::string_view value) {
    int64_t lines = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        // The CR of a CRLF is passed over and its LF counted, so "a\r\nb\rc" holds 2 line ends.
        if (value[i] == '\n' ||
            (value[i] == '\r' && (i + 1 == value.size() || value[i + 1] != '\n')))
            ++lines;
    }
    return lines;
}

}  // namespace

std::optional<CsvError> ReadCsv(std::string_view text, const CsvFieldHandler& field) {
    return ReadDelimited(text, ',', field);
}

std::optional<CsvError> ReadDelimited(std::string_view text, char delimiter,
                                      const CsvFieldHandler& field) {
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
                    // The error names the line of the opening quote, as the scan has run to the
                    // end of the input.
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
            line += LineEndsIn(value);
            if (doubledQuotes) {
                quoted.clear();
                for (size_t i = 0; i < value.size(); ++i) {
                    quoted += value[i];
                    if (value[i] == '"') ++i;  // the second quote of a pair
                }
                value = quoted;
            }
            // `line` already includes the breaks inside the value, so this error names the line of
            // the closing quote.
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
        field({record, column, startLine, value});
        if (at >= text.size()) break;
        if (text[at] == delimiter) {
            ++at;
            ++column;
            // The loop would end without this field: "a," has two fields, the second empty.
            if (at == text.size()) field({record, column, line, {}});  // a trailing comma
            continue;
        }
        // A CRLF is stepped over as one line end. After a final line end the loop stops, so "a\n"
        // is one record, while an empty line in the middle is a record with one empty field.
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
        ++at;
        ++record;
        column = 0;
        ++line;
    }
    return std::nullopt;
}

}  // namespace kord
