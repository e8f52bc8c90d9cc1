// Loading streams into tables: versions, value layouts, matching by name, and every kind of damage.
#include "memtable/table_stream_reader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/exceptions.h"
#include "tests/memtable/table_fixtures.h"

namespace kord {
namespace {

using testing::Ansi;
using testing::Bytes;
using testing::Column;
using testing::WriteStream;

// A table of ID (10) and C (integer) loaded from the given bytes.
struct SmallTable {
    // Members start before the constructor body runs, so the table exists by the time its fields
    // are added. Each case builds its own SmallTable, so no records carry over from one stream to
    // the next.
    TdxMemData table{"mdSmall"};
    SmallTable() {
        table.AddField<TStringField>("ID", 10);
        table.AddField<TIntegerField>("C");
    }
    // The fields are declared before loading because a stream only fills fields the table already
    // has; it adds none of its own.
    void Load(const Bytes& bytes) {
        TMemoryStream stream = bytes.Stream();
        table.LoadFromStream(stream);
    }
};

TEST(StreamReader, TerritoryStreamBecomesRecordsNumberedFromOne) {
    TdxMemData table("mdRegions");
    testing::LoadTerritories(table);
    EXPECT_EQ(table.RecordCount(), 6);
    // Loading leaves the cursor on the first record, so the field checks below read the country's
    // row without calling First().
    EXPECT_EQ(table.RecNo(), 1);
    EXPECT_EQ(table.FieldByName("ID").AsString(), "0000000000");
    EXPECT_TRUE(table.FieldByName("ParentID").IsNull());
    // AsString gives the stored Windows-1251 bytes, so the expected text is converted too.
    // Column() converts the other way and is compared with plain UTF-8.
    EXPECT_EQ(table.FieldByName("TerName").AsString(), Utf8ToAnsi("УКРАЇНА"));
    // RecId is not among the declared fields. The table supplies it, counting the loaded records
    // from 1.
    std::vector<std::string> recIds = Column(table, "RecId");
    EXPECT_EQ(recIds, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
}

TEST(StreamReader, EveryVersionReadsItsOwnLayout) {
    // The same two records in each layout; 0.5 reads as 1.0 (flags before fixed values, old texts).
    struct Case {
        // The version handed to the writer, which picks the layout of the stream; 0 stands for a
        // stream that starts directly with the field count.
        double written;
        const char* name;
    } cases[] = {{1.91, "1.91"}, {1.9, "1.90"}, {1.5, "1.5"}, {0, "no signature"}};
    for (const Case& c : cases) {
        SmallTable small;
        TMemoryStream stream = WriteStream(
            {{"ID", TFieldType::ftString, 10}, {"C", TFieldType::ftInteger, 4}},
            {{Variant("0510400000"), Variant(7)}, {Variant::Null(), Variant(-3)}}, c.written);
        small.table.LoadFromStream(stream);
        // A null text comes out of Column() as an empty string, so the second record's null ID is
        // expected as "".
        EXPECT_EQ(Column(small.table, "ID"), (std::vector<std::string>{"0510400000", ""}))
            << c.name;
        EXPECT_EQ(Column(small.table, "C"), (std::vector<std::string>{"7", "-3"})) << c.name;
    }
    Bytes half;
    // Built by hand, byte by byte. The second integer has flag 0, so it is null although its four
    // bytes hold 6.
    half.Header(0.5).Put(int32_t{1}).Definition(4, 3, "C").Integer(5).Integer(6, 0);
    SmallTable small;
    small.Load(half);
    EXPECT_EQ(Column(small.table, "C"), (std::vector<std::string>{"5", ""}));
}

// Without a signature, fixed values carry no flag byte: the eight bytes after the definition are
// two whole integers. If a flag were expected, the leading zero byte of the first integer would be
// taken for a null and every later byte would shift.
TEST(StreamReader, UnversionedFixedValuesAlwaysCountAsPresent) {
    Bytes bytes;
    bytes.Put(int32_t{1}).Definition(4, 3, "C").Put(int32_t{0}).Put(int32_t{42});
    SmallTable small;
    small.Load(bytes);
    EXPECT_EQ(Column(small.table, "C"), (std::vector<std::string>{"0", "42"}));
}

TEST(StreamReader, AFlagOtherThanOneIsNullAndItsBytesAreConsumed) {
    Bytes bytes;
    // The stream defines C before ID while the table declares ID first, so correct values also
    // show that fields are matched by name and not by position.
    bytes.Header().Put(int32_t{2}).Definition(4, 3, "C").Definition(10, 1, "ID");
    // Flags 0, 2 and 1 in turn. The integers 11 and 22 are dropped, but their four bytes must
    // still be passed over, or the texts "a" and "b" would be read from the wrong place.
    bytes.Integer(11, 0).Text("a").Integer(22, 2).Text("b").Integer(33, 1).Text("c");
    SmallTable small;
    small.Load(bytes);
    EXPECT_EQ(Column(small.table, "C"), (std::vector<std::string>{"", "", "33"}));
    EXPECT_EQ(Column(small.table, "ID"), (std::vector<std::string>{"a", "b", "c"}));
}

// The 120 letters come out as 100 although the table field has room for 255, so the size declared
// in the stream limits the text as well. The bytes cut off must still be consumed for the next
// value to line up.
TEST(StreamReader, TextsAreCutToTheDeclaredSizeAndThenToTheTableField) {
    const std::string longName(120, 'x');
    TdxMemData table("mdUKR_A");
    table.AddField<TStringField>("SCName", 255);
    table.AddField<TStringField>("ID", 10);
    TMemoryStream stream =
        WriteStream({{"SCName", TFieldType::ftString, 100}, {"ID", TFieldType::ftString, 10}},
                    {{Ansi("м.Сімферополь. Київський район міста"), Variant("0110136600xyz")},
                     {Variant(longName), Variant("")}});
    table.LoadFromStream(stream);
    EXPECT_EQ(
        Column(table, "SCName"),
        (std::vector<std::string>{"м.Сімферополь. Київський район міста", std::string(100, 'x')}));
    EXPECT_EQ(Column(table, "ID"), (std::vector<std::string>{"0110136600", ""}));
    // Column() shows a null and an empty text alike, so the last record is asked directly whether
    // its ID is null.
    table.Last();
    EXPECT_FALSE(table.FieldByName("ID").IsNull()) << "an empty text is a value, not null";
}

// Extra is null in the first record and filled in the second, Blob the other way round. Each
// stands before a field the table does have, so skipping a wrong number of bytes in either state
// would spoil ID or C.
TEST(StreamReader, StreamFieldsTheTableLacksAreSkippedWhateverTheirValue) {
    SmallTable small;
    TMemoryStream stream =
        WriteStream({{"Extra", TFieldType::ftString, 20},
                     {"ID", TFieldType::ftString, 10},
                     {"Blob", TFieldType::ftBlob, 0},
                     {"C", TFieldType::ftInteger, 4}},
                    {{Variant::Null(), Variant("a"), Variant("\x01\x02"), Variant(1)},
                     {Variant("has a value"), Variant("b"), Variant::Null(), Variant(2)}});
    small.table.LoadFromStream(stream);
    EXPECT_EQ(Column(small.table, "ID"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Column(small.table, "C"), (std::vector<std::string>{"1", "2"}));
}

TEST(StreamReader, TableFieldsTheStreamLacksAreNull) {
    TdxMemData table("mdT");
    table.AddField<TStringField>("ID", 10);
    table.AddField<TStringField>("Missing", 10);
    TMemoryStream stream = WriteStream({{"id", TFieldType::ftString, 10}}, {{Variant("x")}});
    table.LoadFromStream(stream);
    EXPECT_EQ(table.FieldByName("ID").AsString(), "x") << "names match ignoring case";
    EXPECT_TRUE(table.FieldByName("Missing").IsNull());
}

// The second C is ignored but still read past: if 100 were left in the stream, the second record
// would start in the wrong place and not give 2.
TEST(StreamReader, TheFirstOfTwoDefinitionsWithOneNameSuppliesTheValue) {
    SmallTable small;
    TMemoryStream stream =
        WriteStream({{"C", TFieldType::ftInteger, 4}, {"C", TFieldType::ftInteger, 4}},
                    {{Variant(1), Variant(100)}, {Variant(2), Variant(200)}});
    small.table.LoadFromStream(stream);
    EXPECT_EQ(Column(small.table, "C"), (std::vector<std::string>{"1", "2"}));
}

// Code 99 is no known type, so the declared size of 3 alone tells how far to move after the flag.
// The null value "def" takes up its three bytes just like "abc", and the integers after both still
// read as 5 and 6.
TEST(StreamReader, UnknownTypeCodesAreFixedValuesOfTheirDeclaredSize) {
    Bytes bytes;
    bytes.Header().Put(int32_t{2}).Definition(3, 99, "Odd").Definition(4, 3, "C");
    bytes.Put(uint8_t{1}).Raw("abc").Integer(5).Put(uint8_t{0}).Raw("def").Integer(6);
    SmallTable small;
    small.Load(bytes);
    EXPECT_EQ(Column(small.table, "C"), (std::vector<std::string>{"5", "6"}));
}

TEST(StreamReader, TheStreamNeverChangesATableFieldsTypeOrSize) {
    // A stream integer into a table text, a stream text into a table integer: raw bytes, cut to
    // size.
    TdxMemData table("mdT");
    table.AddField<TStringField>("A", 2);
    table.AddField<TSmallintField>("B");
    Bytes bytes;
    bytes.Header().Put(int32_t{2}).Definition(4, 3, "A").Definition(10, 1, "B");
    bytes.Put(uint8_t{1}).Raw("wxyz").Text("\x05\x01");
    TMemoryStream stream = bytes.Stream();
    table.LoadFromStream(stream);
    EXPECT_EQ(table.FieldByName("A").AsString(), "wx");
    // The text's two bytes 05 01 become the smallint's storage, low byte first: 5 + 1 * 256 = 261,
    // which is 0x0105.
    EXPECT_EQ(table.FieldByName("B").AsInteger(), 0x0105);
}

// Damage in the signature, the count or the records ends loading without an exception. Records
// completed before it stay, the broken one is dropped whole, and the table is left open.
TEST(StreamReader, DamageThatEndsReadingSilently) {
    Bytes valid;
    // The cuts below count on this layout: 11 bytes of header, 4 of count, 11 and 10 of
    // definitions, then two records of 8 + 5 bytes, 62 in all. Keeping 20 ends inside the first
    // type code; dropping 2 ends inside the last integer; dropping 10 leaves the second text's
    // flag and two of its four length bytes. A change here moves all three.
    valid.Header().Put(int32_t{2}).Definition(10, 1, "ID").Definition(4, 3, "C");
    valid.Text("one").Integer(1).Text("two").Integer(2);
    const std::vector<uint8_t>& all = valid.Data();

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        // The IDs of the records that must survive. With the last two bytes missing, "two" was
        // complete in the stream, yet its record does not count.
        std::vector<std::string> ids;
    } cases[] = {
        {"empty stream", {}, {}},
        {"two bytes", {'V', 'e'}, {}},
        {"short version", {'V', 'e', 'r', 1, 2}, {}},
        {"cut in the definitions", {all.begin(), all.begin() + 20}, {}},
        {"cut in the last record", {all.begin(), all.end() - 2}, {"one"}},
        {"cut in a text's length", {all.begin(), all.end() - 10}, {"one"}},
        {"no definitions", Bytes().Header().Put(int32_t{0}).Text("x").Data(), {}},
        {"negative count", Bytes().Header().Put(int32_t{-5}).Data(), {}},
        {"negative text length",
         Bytes()
             .Header()
             .Put(int32_t{1})
             .Definition(10, 1, "ID")
             .Text("a")
             .Put(uint8_t{1})
             .Put(int32_t{-4})
             .Raw("zzzz")
             .Data(),
         {"a"}},
        {"length beyond the stream",
         Bytes()
             .Header()
             .Put(int32_t{1})
             .Definition(10, 1, "ID")
             .Text("a")
             .Put(uint8_t{1})
             .Put(int32_t{0x7FFFFFFF})
             .Raw("bc")
             .Data(),
         {"a"}},
        {"lower-case signature", Bytes().Raw("ver").Put(1.91).Data(), {}},
    };
    for (const Case& c : cases) {
        SmallTable small;
        TMemoryStream stream{std::vector<uint8_t>(c.bytes)};
        EXPECT_NO_THROW(small.table.LoadFromStream(stream)) << c.what;
        EXPECT_TRUE(small.table.Active()) << c.what;
        EXPECT_EQ(Column(small.table, "ID"), c.ids) << c.what;
    }
}

// Unlike a negative field count, which just yields no records, a definition with an impossible
// name length or size is reported. The 256 name bytes are all present, so it is the length itself
// that is refused and not a short stream.
TEST(StreamReader, DefinitionsTheFormatCannotHoldRaiseTheDataIsIncorrect) {
    const std::string longName(256, 'N');
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"name of 256 bytes", Bytes()
                                  .Header()
                                  .Put(int32_t{1})
                                  .Put(int32_t{4})
                                  .Put(int16_t{3})
                                  .Put(int16_t{256})
                                  .Raw(longName)},
        {"negative name length",
         Bytes().Header().Put(int32_t{1}).Put(int32_t{4}).Put(int16_t{3}).Put(int16_t{-1})},
        {"negative declared size", Bytes().Header().Put(int32_t{1}).Definition(-8, 3, "C")},
    };
    for (Case& c : cases) {
        SmallTable small;
        TMemoryStream stream = c.bytes.Stream();
        // The message is checked as well as the exception type, so the call is caught by hand;
        // reaching the line after the load is itself a failure.
        try {
            small.table.LoadFromStream(stream);
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const EdxException& error) {
            EXPECT_STREQ(error.what(), "The data is incorrect") << c.what;
        }
        // Even after the exception the table is open and empty, so a caller that catches it can go
        // on using the table.
        EXPECT_TRUE(small.table.Active()) << c.what;
        EXPECT_EQ(small.table.RecordCount(), 0) << c.what;
    }
}

TEST(StreamReader, TheLongestNameTheFormatHoldsIsRead) {
    // 254 letters and the terminating zero: the 255 bytes a name may take.
    const std::string longest(254, 'N');
    TdxMemData table("mdLongNames");
    // The field bears the full 254-letter name, so a name shortened in reading would find no match
    // and leave the values null.
    table.AddField<TIntegerField>(longest);
    Bytes bytes;
    bytes.Header().Put(int32_t{1}).Definition(4, 3, longest).Integer(7).Integer(8);
    TMemoryStream stream = bytes.Stream();
    table.LoadFromStream(stream);
    EXPECT_EQ(Column(table, longest.c_str()), (std::vector<std::string>{"7", "8"}));
}

TEST(StreamReader, RecordsOfNoBytesDoNotRepeatForEver) {
    // An unversioned stream whose only field is an empty fixed value.
    Bytes bytes;
    // With no flag and a size of 0 a record takes no bytes, so reading would never get past "tail"
    // to the end of the stream. Loading must give up with no records.
    bytes.Put(int32_t{1}).Definition(0, 3, "C").Raw("tail");
    SmallTable small;
    small.Load(bytes);
    EXPECT_EQ(small.table.RecordCount(), 0);
}

TEST(StreamReader, BlobValuesArriveWholeAndEmptyOnesAreNone) {
    TdxMemData table("mdBlobs");
    table.AddField<TIntegerField>("C");
    // The reference follows the table's cursor: the same memo gives the first record's value now
    // and the second's after Next().
    auto& memo = table.AddField<TMemoField>("Notes");
    // Notes is declared with size 0, yet all 5000 bytes arrive: the declared size does not cut
    // blobs as it cuts string fields.
    TMemoryStream stream =
        WriteStream({{"C", TFieldType::ftInteger, 4}, {"Notes", TFieldType::ftMemo, 0}},
                    {{Variant(1), Variant(std::string(5000, 'm'))}, {Variant(2), Variant("")}});
    table.LoadFromStream(stream);
    EXPECT_EQ(memo.AsBytes(), std::string(5000, 'm'));
    table.Next();
    EXPECT_EQ(memo.AsBytes(), "");
    // An empty blob counts as null, whereas an empty text in a string field is a value.
    EXPECT_TRUE(memo.IsNull());
}

// The same rows are loaded once from memory and once from a file, and the two tables must agree,
// nulls in ParentID included.
TEST(StreamReader, FileStreamsReadLikeMemoryStreams) {
    const auto path = std::filesystem::temp_directory_path() / "kord-reader-test.bin";
    TMemoryStream written = WriteStream(testing::TerritoryDefs(), testing::TerritoryRows());
    written.SaveToFile(path.string());
    TdxMemData fromMemory("mdA");
    testing::LoadTerritories(fromMemory);
    TdxMemData fromFile("mdB");
    testing::DeclareTerritoryFields(fromFile);
    TFileStream file(path.string(), FileMode::OpenRead);
    fromFile.LoadFromStream(file);
    EXPECT_EQ(Column(fromFile, "TerName"), Column(fromMemory, "TerName"));
    EXPECT_EQ(Column(fromFile, "ParentID"), Column(fromMemory, "ParentID"));
    std::filesystem::remove(path);
}

TEST(StreamReader, ReadsTheDefinitionsOfAStream) {
    Bytes bytes;
    // No records follow the definitions, and none are needed: the definitions can be read on their
    // own, without a table.
    bytes.Header(1.5).Put(int32_t{2}).Definition(11, 1, "Name").Definition(34, 8, "P");
    TMemoryStream stream = bytes.Stream();
    const TdxStreamDefinitions defs = ReadStreamDefinitions(stream);
    EXPECT_DOUBLE_EQ(defs.version, 1.5);
    // Stops the test here if the count is wrong, since the lines below index both fields.
    ASSERT_EQ(defs.fields.size(), 2u);
    // The stored length is 5, counting the terminating zero, but the name comes back without it.
    EXPECT_EQ(defs.fields[0].name, "Name");
    EXPECT_EQ(defs.fields[0].size, 11);
    EXPECT_EQ(defs.fields[1].type, TFieldType::ftBCD);
}

}  // namespace
}  // namespace kord
