/*
 * Converts between the text of a filter file and a tree of groups and conditions. ParseFilterFile
 * cuts the bytes into lines, places each entry by its indent with the help of a stack of open
 * groups, and hands condition lines to a ConditionReader, which fills the entry from left to
 * right. FormatFilterFile goes the other way, walking the tree depth first through AppendEntry.
 * Both directions share the signature and the operator table. Reading stops at the first fault
 * with an exception, so a caller gets a whole tree or none.
 */
#include "platform/ui/grid/model/filter_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>

#include "platform/core/texts/grid_strings.h"
#include "platform/core/utf8.h"

namespace kord {
namespace {

constexpr std::string_view kSignature = "kord-filter 1";
constexpr size_t kMaxNumberLength = 400;  // the longest fixed form of a double, and more

// Read by name in Operator and by kind in AppendEntry, so one row serves both directions. A name
// must hold no space, since Read ends the operator at the first one. Names are compared as whole
// words, so "<" may stand before "<=".
constexpr std::array<std::pair<std::string_view, TcxFilterOperatorKind>, 11> kOperators = {{
    {"=", TcxFilterOperatorKind::foEqual},
    {"<>", TcxFilterOperatorKind::foNotEqual},
    {"<", TcxFilterOperatorKind::foLess},
    {"<=", TcxFilterOperatorKind::foLessEqual},
    {">", TcxFilterOperatorKind::foGreater},
    {">=", TcxFilterOperatorKind::foGreaterEqual},
    {"like", TcxFilterOperatorKind::foLike},
    {"not-like", TcxFilterOperatorKind::foNotLike},
    {"in", TcxFilterOperatorKind::foInList},
    {"blank", TcxFilterOperatorKind::foBlank},
    {"not-blank", TcxFilterOperatorKind::foNonBlank},
}};

bool TakesNoValue(TcxFilterOperatorKind op) {
    return op == TcxFilterOperatorKind::foBlank || op == TcxFilterOperatorKind::foNonBlank;
}

// Reads one condition line after its indent; every read checks what is left first.
class ConditionReader {
public:
    ConditionReader(std::string_view text, int line) : text_(text), line_(line) {}

    void Read(TcxFilterFileEntry& entry) {
        entry.isGroup = false;
        entry.fieldName = Word();
        if (entry.fieldName.empty() || !Skip(' ')) throw DamagedFilterFile(line_);
        entry.op = Operator(Until(' '));
        if (TakesNoValue(entry.op)) {
            if (!AtEnd()) throw DamagedFilterFile(line_);
            return;
        }
        if (!Skip(' ')) throw DamagedFilterFile(line_);
        entry.values.push_back(Value());
        // Only "in" goes on past the first value. After another operator a comma stays unread, and
        // the end check below refuses the line.
        while (entry.op == TcxFilterOperatorKind::foInList && Skip(',')) {
            if (!Skip(' ')) throw DamagedFilterFile(line_);
            entry.values.push_back(Value());
        }
        if (!AtEnd()) throw DamagedFilterFile(line_);
    }

private:
    bool AtEnd() const { return at_ == text_.size(); }
    bool Skip(char c) {
        if (AtEnd() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    // Leaves the stop character unread, or takes the rest of the text when there is none.
    std::string_view Until(char stop) {
        const size_t from = at_;
        while (!AtEnd() && text_[at_] != stop) ++at_;
        return text_.substr(from, at_ - from);
    }
    std::string Word() {
        const size_t from = at_;
        while (!AtEnd() &&
               (std::isalnum(static_cast<unsigned char>(text_[at_])) != 0 || text_[at_] == '_'))
            ++at_;
        return std::string(text_.substr(from, at_ - from));
    }
    TcxFilterOperatorKind Operator(std::string_view word) const {
        for (const auto& [name, op] : kOperators) {
            if (name == word) return op;
        }
        throw DamagedFilterFile(line_);
    }
    TcxFilterFileValue Value() {
        if (Skip('"')) return {TcxFilterFileValue::Kind::Text, QuotedText()};
        // Tests only the first four characters: in "nullx" the "x" is left over, and Read refuses
        // it as neither a separator nor the end.
        if (text_.substr(at_).starts_with("null")) {
            at_ += 4;
            return {};
        }
        return {TcxFilterFileValue::Kind::Number, Number()};
    }
    // Starts just after the opening quote, which Value has consumed, and returns once past the
    // closing one. Running out of text, even right after a backslash, ends in the throw at the
    // bottom.
    std::string QuotedText() {
        std::string text;
        while (!AtEnd()) {
            const char c = text_[at_++];
            if (c == '"') return text;
            // Without the cast, bytes of multi-byte UTF-8 characters could be negative where char
            // is signed and be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) break;
            if (c != '\\') {
                text += c;
                continue;
            }
            if (AtEnd()) break;
            switch (text_[at_++]) {
                case '"':
                    text += '"';
                    break;
                case '\\':
                    text += '\\';
                    break;
                case 'n':
                    text += '\n';
                    break;
                case 'r':
                    text += '\r';
                    break;
                case 't':
                    text += '\t';
                    break;
                default:
                    throw DamagedFilterFile(line_);
            }
        }
        throw DamagedFilterFile(line_);
    }
    // -digits, optionally a point and more digits.
    std::string Number() {
        // Digits are required before the point and after it: "-12.5" passes, ".5" and "12." do
        // not. The digits are kept as text, so nothing is rounded or overflows here; the length
        // limit counts the sign and the point too.
        const size_t from = at_;
        Skip('-');
        const auto digits = [this] {
            const size_t start = at_;
            while (!AtEnd() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
            return at_ > start;
        };
        if (!digits() || (Skip('.') && !digits()) || at_ - from > kMaxNumberLength)
            throw DamagedFilterFile(line_);
        return std::string(text_.substr(from, at_ - from));
    }

    // A view into the caller's bytes, which must outlive the reader; what goes into the entry is
    // copied into strings.
    std::string_view text_;
    // The next unread character. It never passes text_.size(), which keeps the substr calls in
    // range.
    size_t at_ = 0;
    int line_;
};

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            // A raw line feed would cut the condition in two, as the parser splits lines before it
            // looks at quotes.
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    out += '"';
}

void AppendEntry(std::string& out, const TcxFilterFileEntry& entry, int depth) {
    out.append(static_cast<size_t>(2 * depth), ' ');
    if (entry.isGroup) {
        out += entry.boolOperator == TcxFilterBoolOperatorKind::fboAnd ? "and\n" : "or\n";
        for (const auto& child : entry.entries) AppendEntry(out, *child, depth + 1);
        return;
    }
    out += entry.fieldName;
    for (const auto& [name, op] : kOperators) {
        if (op == entry.op) (out += ' ') += name;
    }
    for (size_t i = 0; i < entry.values.size(); ++i) {
        // The same separators Read expects: one space before the first value, a comma and a space
        // before each further one.
        out += i == 0 ? " " : ", ";
        const TcxFilterFileValue& value = entry.values[i];
        switch (value.kind) {
            case TcxFilterFileValue::Kind::Null:
                out += "null";
                break;
            case TcxFilterFileValue::Kind::Number:
                out += value.text;
                break;
            case TcxFilterFileValue::Kind::Text:
                AppendQuoted(out, value.text);
                break;
        }
    }
    out += '\n';
}

}  // namespace

EcxFilterFileError DamagedFilterFile(int line) {
    return EcxFilterFileError(
        FormatMessage(ResourceText(scxFilterFileDamaged), {std::to_string(line)}));
}

EcxFilterFileError TooLargeFilterFile() {
    return EcxFilterFileError(
        FormatMessage(ResourceText(scxFilterFileTooLarge), {std::to_string(kFilterFileMaxSize)}));
}

TcxFilterFileEntry ParseFilterFile(std::string_view bytes) {
    if (bytes.size() > kFilterFileMaxSize) throw TooLargeFilterFile();
    if (!IsWellFormedUtf8(bytes)) throw DamagedFilterFile(1);
    TcxFilterFileEntry root;
    // The open groups from the root down to the one the last line is in or opened.
    std::vector<TcxFilterFileEntry*> open;
    int line = 0;
    bool ended = false;  // an empty line was read: only empty lines may follow
    size_t at = 0;
    while (at < bytes.size()) {
        // Without a final line feed, find gives npos and min turns it into the size, so the last
        // line is still read.
        const size_t end = std::min(bytes.find('\n', at), bytes.size());
        std::string_view text = bytes.substr(at, end - at);
        at = end + 1;
        ++line;
        if (text.ends_with('\r')) text.remove_suffix(1);
        if (line == 1) {
            if (text != kSignature) throw DamagedFilterFile(line);
            continue;
        }
        if (text.empty()) {
            ended = true;
            continue;
        }
        if (ended) throw DamagedFilterFile(line);
        const size_t indent = text.find_first_not_of(' ');
        // A line of spaces alone is not empty and fails here, even at the end of the file.
        if (indent == std::string_view::npos || indent % 2 != 0) throw DamagedFilterFile(line);
        const size_t depth = indent / 2;
        text.remove_prefix(indent);
        const bool group = text == "and" || text == "or";
        const auto op =
            text == "and" ? TcxFilterBoolOperatorKind::fboAnd : TcxFilterBoolOperatorKind::fboOr;
        if (open.empty()) {
            // The root: the one entry at no indent.
            if (line != 2 || depth != 0 || !group) throw DamagedFilterFile(line);
            root.boolOperator = op;
            root.line = line;
            open.push_back(&root);
            continue;
        }
        // A line may go at most one level below the last open group. With the root and one "or"
        // open, depth 2 is inside the "or", depth 1 is back in the root, and depth 3 is refused,
        // as is a second entry at depth 0.
        if (depth == 0 || depth > open.size()) throw DamagedFilterFile(line);
        // Closes the groups deeper than this line's parent. The depth is between 1 and the current
        // size, so this never adds null pointers and back() is valid.
        open.resize(depth);
        auto entry = std::make_unique<TcxFilterFileEntry>();
        entry->line = line;
        if (group) {
            // The root counts as a level, so groups stand at depths 0 to 31 and conditions reach
            // 32.
            if (depth >= static_cast<size_t>(kFilterFileMaxDepth)) throw DamagedFilterFile(line);
            entry->boolOperator = op;
        } else {
            ConditionReader(text, line).Read(*entry);
        }
        // Taken before the move empties `entry`. The pointer stays good while the parent's vector
        // grows, because the vector moves the unique_ptr and not the entry itself.
        TcxFilterFileEntry* added = entry.get();
        open.back()->entries.push_back(std::move(entry));
        if (group) open.push_back(added);
    }
    if (open.empty()) throw DamagedFilterFile(std::max(line, 1));
    return root;
}

// The root must be a group; a condition there would give a second line that ParseFilterFile
// refuses.
std::string FormatFilterFile(const TcxFilterFileEntry& root) {
    std::string out(kSignature);
    out += '\n';
    AppendEntry(out, root, 0);
    return out;
}

}  // namespace kord
