/*
 * Turns a description of the tables into `key = value` text, reads such text back, and words the
 * notice shown with the tables. The parser works line by line on views into the text and refuses
 * all of it at the first line it cannot accept, so a caller gets a whole description or none. It
 * takes the formatter's output and is laxer about byte order mark, spacing, line ends and key
 * order.
 */
#include "data/tables_description.h"

#include <charconv>

namespace kord {
namespace {

// The result is a view into the argument, not a copy. Cutting `\r` too lets files with CRLF line
// ends parse like those with LF.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

constexpr std::string_view kSamplesNotice = "Демонстраційні дані — не справжні результати";

}  // namespace

std::string FormatTablesDescription(const TTablesDescription& description) {
    std::string text =
        "# Таблиці переглядача КОРД 2010: kord-viewer --tables ТЕКА відкриває їх.\n"
        "# Цей файл записано разом із таблицями; не змінюйте його.\n"
        "kord-tables = 1\n";
    text += "writer = " + description.writer + "\n";
    text += std::string("kind = ") +
            (description.kind == TTablesKind::Samples ? "samples" : "results") + "\n";
    // Year 0 has to be left out: the parser refuses years below 1900, so a written 0 would make
    // the whole text unreadable.
    if (description.year != 0) text += "year = " + std::to_string(description.year) + "\n";
    if (!description.source.empty()) text += "source = " + description.source + "\n";
    return text;
}

std::optional<TTablesDescription> ParseTablesDescription(std::string_view text) {
    // With the mark left on, a first comment line would not start with `#` and would be refused
    // for having no `=`.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    TTablesDescription description;
    bool marked = false;
    while (!text.empty()) {
        // A last line without a line feed ends at the text's size. For `a=1`, end is 3, and the
        // second min clips end + 1 = 4 back to 3, leaving the text empty.
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty() || line.front() == '#') continue;
        // The first `=` divides the line, so a value may itself contain `=`.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        const std::string_view key = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        if (key == "kord-tables") {
            if (value != "1") return std::nullopt;
            marked = true;
        } else if (key == "writer") {
            description.writer = value;
        } else if (key == "kind") {
            if (value == "samples")
                description.kind = TTablesKind::Samples;
            else if (value == "results")
                description.kind = TTablesKind::Results;
            else
                return std::nullopt;
        } else if (key == "year") {
            const auto [rest, error] =
                std::from_chars(value.data(), value.data() + value.size(), description.year);
            // from_chars stops at the first character that is no digit, so `2019a` parses as 2019
            // and is refused only because rest is short of the end. An empty value reports an
            // error.
            if (error != std::errc() || rest != value.data() + value.size() ||
                description.year < 1900 || description.year > 2999)
                return std::nullopt;
        } else if (key == "source") {
            description.source = value;
        }
    }
    // The mark may stand on any line, so its absence is known only here; an empty text fails here
    // too.
    if (!marked) return std::nullopt;
    return description;
}

std::string TablesNotice(const TTablesDescription& description) {
    if (description.kind == TTablesKind::Samples) return std::string(kSamplesNotice);
    std::string notice = "дані";
    if (description.year != 0) notice += " " + std::to_string(description.year) + " року";
    if (!description.source.empty()) notice += ", " + description.source;
    return notice;
}

}  // namespace kord
