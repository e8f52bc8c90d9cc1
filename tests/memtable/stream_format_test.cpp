// The stream layouts byte for byte: what the writer produces is what the reader expects.
#include <gtest/gtest.h>

#include "memtable/table_stream_writer.h"
#include "platform/core/bcd.h"
#include "tests/memtable/table_fixtures.h"

namespace kord {
namespace {

using testing::WriteStream;

std::vector<uint8_t> Written(const std::vector<TdxStreamFieldDef>& defs,
                             const std::vector<std::vector<Variant>>& rows, double version = 1.91) {
    return WriteStream(defs, rows, version).Bytes();
}

TEST(StreamFormat, SchoolTypeHeaderAndDefinitionsAreTheDocumentedBytes) {
    const std::vector<uint8_t> expected = {
        'V', 'e', 'r', 0x8F, 0xC2, 0xF5, 0x28, 0x5C, 0x8F, 0xFE, 0x3F,  // "Ver", 1.91
        2, 0, 0, 0,                                                     // two fields
        4, 0, 0, 0, 3, 0, 7, 0, 'T', 'y', 'p', 'e', 'I', 'D', 0,        // TypeID:
                                                                        // integer
        70, 0, 0, 0, 1, 0, 9, 0, 'T', 'y', 'p', 'e', 'N', 'a', 'm', 'e',
        0,  // TypeName: 70 chars
    };
    EXPECT_EQ(
        Written({{"TypeID", TFieldType::ftInteger, 4}, {"TypeName", TFieldType::ftString, 70}}, {}),
        expected);
}

TEST(StreamFormat, PercentageIsWrittenAsPrecision32WithFourPlaces) {
    const std::vector<uint8_t> bytes =
        Written({{"C1Per", TFieldType::ftBCD, 34}}, {{Variant(Currency{104727})}});
    // The value follows the 11-byte header, the count and the 4 + 2 + 2 + 6 bytes of the
    // definition.
    const std::vector<uint8_t> value(bytes.begin() + 11 + 4 + 14, bytes.end());
    std::vector<uint8_t> expected = {1, 0x20, 0x04};
    expected.resize(3 + 13, 0);
    expected.insert(expected.end(), {0x10, 0x47, 0x27});
    expected.resize(1 + 34, 0);
    EXPECT_EQ(value, expected);
}

TEST(StreamFormat, ValueLayoutsOfVersion191) {
    const std::vector<uint8_t> bytes =
        Written({{"ID", TFieldType::ftString, 10}, {"C", TFieldType::ftInteger, 4}},
                {{Variant("05"), Variant(1079)}, {Variant::Null(), Variant::Null()}});
    const std::vector<uint8_t> records(bytes.end() - 18, bytes.end());
    const std::vector<uint8_t> expected = {
        1, 2,    0,    0, 0, '0', '5',  // flag, length in characters, characters (no terminator)
        1, 0x37, 0x04, 0, 0,            // flag, 1079
        0,                              // a null text: the flag alone
        0, 0,    0,    0, 0,            // a null integer: the flag and its four bytes all the same
    };
    EXPECT_EQ(records, expected);
}

TEST(StreamFormat, OlderVersionsCountTheTerminatorAndHaveNoTextFlag) {
    const std::vector<uint8_t> bytes =
        Written({{"N", TFieldType::ftString, 5}}, {{Variant("ab")}, {Variant::Null()}}, 1.5);
    const std::vector<uint8_t> expected = {
        'V', 'e', 'r', 0, 0,   0,   0, 0, 0, 0xF8, 0x3F,  // 1.5
        1,   0,   0,   0, 6,   0,   0, 0, 1, 0,    2,
        0,   'N', 0,                    // declared size 6 = 5 characters + terminator
        3,   0,   0,   0, 'a', 'b', 0,  // length 3 with the terminator
        0,   0,   0,   0,               // length 0: no value
    };
    EXPECT_EQ(bytes, expected);
}

TEST(StreamFormat, VersionZeroHasNoHeaderAndNoFlags) {
    const std::vector<uint8_t> bytes =
        Written({{"C", TFieldType::ftSmallint, 2}}, {{Variant(int16_t{-2})}}, 0);
    const std::vector<uint8_t> expected = {1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 2, 0, 'C', 0, 0xFE, 0xFF};
    EXPECT_EQ(bytes, expected);
}

}  // namespace
}  // namespace kord
