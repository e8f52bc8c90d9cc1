#include "tools/kord-import/candidate_file.h"

#include <algorithm>
#include <fstream>
#include <optional>

#include "platform/core/code_page.h"
#include "platform/core/utf8.h"
#include "toolkit/csv/csv_reader.h"

namespace kord::import {
namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw CandidateFileError("не вдалося відкрити файл " + path.string());
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in) throw CandidateFileError("не вдалося прочитати файл " + path.string());
    return bytes;
}

// Which values each field of a record fills, by the field's number: a configured column may
// fill several (one column named twice).
class ColumnSlots {
public:
    ColumnSlots(const ImportConfig& config, const std::vector<std::string>& header,
                const std::string& name) {
        auto place = [&](const ColumnRef& column, std::string CandidateRecord::*field,
                         size_t score) {
            size_t index = 0;
            if (column.number) {
                index = static_cast<size_t>(column.number - 1);
            } else {
                const auto it = std::find(header.begin(), header.end(), column.header);
                if (it == header.end())
                    throw CandidateFileError(name + ": немає стовпця " + column.Describe());
                index = static_cast<size_t>(it - header.begin());
            }
            if (index >= byColumn_.size()) byColumn_.resize(index + 1);
            byColumn_[index].push_back({field, score});
            if (field) width_ = std::max(width_, index + 1);
        };
        place(config.school, &CandidateRecord::school, 0);
        place(config.type, &CandidateRecord::type, 0);
        place(config.region, &CandidateRecord::region, 0);
        place(config.district, &CandidateRecord::district, 0);
        for (size_t score = 0; score < config.scores.size(); ++score)
            place(config.scores[score].column, nullptr, score);
        scoreCount_ = config.scores.size();
    }

    void Start(CandidateRecord& record, int64_t line) const {
        record.line = line;
        record.complete = false;
        record.school.clear();
        record.type.clear();
        record.region.clear();
        record.district.clear();
        record.scores.assign(scoreCount_, {});
        fields_ = 0;
    }

    void Field(CandidateRecord& record, size_t column, std::string_view value) const {
        fields_ = column + 1;
        if (column < byColumn_.size()) {
            for (const Target& to : byColumn_[column]) {
                std::string& target = to.field ? record.*to.field : record.scores[to.score];
                target.assign(Trimmed(value));
            }
        }
        record.complete = fields_ >= width_;
    }

    // A record of one empty field: a blank line.
    bool Blank(const CandidateRecord& record) const {
        return fields_ == 1 && record.school.empty() && record.type.empty() &&
               record.region.empty() && record.district.empty() &&
               std::all_of(record.scores.begin(), record.scores.end(),
                           [](const std::string& score) { return score.empty(); });
    }

private:
    struct Target {
        std::string CandidateRecord::*field;  // null for a score
        size_t score;
    };
    std::vector<std::vector<Target>> byColumn_;
    size_t width_ = 0;  // fields up to the last of school, type, region and district
    size_t scoreCount_ = 0;
    mutable size_t fields_ = 0;
};

}  // namespace

std::string DecodedText(std::string bytes, TextEncoding encoding) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.erase(0, 3);  // in place: the text may be a hundred megabytes
        return bytes;
    }
    if (encoding == TextEncoding::Utf8 ||
        (encoding == TextEncoding::Detect && IsWellFormedUtf8(bytes)))
        return bytes;
    return AnsiToUtf8(bytes, 1251);
}

char DetectDelimiter(std::string_view text) {
    const std::string_view first = text.substr(0, text.find('\n'));
    return std::count(first.begin(), first.end(), ',') > std::count(first.begin(), first.end(), ';')
               ? ','
               : ';';
}

void ReadCandidateFile(const std::filesystem::path& path, const ImportConfig& config,
                       const CandidateHandler& record) {
    ReadCandidateBytes(ReadBytes(path), path.string(), config, record);
}

void ReadCandidateBytes(std::string bytes, const std::string& name, const ImportConfig& config,
                        const CandidateHandler& record) {
    const std::string text = DecodedText(std::move(bytes), config.encoding);
    const char delimiter = config.delimiter ? config.delimiter : DetectDelimiter(text);

    std::vector<std::string> header;
    std::optional<ColumnSlots> slots;
    CandidateRecord current;
    int64_t currentRecord = 0;
    auto finish = [&] {
        if (slots && !slots->Blank(current)) record(current);
    };
    const auto error = ReadDelimited(text, delimiter, [&](const CsvField& field) {
        if (field.record == 0) {
            header.emplace_back(Trimmed(field.value));
            return;
        }
        if (!slots) {
            slots.emplace(config, header, name);
        } else if (field.record == currentRecord) {
            slots->Field(current, static_cast<size_t>(field.column), field.value);
            return;
        } else {
            finish();
        }
        currentRecord = field.record;
        slots->Start(current, field.line);  // the line of the record's first field
        slots->Field(current, static_cast<size_t>(field.column), field.value);
    });
    if (error) {
        throw CandidateFileError(name + ", рядок " + std::to_string(error->line) + ": " +
                                 (error->fault == CsvFault::UnclosedQuote
                                      ? "поле в лапках не закрито"
                                      : "після закривних лапок поле триває"));
    }
    if (!slots) {
        if (header.empty()) throw CandidateFileError(name + ": файл порожній");
        slots.emplace(config, header, name);  // a header alone: checks its columns
        return;
    }
    finish();
}

}  // namespace kord::import
