#include "toolkit/csv/csv_reader.h"

namespace kord::csv_detail {

int64_t LineEndsIn(std::string_view value) {
    // Two searches that skip the (usual) stretches without either character at memchr's speed:
    // every LF, then every CR that no LF follows.
    int64_t lines = 0;
    for (size_t at = value.find('\n'); at != std::string_view::npos; at = value.find('\n', at + 1))
        ++lines;
    for (size_t at = value.find('\r'); at != std::string_view::npos;
         at = value.find('\r', at + 1)) {
        if (at + 1 == value.size() || value[at + 1] != '\n') ++lines;
    }
    return lines;
}

std::string_view Unquote(std::string_view value, std::string& scratch) {
    scratch.clear();
    scratch.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        scratch += value[i];
        if (value[i] == '"') ++i;  // the second quote of a pair
    }
    return scratch;
}

QuotedField ScanQuoted(std::string_view text, size_t at, char delimiter, bool final,
                       std::string& scratch) {
    const size_t start = ++at;
    bool doubledQuotes = false;
    for (;;) {
        const size_t close = text.find('"', at);
        if (close == std::string_view::npos)
            return {final ? ScanStatus::UnclosedQuote : ScanStatus::NeedMore, {}, 0, at};
        at = close + 1;
        // A quote at the end of the text may be the first of a pair.
        if (at == text.size() && !final) return {ScanStatus::NeedMore, {}, 0, at};
        if (at < text.size() && text[at] == '"') {
            doubledQuotes = true;
            ++at;
            continue;
        }
        break;
    }
    std::string_view value = text.substr(start, at - 1 - start);
    const int64_t lineBreaks = LineEndsIn(value);
    if (doubledQuotes) value = Unquote(value, scratch);
    const bool textAfter = at < text.size() && !EndsField(text[at], delimiter);
    return {textAfter ? ScanStatus::TextAfterQuote : ScanStatus::Complete, value, lineBreaks, at};
}

CsvError ErrorOf(ScanStatus status, int64_t line) {
    if (status == ScanStatus::UnclosedQuote)
        return {line, "a quoted field is not closed", CsvFault::UnclosedQuote};
    return {line, "a quoted field goes on after its closing quote", CsvFault::TextAfterQuote};
}

}  // namespace kord::csv_detail
