// Streams in memory are decoded in one pass; every other stream is read value by value. Both must
// leave the same record blocks and blob values, byte for byte, whatever the stream holds: every
// version's layouts, stream fields bound to table fields of other types, repeated and unknown
// fields, and streams cut short at every byte.
#include <gtest/gtest.h>

#include "memtable/load_comparison.h"
#include "tests/memtable/table_fixtures.h"

namespace kord {
namespace {

using testing::Bytes;

// A field of every kind the decoder writes, and fields the stream fills with values of another
// type.
void DeclareMixedFields(TdxMemData& table) {
    table.AddField<TStringField>("ID", 10);
    table.AddField<TWideStringField>("W", 6);
    table.AddField<TIntegerField>("C");
    table.AddField<TSmallintField>("S");
    table.AddField<TFloatField>("F");
    table.AddField<TMemoField>("Notes");
    table.AddField<TStringField>("Short", 2);     // from a stream integer
    table.AddField<TIntegerField>("FromText");    // from a stream text
    table.AddField<TStringField>("FromBlob", 8);  // from a stream blob
    table.AddField<TMemoField>("MemoFromText");   // from a stream text
    table.AddField<TStringField>("Calc", 5).SetFieldKind(TFieldKind::fkCalculated);
    table.AddField<TStringField>("Missing", 4);  // not in the stream
    table.AddField<TAutoIncField>("No");
}

std::vector<TdxStreamFieldDef> MixedDefs() {
    return {{"id", TFieldType::ftString, 12},    {"W", TFieldType::ftWideString, 8},
            {"C", TFieldType::ftInteger, 4},     {"S", TFieldType::ftSmallint, 2},
            {"F", TFieldType::ftFloat, 8},       {"Notes", TFieldType::ftMemo, 0},
            {"Short", TFieldType::ftInteger, 4}, {"FromText", TFieldType::ftString, 6},
            {"FromBlob", TFieldType::ftBlob, 0}, {"MemoFromText", TFieldType::ftString, 4},
            {"C", TFieldType::ftInteger, 4},     {"Calc", TFieldType::ftString, 5},
            {"Extra", TFieldType::ftString, 20}, {"RecId", TFieldType::ftInteger, 4},
            {"No", TFieldType::ftAutoInc, 4}};
}

std::vector<std::vector<Variant>> MixedRows() {
    return {
        {Variant("0510400000XY"), Variant(u"Київ"), Variant(7), Variant(int16_t{-2}), Variant(0.5),
         Variant(std::string(3000, 'n')), Variant(0x41424344), Variant("12345"), Variant("blob"),
         Variant("memo"), Variant(9), Variant("calc"), Variant("extra"), Variant(77), Variant(5)},
        {Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(),
         Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(),
         Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null()},
        {Variant(""), Variant(u"довгий текст"), Variant(-1), Variant(int16_t{3}), Variant(-2.0),
         Variant(""), Variant(1), Variant(""), Variant(std::string(20, 'b')), Variant("ab"),
         Variant(1), Variant(""), Variant::Null(), Variant(1), Variant(2)},
    };
}

// The two paths agree on the whole stream and on every shorter piece of it.
void ExpectBothWaysAgreeAtEveryLength(const std::vector<uint8_t>& bytes, const char* what) {
    size_t recordsSeen = 0;
    for (size_t length = 0; length <= bytes.size(); ++length) {
        const std::span<const uint8_t> piece(bytes.data(), length);
        const auto [inMemory, piecewise] = LoadBothWays(piece, DeclareMixedFields);
        ASSERT_EQ(inMemory, piecewise) << what << ", the first " << length << " bytes";
        recordsSeen = std::max(recordsSeen, inMemory.records.size());
    }
    EXPECT_GT(recordsSeen, 0u) << what;
}

TEST(RecordDecoder, DecodesWhatTheFieldReadersReadInEveryVersion) {
    for (const double version : {1.91, 1.9, 1.5, 0.0}) {
        const TMemoryStream stream = testing::WriteStream(MixedDefs(), MixedRows(), version);
        ExpectBothWaysAgreeAtEveryLength(stream.Bytes(), std::to_string(version).c_str());
    }
}

TEST(RecordDecoder, DecodesDamagedValuesAsTheFieldReadersDo) {
    // Texts with zero characters inside, flags other than 1 and 0, negative and huge counts.
    Bytes bytes;
    bytes.Header().Put(int32_t{4});
    bytes.Definition(12, 1, "ID").Definition(8, 20, "W").Definition(4, 3, "C");
    bytes.Definition(0, 14, "Notes");
    bytes.Put(uint8_t{1}).Put(int32_t{5}).Raw(std::string("ab\0cd", 5));
    bytes.Put(uint8_t{1}).Put(int32_t{3}).Raw(std::string("a\0\0\0b\0", 6));
    bytes.Put(uint8_t{2}).Put(int32_t{5}).Put(int32_t{4}).Raw("memo");
    bytes.Put(uint8_t{7}).Put(uint8_t{1}).Put(int32_t{6}).Raw("abcdefghijkl");
    bytes.Integer(6, 3).Put(int32_t{-3});
    bytes.Put(uint8_t{1}).Put(int32_t{0x7FFFFFF0}).Raw("0123456789abcdef");
    bytes.Put(uint8_t{1}).Put(int32_t{-1});
    ExpectBothWaysAgreeAtEveryLength(bytes.Data(), "damaged values");

    // Before 1.85: counts of one or less are no value, UTF-16 values carry a byte after the count.
    Bytes old;
    old.Header(1.5).Put(int32_t{3}).Definition(12, 1, "ID").Definition(8, 20, "W");
    old.Definition(4, 3, "C");
    old.Put(int32_t{1}).Raw("x").Put(int32_t{2}).Put(uint8_t{0}).Raw("a\0b\0").Integer(1);
    old.Put(int32_t{-7}).Put(int32_t{1}).Integer(2, 0);
    old.Put(int32_t{30}).Raw(std::string(30, 'y')).Put(int32_t{9}).Put(uint8_t{0});
    old.Raw(std::string(18, 'w')).Integer(3);
    ExpectBothWaysAgreeAtEveryLength(old.Data(), "before 1.85");
}

TEST(RecordDecoder, ReloadingOverUsedBlocksLeavesWhatAFreshLoadLeaves) {
    const TMemoryStream stream = testing::WriteStream(MixedDefs(), MixedRows());
    TdxMemData table("mdMixed");
    DeclareMixedFields(table);
    TCustomMemoryStream first(stream.Bytes());
    const StoredImage fresh = LoadImage(table, first);
    // A stream of other values leaves every block written, then the first stream again.
    std::vector<std::vector<Variant>> other = MixedRows();
    for (auto& row : other) std::reverse(row.begin(), row.end());
    std::vector<TdxStreamFieldDef> reversed = MixedDefs();
    std::reverse(reversed.begin(), reversed.end());
    TMemoryStream scrambled = testing::WriteStream(reversed, other);
    table.LoadFromStream(scrambled);
    TCustomMemoryStream again(stream.Bytes());
    EXPECT_EQ(LoadImage(table, again), fresh);
}

}  // namespace
}  // namespace kord
