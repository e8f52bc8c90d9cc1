// A reader of comma-separated values as RFC 4180 writes them: fields separated by commas (or
// another delimiter), records by CRLF, LF or a CR alone (as older spreadsheet programs end lines),
// fields in double quotes may hold commas, line breaks and doubled quotes. A UTF-8 byte-order mark
// at the start is skipped; a final line break ends the last record.
//
// Two readers share one scanner of a field: ReadDelimited walks a text held whole, field by field;
// DelimitedRecordReader takes a large input piece by piece and hands on whole records, so that a
// file is read in a fixed amount of memory.
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kord {

enum class CsvFault { UnclosedQuote, TextAfterQuote, RecordTooLong };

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

// What follows a field: another field of the record, the end of the record, or the end of the
// input (which ends the record too).
enum class FieldEnd : uint8_t { Field, Record, Input };

enum class ScanStatus : uint8_t {
    Complete,
    NeedMore,  // the text ends before the field does, and more text may follow
    UnclosedQuote,
    TextAfterQuote,
};

struct ScannedField {
    std::string_view value;  // unquoted; may view the scratch text
    size_t next = 0;         // where the next field starts, past the terminator
    int64_t lineBreaks = 0;  // inside a quoted value
    ScanStatus status = ScanStatus::Complete;
    FieldEnd end = FieldEnd::Input;
};

// A quoted field from its opening quote at `at`: its value and the position after its closing
// quote, or the status that says why there is none.
struct QuotedField {
    ScanStatus status;
    std::string_view value;
    int64_t lineBreaks;
    size_t after;
};
QuotedField ScanQuoted(std::string_view text, size_t at, char delimiter, bool final,
                       std::string& scratch);

// The field that starts at `at` (< text.size()), its terminator and where the next begins.
// `final` says that no text follows `text`; otherwise a field, a CR or a closing quote that
// touches the end of `text` is not known to be complete. Inline: a reader calls it for every
// field.
[[gnu::always_inline]] inline ScannedField ScanField(std::string_view text, size_t at,
                                                     char delimiter, bool final,
                                                     std::string& scratch) {
    ScannedField scanned;
    if (text[at] == '"') {
        const QuotedField quoted = ScanQuoted(text, at, delimiter, final, scratch);
        scanned.status = quoted.status;
        scanned.value = quoted.value;
        scanned.lineBreaks = quoted.lineBreaks;
        if (scanned.status != ScanStatus::Complete) return scanned;
        at = quoted.after;
    } else {
        size_t end = at;
        while (end < text.size() && !EndsField(text[end], delimiter)) ++end;
        scanned.value = text.substr(at, end - at);
        at = end;
        if (at == text.size() && !final) {
            scanned.status = ScanStatus::NeedMore;
            return scanned;
        }
    }
    if (at >= text.size()) {
        scanned.end = FieldEnd::Input;
        scanned.next = at;
    } else if (text[at] == delimiter) {
        scanned.end = FieldEnd::Field;
        scanned.next = at + 1;
    } else if (text[at] == '\r' && at + 1 == text.size() && !final) {
        scanned.status = ScanStatus::NeedMore;  // a CRLF may be cut between its two bytes
    } else {
        scanned.end = FieldEnd::Record;
        scanned.next =
            at + (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1);
    }
    return scanned;
}

// The error of a malformed field's status, at `line`.
CsvError ErrorOf(ScanStatus status, int64_t line);

}  // namespace csv_detail

// Calls `field(const CsvField&)` for every field in order, with `delimiter` (',' or ';' or a tab)
// between fields; an empty input has no records. Returns the first malformation, after which no
// more fields are reported. The handler is a template parameter so that the reader's loop calls
// it directly.
template <typename FieldHandler>
std::optional<CsvError> ReadDelimited(std::string_view text, char delimiter, FieldHandler&& field) {
    using csv_detail::FieldEnd;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int64_t record = 0;
    int64_t column = 0;
    int64_t line = 1;
    std::string scratch;
    size_t at = 0;
    while (at < text.size()) {
        const csv_detail::ScannedField scanned =
            csv_detail::ScanField(text, at, delimiter, true, scratch);
        if (scanned.status != csv_detail::ScanStatus::Complete)
            return csv_detail::ErrorOf(scanned.status, line + scanned.lineBreaks);
        // What follows the field is taken before the handler runs, and the value rebuilt from its
        // halves, so that nothing of the scan is read back from memory around the handler's call.
        const FieldEnd end = scanned.end;
        const int64_t lineBreaks = scanned.lineBreaks;
        at = scanned.next;
        field(CsvField{record, column, line, {scanned.value.data(), scanned.value.size()}});
        line += lineBreaks;
        if (end == FieldEnd::Field) {
            ++column;
            if (at == text.size()) field(CsvField{record, column, line, {}});  // a trailing one
        } else if (end == FieldEnd::Record) {
            ++record;
            column = 0;
            ++line;
        }
    }
    return std::nullopt;
}

template <typename FieldHandler>
std::optional<CsvError> ReadCsv(std::string_view text, FieldHandler&& field) {
    return ReadDelimited(text, ',', std::forward<FieldHandler>(field));
}

// One whole record of DelimitedRecordReader: its fields, valid until the next is handed on.
struct CsvRecord {
    int64_t line;  // 1-based line of the input where the record starts
    std::span<const std::string_view> fields;
    std::string_view text;  // the record's bytes as they stand in the input, its line end too
};

// Delimited text read piece by piece, handed on record by record. The reader keeps the part of
// the input that a record has not completed yet, and no more: a record longer than
// `longestRecord` bytes ends reading with CsvFault::RecordTooLong, so that a damaged file (an
// unclosed quote, a file without line breaks) cannot make it hold the whole input. The caller
// reads straight into Space() and tells Parse how much arrived.
class DelimitedRecordReader {
public:
    DelimitedRecordReader(char delimiter, size_t longestRecord)
        : delimiter_(delimiter), longestRecord_(longestRecord) {}

    // Room for `bytes` more bytes of input after those not yet parsed.
    std::span<char> Space(size_t bytes) {
        if (buffer_.size() < kept_ + bytes) buffer_.resize(kept_ + bytes);
        return {buffer_.data() + kept_, bytes};
    }

    // Parses the `bytes` that arrived in Space(), and the rest of the input when `last`. Calls
    // `record(const CsvRecord&)` for every record completed; returns the first malformation,
    // after which nothing more is read.
    template <typename RecordHandler>
    std::optional<CsvError> Parse(size_t bytes, bool last, RecordHandler&& record) {
        using csv_detail::FieldEnd;
        kept_ += bytes;
        std::string_view text(buffer_.data(), kept_);
        if (!started_ && (text.size() >= 3 || last)) {
            if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
            started_ = true;
        } else if (!started_) {
            return std::nullopt;  // too few bytes yet to know whether a byte-order mark leads
        }
        size_t at = 0;
        while (at < text.size()) {
            const size_t start = at;
            const int64_t startLine = line_;
            int64_t lineBreaks = 0;
            fields_.clear();
            size_t scratchUsed = 0;
            bool complete = true;
            for (;;) {
                if (scratchUsed == scratch_.size()) scratch_.emplace_back();
                const csv_detail::ScannedField scanned =
                    csv_detail::ScanField(text, at, delimiter_, last, scratch_[scratchUsed]);
                if (scanned.status == csv_detail::ScanStatus::NeedMore) {
                    complete = false;
                    break;
                }
                if (scanned.status != csv_detail::ScanStatus::Complete)
                    return csv_detail::ErrorOf(scanned.status,
                                               startLine + lineBreaks + scanned.lineBreaks);
                if (scanned.value.data() == scratch_[scratchUsed].data()) ++scratchUsed;
                fields_.push_back(scanned.value);
                lineBreaks += scanned.lineBreaks;
                at = scanned.next;
                if (scanned.end == FieldEnd::Field && at == text.size()) {
                    if (!last) {
                        complete = false;
                        break;
                    }
                    fields_.emplace_back();  // a trailing one
                }
                if (scanned.end != FieldEnd::Field || at == text.size()) break;
            }
            if (!complete) {
                at = start;
                break;
            }
            if (at - start > longestRecord_) return TooLong(startLine);
            record(CsvRecord{startLine, fields_, text.substr(start, at - start)});
            line_ = startLine + lineBreaks + 1;
        }
        // What no record completed moves to the front, for the next piece to complete.
        const size_t consumed = static_cast<size_t>(text.data() - buffer_.data()) + at;
        if (kept_ - consumed > longestRecord_) return TooLong(line_);
        if (consumed != 0 && kept_ != consumed)
            std::memmove(buffer_.data(), buffer_.data() + consumed, kept_ - consumed);
        kept_ -= consumed;
        return std::nullopt;
    }

private:
    CsvError TooLong(int64_t line) const {
        return {line, "a record is longer than the reader holds", CsvFault::RecordTooLong};
    }

    char delimiter_;
    size_t longestRecord_;
    std::vector<char> buffer_;  // its size only grows: the bytes past kept_ are room
    size_t kept_ = 0;           // bytes of buffer_ that hold input
    bool started_ = false;
    int64_t line_ = 1;
    std::vector<std::string_view> fields_;
    std::deque<std::string> scratch_;  // unquoted values; a deque keeps them in place as it grows
};

}  // namespace kord
