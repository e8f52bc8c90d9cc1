// Delimited text read piece by piece gives the records that reading it whole gives, wherever the
// pieces cut it (inside a quoted value, between CR and LF, inside the byte-order mark, after a
// delimiter), and keeps no more of the input than a record: a record without end is an error,
// not a reason to hold the whole input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/csv/csv_reader.h"

namespace kord {
namespace {

// "LINE|field|field…" for each record.
using Records = std::vector<std::string>;

Records WholeRecords(std::string_view text, char delimiter) {
    Records records;
    int64_t current = -1;
    const auto error = ReadDelimited(text, delimiter, [&](const CsvField& field) {
        if (field.record != current) {
            records.push_back(std::to_string(field.line));
            current = field.record;
        }
        records.back() += "|" + std::string(field.value);
    });
    if (error) records.push_back("error at " + std::to_string(error->line));
    return records;
}

Records PieceRecords(std::string_view text, char delimiter, size_t piece, size_t longest = 1000) {
    Records records;
    DelimitedRecordReader reader(delimiter, longest);
    auto take = [&](const CsvRecord& record) {
        std::string line = std::to_string(record.line);
        for (std::string_view field : record.fields) line += "|" + std::string(field);
        records.push_back(line);
    };
    for (size_t at = 0;; at += piece) {
        const size_t n = std::min(piece, text.size() - std::min(at, text.size()));
        std::copy_n(text.data() + std::min(at, text.size()), n, reader.Space(n).data());
        if (const auto error = reader.Parse(n, n == 0, take)) {
            records.push_back("error at " + std::to_string(error->line));
            break;
        }
        if (n == 0) break;
    }
    return records;
}

TEST(DelimitedRecordReader, AnyPiecesGiveTheRecordsOfTheWholeText) {
    const std::string texts[] = {
        "a;b;c\r\n1;2;3\r\n",
        "\xEF\xBB\xBF\"h\";\"x\"\n\"Школа \"\"Надія\"\"\";null\n",
        "name;note\n\"two\r\nlines\";\"\"\n\n;\nlast;",
        "a\rb\r\n\"c\rd\"\n,e",
        "x;\"y\"\r\n\"\"\"\";z",
        "",
        "only",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const Records whole = WholeRecords(text, ';');
        for (size_t piece = 1; piece <= text.size() + 1; ++piece)
            EXPECT_EQ(PieceRecords(text, ';', piece), whole) << "pieces of " << piece;
    }
    // A malformed record is never handed on, not even its first fields.
    const std::pair<std::string, Records> malformed[] = {
        {"ok\n\"unclosed;1\n2;3\n", {"1|ok", "error at 2"}},
        {"a;\"b\"c\nd\n", {"error at 1"}},
    };
    for (const auto& [text, expected] : malformed) {
        for (size_t piece = 1; piece <= text.size() + 1; ++piece)
            EXPECT_EQ(PieceRecords(text, ';', piece), expected)
                << text << " in pieces of " << piece;
    }
}

TEST(DelimitedRecordReader, KeepsTheBytesOfEachRecordAsTheyStand) {
    DelimitedRecordReader reader(';', 100);
    std::vector<std::string> texts;
    const std::string input = "a;\"b;c\"\r\nd;e\n";
    std::copy(input.begin(), input.end(), reader.Space(input.size()).data());
    reader.Parse(input.size(), true,
                 [&](const CsvRecord& record) { texts.emplace_back(record.text); });
    EXPECT_EQ(texts, (std::vector<std::string>{"a;\"b;c\"\r\n", "d;e\n"}));
}

TEST(DelimitedRecordReader, ARecordLongerThanItHoldsEndsReading) {
    // An unclosed quote and a file without line breaks alike: the reader stops once the record
    // it waits for has outgrown the limit, whatever comes after.
    for (const std::string& text : {"\"" + std::string(5000, 'x'), std::string(5000, 'y')}) {
        const Records records = PieceRecords(text + "\nz\n", ';', 64, 1000);
        EXPECT_EQ(records, (Records{"error at 1"}));
    }
    EXPECT_EQ(PieceRecords("short\n" + std::string(999, 'x') + "\n", ';', 64, 1000),
              (Records{"1|short", "2|" + std::string(999, 'x')}));
}

}  // namespace
}  // namespace kord
