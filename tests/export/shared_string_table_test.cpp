// The shared string table: record blocks with their counters, strings split over CONTINUE
// records, the EXTSST index and the predicted size; then long texts through the provider as xlrd
// reads them.
#include "export/xls/shared_string_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "export/xls/biff_records.h"
#include "platform/core/code_page.h"
#include "workbook_test.h"

namespace kord::testing {
namespace {

using ::testing::ElementsAre;

// Checks the shared string table at two levels. WrittenRecords writes a table behind filler bytes,
// compares the byte count with the predicted size and cuts the stream into Records, whose
// positions point at the record headers in the whole stream, filler included. The table tests then
// compare ids, bodies and index offsets with those bytes. The last test sends long texts through a
// workbook provider and compares what the reader gets back from the finished file.
struct Record {
    uint16_t id;
    std::vector<uint8_t> body;
    int64_t position;
};

// Writes the table after `lead` bytes of something else and splits what was written into records.
std::vector<Record> WrittenRecords(const TcxXLSSharedStringTable& table, int lead,
                                   std::vector<uint8_t>* stream = nullptr) {
    TMemoryStream memory;
    BiffStreamWriter writer(memory);
    // The filler moves the table away from position 0, so an index that counted from the table
    // instead of from the stream start would show wrong positions.
    writer.Bytes(std::vector<uint8_t>(static_cast<size_t>(lead), 0xEE));
    table.WriteTable(writer);
    writer.Flush();
    EXPECT_EQ(static_cast<int64_t>(memory.Bytes().size()) - lead, table.PredictedSize());
    std::vector<Record> records;
    const std::vector<uint8_t>& bytes = memory.Bytes();
    for (size_t at = static_cast<size_t>(lead); at + 4 <= bytes.size();) {
        const uint16_t id = static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
        const size_t length = bytes[at + 2] | bytes[at + 3] << 8;
        records.push_back({id,
                           {bytes.begin() + at + 4, bytes.begin() + at + 4 + length},
                           static_cast<int64_t>(at)});
        at += 4 + length;
    }
    if (stream) *stream = bytes;
    return records;
}

uint32_t U32(const std::vector<uint8_t>& bytes, size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<uint32_t>(bytes[at + 3]) << 24;
}

TEST(SharedStringTable, AnEmptyTableWritesNothing) {
    const TcxXLSSharedStringTable table;
    EXPECT_EQ(table.PredictedSize(), 0);
    EXPECT_TRUE(WrittenRecords(table, 10).empty());
}

TEST(SharedStringTable, OneShortStringAndItsIndex) {
    TcxXLSSharedStringTable table;
    EXPECT_EQ(table.AddString(u"abc"), 0u);
    // The SST header is 4 bytes; 8 of counters, 3 of string header and 6 of characters make 17;
    // then come the EXTSST header of 4, its bucket size of 2 and one 8-byte entry: 35 in all.
    EXPECT_EQ(table.PredictedSize(), 4 + 17 + 4 + 2 + 8);
    const std::vector<Record> records = WrittenRecords(table, 100);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].id, biff::kSst);
    EXPECT_EQ(records[0].body, (std::vector<uint8_t>{1, 0, 0, 0, 1, 0, 0, 0,  // total, unique
                                                     3, 0, 1, 'a', 0, 'b', 0, 'c', 0}));
    EXPECT_EQ(records[1].id, biff::kExtSst);
    // Eight strings a bucket; the string's header at stream position 112, 12 bytes into its record.
    EXPECT_EQ(records[1].body, (std::vector<uint8_t>{8, 0, 112, 0, 0, 0, 12, 0, 0, 0}));
}

TEST(SharedStringTable, ALongStringContinuesInWholeCharacters) {
    TcxXLSSharedStringTable table;
    table.AddString(std::u16string(5000, u'я'));  // cut to 4096 code units
    const std::vector<Record> records = WrittenRecords(table, 0);
    ASSERT_EQ(records.size(), 3u);
    // A record body holds at most 8192 bytes. After 8 counter bytes and the 3-byte string header
    // 8181 remain, an odd number, so 4090 two-byte characters go in and one byte stays unused. The
    // other 6 characters follow the flags byte of the CONTINUE record: 1 + 12 = 13.
    EXPECT_EQ(records[0].body.size(), 8u + 3 + 8180) << "4090 characters in the SST record";
    EXPECT_EQ(records[0].body[8] | records[0].body[9] << 8, 4096);
    EXPECT_EQ(records[1].id, biff::kContinue);
    ASSERT_EQ(records[1].body.size(), 13u);
    EXPECT_EQ(records[1].body[0], 0x01) << "each continuation starts with its flags";
    EXPECT_EQ(records[1].body[1] | records[1].body[2] << 8, u'я');
}

TEST(SharedStringTable, TheIndexFindsEveryBucketsFirstString) {
    struct Case {
        int strings;
        int perBucket;
        int buckets;
    };
    // Lengths repeat after 200 strings, yet the bucket counts follow the number of strings added,
    // so equal strings must keep entries of their own. The last bucket may be partly filled: 3000
    // strings at 160 a bucket need 19.
    for (const Case c : {Case{1, 8, 1}, Case{20, 16, 2}, Case{100, 32, 4}, Case{3000, 160, 19},
                         Case{20000, 400, 50}}) {
        SCOPED_TRACE(c.strings);
        TcxXLSSharedStringTable table;
        // String i has i % 200 + 1 characters, so a header tells which string it starts.
        for (int i = 0; i < c.strings; ++i) {
            table.AddString(std::u16string(static_cast<size_t>(i % 200 + 1), u'a'));
        }
        std::vector<uint8_t> stream;
        const std::vector<Record> records = WrittenRecords(table, 50, &stream);
        const Record& index = records.back();
        ASSERT_EQ(index.id, biff::kExtSst);
        EXPECT_EQ(index.body.size(), 2u + 8 * c.buckets);
        EXPECT_EQ(index.body[0] | index.body[1] << 8, c.perBucket);
        for (int bucket = 0; bucket < c.buckets; ++bucket) {
            const size_t entry = 2 + 8 * static_cast<size_t>(bucket);
            const size_t position = U32(index.body, entry);  // from the stream start
            const int inRecord = index.body[entry + 4] | index.body[entry + 5] << 8;
            // Bucket 2 of the 3000-string case starts with string 320, whose header must show 320
            // % 200 + 1 = 121 characters.
            const int string = bucket * c.perBucket;
            EXPECT_EQ(stream[position] | stream[position + 1] << 8, string % 200 + 1) << bucket;
            EXPECT_EQ(stream[position + 2], 0x01);
            // The second offset of an entry counts from a record's header, so some record's
            // position plus it must give the absolute position.
            const auto record = std::find_if(records.begin(), records.end(), [&](const Record& r) {
                return r.position + inRecord == static_cast<int64_t>(position);
            });
            EXPECT_NE(record, records.end()) << "offset within its record, " << bucket;
        }
        for (const Record& record : records) EXPECT_LE(record.body.size(), 8192u);
    }
}

class SharedStringsInWorkbookTest : public WorkbookTest {};

TEST_F(SharedStringsInWorkbookTest, LongTextsReadBackWholeAcrossContinueRecords) {
    std::vector<std::u16string> texts;
    // Lengths run from 130 to 4083 units: past the 127 that still make a plain label and below the
    // 4096 at which the table cuts. Together they are far larger than one record, so the table has
    // to go on in CONTINUE records.
    for (int i = 0; i < 60; ++i) {
        std::u16string text;
        for (int k = 0; text.size() < static_cast<size_t>(130 + 67 * i); ++k) {
            text += (k % 3 == 0) ? u"Київ " : (k % 3 == 1 ? u"Lviv " : u"Ужгород ");
        }
        texts.push_back(text.substr(0, 130 + 67 * i));
    }
    auto sheet = StartSheet("strings.xls", 3, 20);
    for (size_t i = 0; i < texts.size(); ++i) {
        sheet->PutWideText(static_cast<int>(i % 3), static_cast<int>(i / 3), texts[i]);
    }
    const WorkbookReading reading = FinishAndRead(sheet, {.records = true});
    EXPECT_EQ(reading.Records(biff::kLabelSst).size(), texts.size());
    EXPECT_GT(reading.Records(biff::kContinue).size(), 1u);
    for (size_t i = 0; i < texts.size(); ++i) {
        // The put takes column then row, but the reading names the row first, so text 59 is cell
        // 19 2.
        EXPECT_EQ(reading.One("cell " + std::to_string(i / 3) + " " + std::to_string(i % 3)),
                  "text " + WideToUtf8(texts[i]))
            << i;
    }
}

}  // namespace
}  // namespace kord::testing
