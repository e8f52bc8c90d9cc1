#include "tools/csv2xls/csv_reader.h"

namespace kord {

std::optional<CsvError> ReadCsv(std::string_view text, const CsvFieldHandler& field) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    int record = 0;
    int column = 0;
    int line = 1;
    std::string quoted;
    size_t at = 0;
    while (at < text.size()) {
        std::string_view value;
        if (text[at] == '"') {
            const int openedOn = line;
            quoted.clear();
            ++at;
            for (;;) {
                if (at >= text.size())
                    return CsvError{openedOn, "a quoted field is not closed"};
                const char c = text[at++];
                if (c == '"') {
                    if (at < text.size() && text[at] == '"') {
                        quoted += '"';
                        ++at;
                        continue;
                    }
                    break;
                }
                if (c == '\n')
                    ++line;
                quoted += c;
            }
            value = quoted;
            if (at < text.size() && text[at] != ',' && text[at] != '\n' &&
                !(text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')) {
                return CsvError{line, "a quoted field goes on after its closing quote"};
            }
        } else {
            const size_t end = text.find_first_of(",\n", at);
            value = text.substr(at, (end == std::string_view::npos ? text.size() : end) - at);
            at += value.size();
            const bool endsLine = at >= text.size() || text[at] == '\n';
            if (endsLine && !value.empty() && value.back() == '\r') {
                value.remove_suffix(1);
            }
        }
        field(record, column, value);
        if (at < text.size() && text[at] == '\r')
            ++at;  // the CR of a CRLF after a quoted field
        if (at >= text.size())
            break;
        if (text[at++] == ',') {
            ++column;
            if (at == text.size())
                field(record, column, {});  // a trailing comma: one empty field
        } else {
            ++record;
            column = 0;
            ++line;
        }
    }
    return std::nullopt;
}

}  // namespace kord
