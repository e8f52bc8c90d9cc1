#include "tools/csv2xls/csv_reader.h"

#include <algorithm>

namespace kord {

std::optional<CsvError> ReadCsv(std::string_view text, const CsvFieldHandler& field) {
    return ReadDelimited(text, ',', [&field](int record, int column, int, std::string_view value) {
        field(record, column, value);
    });
}

std::optional<CsvError> ReadDelimited(std::string_view text, char delimiter,
                                      const CsvLineFieldHandler& field) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int record = 0;
    int column = 0;
    int line = 1;
    int recordLine = 1;
    std::string quoted;
    size_t at = 0;
    while (at < text.size()) {
        std::string_view value;
        if (text[at] == '"') {
            const int openedOn = line;
            const size_t start = ++at;
            bool doubledQuotes = false;
            for (;;) {
                const size_t close = text.find('"', at);
                if (close == std::string_view::npos) {
                    return CsvError{openedOn, "a quoted field is not closed",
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
            line += static_cast<int>(std::count(value.begin(), value.end(), '\n'));
            if (doubledQuotes) {
                quoted.clear();
                for (size_t i = 0; i < value.size(); ++i) {
                    quoted += value[i];
                    if (value[i] == '"') ++i;  // the second quote of a pair
                }
                value = quoted;
            }
            if (at < text.size() && text[at] != delimiter && text[at] != '\n' &&
                !(text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')) {
                return CsvError{line, "a quoted field goes on after its closing quote",
                                CsvFault::TextAfterQuote};
            }
        } else {
            size_t end = at;
            while (end < text.size() && text[end] != delimiter && text[end] != '\n') ++end;
            value = text.substr(at, end - at);
            at = end;
            const bool endsLine = at >= text.size() || text[at] == '\n';
            if (endsLine && !value.empty() && value.back() == '\r') {
                value.remove_suffix(1);
            }
        }
        field(record, column, recordLine, value);
        if (at < text.size() && text[at] == '\r') ++at;  // the CR of a CRLF after a quoted field
        if (at >= text.size()) break;
        if (text[at++] == delimiter) {
            ++column;
            if (at == text.size())
                field(record, column, recordLine, {});  // a trailing comma: one empty field
        } else {
            ++record;
            column = 0;
            recordLine = ++line;
        }
    }
    return std::nullopt;
}

}  // namespace kord
