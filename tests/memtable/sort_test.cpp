// Sorting a table by its sort field: the order (nulls, directions, case, RecId among equals),
// what the cursor, the filtered view and bookmarks do, and the cached text keys giving exactly
// the order of the collation.
#include "memtable/sort.h"

#include <gtest/gtest.h>

#include <numeric>

#include "memtable/compare_values.h"
#include "platform/core/exceptions.h"
#include "platform/core/text_compare.h"
#include "tests/memtable/table_fixtures.h"

namespace kord {
namespace {

using testing::Column;

constexpr TdxSortOption kDesc = TdxSortOption::soDesc;
constexpr TdxSortOption kCase = TdxSortOption::soCaseInsensitive;

// Name and N for RecIds 1 to 7, numbered in row order. Both columns hold two nulls, and A and a
// share the N value 2, so null placement and the RecId tie-break both show. The expected RecId
// strings in the tests below are worked out from these rows, so a changed row changes them too.
std::vector<std::vector<Variant>> MixedCaseRows() {
    return {{Variant("b"), Variant(3)},      {Variant::Null(), Variant(1)},
            {Variant("A"), Variant(2)},      {Variant("a"), Variant(2)},
            {Variant("B"), Variant::Null()}, {Variant::Null(), Variant(5)},
            {Variant("c"), Variant::Null()}};
}

// A null reads as empty text and leaves only its separator: two leading nulls followed by 5 give
// two spaces and then 5.
std::string Joined(const std::vector<std::string>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) text += (i > 0 ? " " : "") + values[i];
    return text;
}

TEST(Sort, NullsComeFirstAndEqualValuesKeepRecIdOrderInEitherDirection) {
    struct Case {
        const char* field;
        TdxSortOptions options;
        const char* recIds;
    } cases[] = {
        {"Name", {}, "2 6 4 3 1 5 7"},       {"Name", {kCase}, "2 6 3 4 1 5 7"},
        {"Name", {kDesc}, "2 6 7 5 1 3 4"},  {"Name", {kDesc, kCase}, "2 6 7 1 5 3 4"},
        {"N", {}, "5 7 2 3 4 1 6"},          {"N", {kDesc}, "5 7 6 1 3 4 2"},
        {"RecId", {kDesc}, "7 6 5 4 3 2 1"},
    };
    for (const Case& c : cases) {
        // A new table for each case, so that every sort starts from load order and not from the
        // arrangement of the case before.
        TdxMemData table("mdNames");
        testing::LoadNamesAndNumbers(table, MixedCaseRows());
        table.SetSortOptions(c.options);
        table.SetSortedField(c.field);
        EXPECT_EQ(Joined(Column(table, "RecId")), c.recIds) << c.field << " " << c.options.Bits();
        EXPECT_EQ(table.SortField(), table.FindField(c.field));
    }
}

TEST(Sort, ChangingTheOptionsSortsAgain) {
    TdxMemData table("mdNames");
    testing::LoadNamesAndNumbers(table, MixedCaseRows());
    table.SetSortedField("N");
    // The field is already sorted ascending here, so the new options alone must reorder the
    // records.
    table.SetSortOptions({kDesc});
    EXPECT_EQ(Joined(Column(table, "N")), "  5 3 2 2 1");
    // The field has to go first: with N still set, the next call would sort ascending and the last
    // expectation would not hold.
    table.SetSortedField("");
    table.SetSortOptions({});
    EXPECT_EQ(Joined(Column(table, "N")), "  5 3 2 2 1") << "no sort field: the records stay";
}

TEST(Sort, AFieldThatIsNoneOrABlobLeavesTheTableUnsorted) {
    TdxMemData table("mdNames");
    table.AddField<TMemoField>("Notes");
    testing::LoadNamesAndNumbers(table, MixedCaseRows());
    // One name matches no field, the other a memo. Neither may move a record, so load order is
    // expected after both.
    for (const char* name : {"Nope", "Notes"}) {
        table.SetSortedField(name);
        EXPECT_EQ(table.SortField(), nullptr) << name;
        EXPECT_EQ(Joined(Column(table, "RecId")), "1 2 3 4 5 6 7") << name;
    }
}

TEST(Sort, TheCursorKeepsItsPositionNumberAndBookmarksTheirRecords) {
    TdxMemData table("mdNames");
    testing::LoadNamesAndNumbers(table, MixedCaseRows());
    // Both bookmarks are taken in load order, where position 5 is RecId 5 (B) and position 1 is
    // RecId 1 (b).
    table.SetRecNo(5);
    const TBookmark fifth = table.GetBookmark();
    table.SetRecNo(1);
    const TBookmark first = table.GetBookmark();
    table.SetRecNo(5);
    // The order becomes 2 6 4 3 1 5 7: position 5 now holds RecId 1, and the bookmarked B has
    // moved to position 6.
    table.SetSortedField("Name");
    EXPECT_EQ(table.RecNo(), 5);
    EXPECT_EQ(table.FieldByName("RecId").AsInteger(), 1) << "position 5 now shows another record";
    EXPECT_EQ(table.CompareBookmarks(first, fifth), -1) << "b (RecId 1) comes before B (RecId 5)";
    EXPECT_EQ(table.CompareBookmarks(fifth, first), 1);
    table.GotoBookmark(fifth);
    EXPECT_EQ(table.FieldByName("Name").AsString(), "B");
    EXPECT_EQ(table.RecNo(), 6);
}

TEST(Sort, AFilteredTableKeepsItsVisibleRecordsInTheNewOrder) {
    TdxMemData table("mdNames");
    testing::LoadNamesAndNumbers(table, MixedCaseRows());
    table.SetOnFilterRecord(
        [](TDataSet& data, bool& accept) { accept = !data.FieldByName("N").IsNull(); });
    table.SetFiltered(true);
    // RecIds 5 and 7 have a null N and drop out of the view.
    EXPECT_EQ(Joined(Column(table, "RecId")), "1 2 3 4 6");
    table.SetSortOptions({kDesc});
    table.SetSortedField("Name");
    EXPECT_EQ(table.RecNo(), 1) << "a filtered view starts again at its first record";
    // All seven records would sort as 2 6 7 5 1 3 4; without the hidden 7 and 5 this remains.
    EXPECT_EQ(Joined(Column(table, "RecId")), "2 6 1 3 4");
}

TEST(Sort, LoadingNumbersRecordsInStreamOrderThenSorts) {
    TdxMemData table("mdNames");
    table.AddField<TStringField>("Name", 20);
    table.AddField<TIntegerField>("N");
    // The name is given before the table is open. It is kept, and the load resolves and applies
    // it.
    table.SetSortedField("N");
    EXPECT_EQ(table.SortField(), nullptr) << "a closed table has no resolved sort field";
    TMemoryStream stream = testing::WriteStream(
        {{"Name", TFieldType::ftString, 20}, {"N", TFieldType::ftInteger, 4}},
        {{Variant("x"), Variant(30)}, {Variant("y"), Variant(10)}, {Variant("z"), Variant(20)}});
    table.LoadFromStream(stream);
    EXPECT_EQ(table.FieldByName("Name").AsString(), "y");
    EXPECT_EQ(Joined(Column(table, "Name")), "y z x");
    // x, y and z got RecIds 1, 2 and 3 as they were read; only then did the sort by N (10, 20, 30)
    // rearrange them.
    EXPECT_EQ(Joined(Column(table, "RecId")), "2 3 1");
    table.Close();
    EXPECT_EQ(table.SortField(), nullptr) << "closing forgets the resolved field";
}

TEST(Sort, AValueThatCannotBeComparedStopsTheSortAndLeavesTheTableUnsorted) {
    // Two decimals of precision 2: 0.5 and a damaged one with the nibble 0xF.
    testing::Bytes bytes;
    // The defined size, 34, covers two leading bytes and 32 bytes of digits. The flag byte written
    // before each value is not part of it.
    bytes.Header().Put(int32_t{1}).Definition(34, 8, "P");
    for (const uint8_t digits : {uint8_t{0x05}, uint8_t{0xF5}}) {
        bytes.Put(uint8_t{1}).Put(uint8_t{2}).Put(uint8_t{1}).Put(digits);
        for (int i = 0; i < 31; ++i) bytes.Put(uint8_t{0});
    }
    TdxMemData table("mdDamaged");
    table.AddField<TBCDField>("P", 4);
    TMemoryStream stream = bytes.Stream();
    table.LoadFromStream(stream);
    ASSERT_EQ(table.RecordCount(), 2);
    table.SetRecNo(2);
    // With just two records, any sort has to compare the sound value with the damaged one, so the
    // exception does not depend on how the sort picks its pairs.
    EXPECT_THROW(table.SetSortedField("P"), EConvertError);
    EXPECT_EQ(table.SortField(), nullptr);
    EXPECT_EQ(Joined(Column(table, "RecId")), "1 2");

    TMemoryStream again = bytes.Stream();
    // The failed sort cleared the resolved field but not the field name, so this load tries the
    // sort again. It throws after the records are stored, which leaves them in stream order.
    EXPECT_THROW(table.LoadFromStream(again), EConvertError) << "the sort field is still P";
    EXPECT_EQ(table.SortField(), nullptr);
    EXPECT_EQ(table.RecNo(), 1) << "the loaded records are there to walk";
    EXPECT_EQ(Joined(Column(table, "RecId")), "1 2");
}

// Names that collation orders in ways byte order does not: case, apostrophes and hyphens that
// weigh almost nothing, letters of the Ukrainian alphabet outside Russian, Latin beside Cyrillic.
std::vector<std::string> HardNames() {
    return {"Кам'янка",
            "Камянка",
            "Кам’янка",
            "Каменка",
            "камінь",
            "Камінь",
            "Ґалаґан",
            "Галаган",
            "галаган",
            "Івано-Франківськ",
            "Іванофранківськ",
            "Їжакевич",
            "Єнакієве",
            "Енергодар",
            "ЄНАКІЄВЕ",
            "м.Київ",
            "м. Київ",
            "Kyiv",
            "kyiv",
            "Київ",
            "Київ-2",
            "Київ2",
            "",
            "-",
            "'",
            "Ь",
            "ь",
            "Я",
            "я",
            "Ярмолинці",
            "Яремче",
            "Щ",
            "Ш",
            "Ї",
            "І",
            "И",
            "Й",
            "О'Брайен",
            "Обрайен",
            "о'брайен"};
}

TEST(SortKeys, OrderEveryPairExactlyAsTheCollationCompares) {
    std::vector<std::string> texts;
    // The keys and the string comparison both work on ANSI text, while the literals are UTF-8.
    for (const std::string& name : HardNames()) texts.push_back(Utf8ToAnsi(name));
    for (bool ignoreCase : {false, true}) {
        for (const std::string& a : texts) {
            // The inner loop runs over the full list, so each text also meets itself and each pair
            // is compared both ways round.
            for (const std::string& b : texts) {
                // compare() promises only the sign of its result, so the sign is reduced to -1, 0
                // or 1 before it is matched with CompareValues.
                const int byKeys = AnsiSortKey(a, ignoreCase).compare(AnsiSortKey(b, ignoreCase));
                const int byCollation =
                    CompareValues(TFieldType::ftString, reinterpret_cast<const uint8_t*>(a.c_str()),
                                  reinterpret_cast<const uint8_t*>(b.c_str()), ignoreCase);
                EXPECT_EQ((byKeys > 0) - (byKeys < 0), byCollation)
                    << AnsiToUtf8(a) << " / " << AnsiToUtf8(b) << " ignoring case " << ignoreCase;
            }
        }
    }
}

// The table's sort, with its cached keys, against the same quicksort comparing every pair with
// CompareValues directly: the arrangements must be the same, record for record.
TEST(SortKeys, ATableSortsAsTheQuicksortOverCompareValuesDoes) {
    for (TFieldType type : {TFieldType::ftString, TFieldType::ftWideString}) {
        for (TdxSortOptions options : {TdxSortOptions{}, TdxSortOptions{kCase},
                                       TdxSortOptions{kDesc}, TdxSortOptions{kDesc, kCase}}) {
            TdxMemData table("mdNames");
            // The field type varies at run time, so the field is made by CreateField and not by
            // the AddField template.
            auto nameField = CreateField(type, 30);
            nameField->SetFieldName("Name");
            table.AddField(std::move(nameField));
            std::vector<std::vector<Variant>> rows;
            const std::vector<std::string> names = HardNames();
            // The step of 7 reaches every name only while the number of names is not a multiple of
            // 7. With 40 names, the 120 rows pass through the whole list three times.
            for (size_t i = 0; i < names.size() * 3; ++i) {
                // Every name three times, and a null now and then, in a scrambled order.
                const std::string& name = names[(i * 7) % names.size()];
                // Rows 5, 16, 27 and so on up to 115 become null, 11 in all, so the names that
                // fall on them appear less often.
                rows.push_back({i % 11 == 5 ? Variant::Null() : Variant(Utf8ToAnsi(name))});
            }
            TMemoryStream stream = testing::WriteStream({{"Name", type, 30}}, rows);
            table.LoadFromStream(stream);

            const TdxMemField& field = *table.MemFields().Find(table.FieldByName("Name"));
            const TdxMemField& recId = *table.MemFields().RecId();
            // Collected before the table is sorted, so the reference starts from load order and
            // owes nothing to the sort under test.
            std::vector<uint8_t*> records;
            for (int i = 0; i < table.StoredRecordCount(); ++i)
                records.push_back(const_cast<uint8_t*>(table.StoredRecord(i)));
            std::vector<int32_t> order(records.size());
            std::iota(order.begin(), order.end(), 0);
            // Sorts indexes into records and leaves the records in place. CompareInOrder applies
            // the direction and the case option; the RecId comparison is kept outside it, so equal
            // values stay in ascending RecId order even under kDesc. As RecIds differ, no two
            // records tie.
            QuickSort(order, [&](int32_t a, int32_t b) {
                const uint8_t* ra = records[static_cast<size_t>(a)];
                const uint8_t* rb = records[static_cast<size_t>(b)];
                const int byValue =
                    CompareInOrder(field, field.ValueOrNull(ra), field.ValueOrNull(rb), options);
                return byValue != 0 ? byValue
                                    : CompareValues(TFieldType::ftInteger, recId.Value(ra),
                                                    recId.Value(rb), false);
            });
            std::vector<std::string> expected;
            for (int32_t i : order) {
                int32_t id;
                // Copied out byte by byte, because a value inside a record block need not be
                // aligned for an int32_t.
                std::memcpy(&id, recId.Value(records[static_cast<size_t>(i)]), sizeof id);
                expected.push_back(std::to_string(id));
            }
            // No sort field is set yet, so this moves nothing; the next call does the one sort
            // that is compared.
            table.SetSortOptions(options);
            table.SetSortedField("Name");
            EXPECT_EQ(Column(table, "RecId"), expected)
                << FieldTypeName(type) << " options " << options.Bits();
        }
    }
}

}  // namespace
}  // namespace kord
