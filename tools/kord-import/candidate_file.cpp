#include "tools/kord-import/candidate_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <optional>
#include <unordered_map>

#include "platform/core/code_page.h"
#include "platform/core/utf8.h"
#include "toolkit/csv/csv_reader.h"

namespace kord::import {
namespace {

// The pieces a file is read in; the start that decides its delimiter; the longest
// record taken: a record of the widest year is a few kilobytes, so anything near a megabyte is
// no result file.
constexpr size_t kPiece = size_t{4} << 20;
constexpr size_t kStart = size_t{64} << 10;
constexpr size_t kLongestRecord = size_t{1} << 20;

// The one byte that Windows-1251 leaves without a character.
constexpr char kUndefined1251 = '\x98';

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // A text of blanks alone gives an empty view; without this return the substr below would start
    // past the end and throw.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Each Windows-1251 byte as UTF-8, the right single quote made the apostrophe of the tables.
const std::array<std::string, 256>& Utf8Of1251() {
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> bytes;
        for (int b = 0; b < 256; ++b)
            bytes[static_cast<size_t>(b)] = AnsiToUtf8(std::string(1, static_cast<char>(b)));
        bytes[0x92] = "'";
        return bytes;
    }();
    return table;
}

bool HasOtherApostrophe(std::string_view utf8) {
    return utf8.find("\xE2\x80\x99") != std::string_view::npos ||
           utf8.find("\xCA\xBC") != std::string_view::npos;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

// The header's names, letter case ignored, and their places.
class HeaderIndex {
public:
    void Add(std::string_view name, int column) { index_.try_emplace(Key(name), column); }
    int Find(std::string_view name) const {
        const auto it = index_.find(Key(name));
        return it == index_.end() ? -1 : it->second;
    }

private:
    static std::string Key(std::string_view utf8) { return AnsiUpperCase(Utf8ToAnsi(utf8)); }
    std::unordered_map<std::string, int> index_;
};

// The record's configured fields, found by column number.
struct Columns {
    int school = -1, type = -1, region = -1, district = -1, candidateType = -1;
    std::vector<std::pair<int, int>> subjects;  // score, status
};

class CandidateReader {
public:
    CandidateReader(const std::string& name, const ImportConfig& config,
                    const CandidateHandler& handler)
        : name_(name), config_(config), handler_(handler) {
        record_.subjects.resize(config.subjects.size());
    }

    // Reads through `read` (0 at the end), handing the records' reader at most `piece` bytes at
    // a time.
    void Read(const std::function<size_t(char*, size_t)>& read, size_t piece) {
        std::string start(kStart, '\0');  // for the delimiter
        size_t got = 0;
        bool ended = false;
        while (got < start.size() && !ended) {
            const size_t n = read(start.data() + got, start.size() - got);
            got += n;
            ended = n == 0;
        }
        start.resize(got);
        // A byte-order mark or the configuration decides the encoding at once; otherwise the
        // first line that is not plain ASCII does (Take).
        if (start.starts_with("\xEF\xBB\xBF") || config_.encoding != TextEncoding::Detect) {
            utf8_ = config_.encoding != TextEncoding::Windows1251;
            encodingKnown_ = true;
        }
        const char delimiter = config_.delimiter ? config_.delimiter : DetectDelimiter(start);
        DelimitedRecordReader reader(delimiter, kLongestRecord);
        // The start is read again, then the rest.
        size_t served = 0;
        auto next = [&](char* into) -> size_t {
            if (served < start.size()) {
                const size_t n = std::min(piece, start.size() - served);
                std::memcpy(into, start.data() + served, n);
                served += n;
                return n;
            }
            return ended ? 0 : read(into, piece);
        };
        auto take = [this](const CsvRecord& record) { Take(record); };
        for (bool last = false; !last;) {
            const size_t n = next(reader.Space(piece).data());
            last = n == 0;
            Check(reader.Parse(n, last, take));
        }
        if (!headerRead_) throw CandidateFileError(name_ + ": файл порожній");
    }

private:
    void Check(const std::optional<CsvError>& error) const {
        if (!error) return;
        const char* what = error->fault == CsvFault::UnclosedQuote ? "поле в лапках не закрито"
                           : error->fault == CsvFault::TextAfterQuote
                               ? "після закривних лапок поле триває"
                               : "запис довший за 1 МБ — це не файл результатів";
        throw CandidateFileError(name_ + ", рядок " + std::to_string(error->line) + ": " + what);
    }

    void Take(const CsvRecord& record) {
        // Text in a Windows-1251 file is almost never well-formed UTF-8, a line of Cyrillic
        // letters not at all: the first line that is not plain ASCII tells the two apart.
        if (!encodingKnown_ && !IsAscii(record.text)) {
            utf8_ = IsWellFormedUtf8(record.text);
            encodingKnown_ = true;
        }
        if (!headerRead_) {
            ReadHeader(record);
            return;
        }
        // A blank line is a record of one empty field.
        if (record.fields.size() == 1 && Trimmed(record.fields[0]).empty()) return;
        record_.line = record.line;
        record_.fault = RecordFault::None;
        if (record.fields.size() != headerSize_) {
            record_.fault = RecordFault::FieldCount;
            record_.faultDetail = "полів у записі: " + std::to_string(record.fields.size()) +
                                  ", у заголовку: " + std::to_string(headerSize_);
        } else if (const std::string fault = EncodingFault(record.text); !fault.empty()) {
            record_.fault = RecordFault::Encoding;
            record_.faultDetail = fault;
        }
        if (record_.fault != RecordFault::None) {
            handler_(record_);
            return;
        }
        used_ = 0;
        record_.school = Name(record, columns_.school);
        record_.type = Name(record, columns_.type);
        record_.region = Name(record, columns_.region);
        record_.district = Name(record, columns_.district);
        record_.candidateType = Value(record, columns_.candidateType, false);
        for (size_t i = 0; i < columns_.subjects.size(); ++i) {
            record_.subjects[i].score = Value(record, columns_.subjects[i].first, false);
            record_.subjects[i].status = Name(record, columns_.subjects[i].second);
        }
        handler_(record_);
    }

    std::string EncodingFault(std::string_view text) const {
        if (!utf8_) {
            const size_t at = text.find(kUndefined1251);
            if (at == std::string_view::npos) return {};
            return "байт 0x98 не є знаком Windows-1251, у якому записано файл";
        }
        if (IsWellFormedUtf8(text)) return {};
        return "запис не є текстом UTF-8, у якому записано початок файлу (рядок у Windows-1251?)";
    }

    // The field of `column` in UTF-8: trimmed, empty when it is the empty text; names (`name`)
    // also with their apostrophes normalized.
    std::string_view Value(const CsvRecord& record, int column, bool name) {
        if (column < 0) return {};
        std::string_view value = Trimmed(record.fields[static_cast<size_t>(column)]);
        if (value.empty() || value == config_.emptyText) return {};
        if (IsAscii(value)) return value;
        if (used_ == scratch_.size()) scratch_.emplace_back();
        std::string& text = scratch_[used_++];
        if (!utf8_) {
            const auto& table = Utf8Of1251();
            text.clear();
            for (char c : value) text += table[static_cast<unsigned char>(c)];
            return text;
        }
        if (!name || !HasOtherApostrophe(value)) return value;
        text = NormalizedName(value);
        return text;
    }
    std::string_view Name(const CsvRecord& record, int column) {
        return Value(record, column, true);
    }

    void ReadHeader(const CsvRecord& record) {
        headerRead_ = true;
        headerSize_ = record.fields.size();
        HeaderIndex index;
        for (size_t i = 0; i < record.fields.size(); ++i) {
            std::string_view raw = Trimmed(record.fields[i]);
            const std::string name = utf8_ ? std::string(raw) : AnsiToUtf8(raw, 1251);
            index.Add(name, static_cast<int>(i));
        }
        auto find = [&](const ColumnRef& column) {
            if (!column.Given()) return -1;
            if (column.number) {
                if (static_cast<size_t>(column.number) <= headerSize_) return column.number - 1;
            } else {
                for (const std::string& header : column.headers)
                    if (const int at = index.Find(header); at >= 0) return at;
            }
            if (column.optional) return -1;
            throw CandidateFileError(name_ + ": немає стовпця " + column.Describe());
        };
        columns_.school = find(config_.school);
        columns_.type = find(config_.type);
        columns_.region = find(config_.region);
        columns_.district = find(config_.district);
        columns_.candidateType = find(config_.candidateType);
        for (const SubjectColumns& subject : config_.subjects) {
            const int score = find(subject.score);
            // A status without its score says nothing.
            columns_.subjects.push_back({score, score >= 0 ? find(subject.status) : -1});
        }
    }

    const std::string& name_;
    const ImportConfig& config_;
    const CandidateHandler& handler_;
    bool utf8_ = true;
    bool encodingKnown_ = false;
    bool headerRead_ = false;
    size_t headerSize_ = 0;
    Columns columns_;
    CandidateRecord record_;
    std::deque<std::string> scratch_;  // decoded fields of the record; a deque keeps them in place
    size_t used_ = 0;
};

}  // namespace

// Judges by the first line alone, or the whole text if it has no line break. A tie goes to the
// semicolon: "a,b;c" has one of each and gives ';'. Delimiters inside quotes are counted too.
char DetectDelimiter(std::string_view text) {
    const std::string_view first = text.substr(0, text.find('\n'));
    return std::count(first.begin(), first.end(), ',') > std::count(first.begin(), first.end(), ';')
               ? ','
               : ';';
}

void ReadCandidateFile(InputFile& file, const std::string& name, const ImportConfig& config,
                       const CandidateHandler& record) {
    CandidateReader(name, config, record)
        .Read([&](char* into, size_t count) { return file.Read(into, count); }, kPiece);
}

void ReadCandidateBytes(std::string_view bytes, size_t piece, const std::string& name,
                        const ImportConfig& config, const CandidateHandler& record) {
    CandidateReader(name, config, record)
        .Read(
            [&](char* into, size_t count) {
                const size_t n = std::min(count, bytes.size());
                std::memcpy(into, bytes.data(), n);
                bytes.remove_prefix(n);
                return n;
            },
            std::max<size_t>(piece, 1));
}

}  // namespace kord::import
