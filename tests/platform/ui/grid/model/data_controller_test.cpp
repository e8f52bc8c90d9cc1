/*
 * Checks how the grid's data controller turns the records of a table into shown rows by looking
 * up, formatting, sorting, filtering, grouping and summing them. The fixture registers four items
 * with their edit properties, a test loads rows and attaches the source, and the rows are read
 * back as display texts. Row indexes are positions on screen and change with each sort, filter or
 * expansion; record indexes name the data behind them. Texts inside the controller are in the ANSI
 * code page and become UTF-8 only for comparison. The last test uses an embedded table and takes a
 * plain stable sort as its measure.
 */
#include "platform/ui/grid/model/data_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "data/data_module.h"
#include "platform/core/code_page.h"
#include "platform/core/resource_strings.h"
#include "platform/core/text_compare.h"
#include "platform/core/texts/grid_strings.h"
#include "platform/ui/grid/model/edit_properties.h"
#include "tests/platform/ui/grid_test_tables.h"

namespace kord {
namespace {

using testing::ResultRow;
using testing::ResultTable;
using testing::SchoolTypeTable;

// A controller with the program's items over a result table: name, type (lookup), count and the
// first percentage.
class DataControllerTest : public ::testing::Test {
protected:
    // The type item stores a TypeID but shows the matching TypeName, and with sorting by display
    // text it is also ordered by that name. Percentages show two decimals.
    DataControllerTest() {
        typeProperties.SetKeyFieldNames("TypeID");
        typeProperties.SetListFieldNames("TypeName");
        typeProperties.SetListSource(&types.source);
        percentProperties.SetValueType(TcxSpinEditValueType::vtFloat);
        percentProperties.SetDisplayFormat(",0.00");
        // AddItem returns the item's index, which the tests then pass to sorting, grouping, filter
        // and summary calls.
        name = controller.AddItem("SCName", &textProperties);
        type = controller.AddItem("ScTypeID", &typeProperties);
        count = controller.AddItem("C", &countProperties);
        percent = controller.AddItem("C1Per", &percentProperties);
        controller.SetKeyFieldNames("RecId");
        controller.SetOptions({TcxDataControllerOption::dcoAnsiSort,
                               TcxDataControllerOption::dcoCaseInsensitive,
                               TcxDataControllerOption::dcoSaveExpanding,
                               TcxDataControllerOption::dcoSortByDisplayText});
    }

    // The rows are loaded before the source is attached, so the controller finds them all at once.
    // Sorting may be set before this call as well as after it.
    void Attach(const std::vector<ResultRow>& rows) {
        results.Load(rows);
        controller.SetDataSource(&results.source);
    }

    // The shown texts of an item, row by row; group rows show as "[value]".
    std::vector<std::string> Shown(int item) const {
        std::vector<std::string> texts;
        for (int row = 0; row < controller.RowCount(); ++row) {
            // A group row also carries a record index, that of the first record in the group.
            // Asking for the names therefore shows a group as its first name in brackets.
            const TcxDataRowInfo& info = controller.Rows(row);
            const std::string text = AnsiToUtf8(controller.DisplayText(info.RecordIndex, item));
            texts.push_back(info.Kind == TcxDataRowKind::rkGroup ? "[" + text + "]" : text);
        }
        return texts;
    }

    SchoolTypeTable types;
    ResultTable results;
    TcxTextEditProperties textProperties;
    TcxLookupComboBoxProperties typeProperties;
    TcxSpinEditProperties countProperties;
    TcxSpinEditProperties percentProperties;
    // Declared after the tables and properties, so it is destroyed before them and the pointers it
    // was given stay valid for its whole life.
    TcxGridDBDataController controller;
    int name = -1, type = -1, count = -1, percent = -1;
};

using Strings = std::vector<std::string>;

TEST_F(DataControllerTest, DisplayTextsFormatNumbersAndLookUpTypeNames) {
    // Percentages are given in ten-thousandths: 237257 is 23.7257 and shows as 23.73, while
    // 1000000 is 100.00. A missing value shows as an empty text, unlike zero, which shows as 0.00.
    Attach({{"Ліцей №1", 5, 1079, {237257}},
            {"Гімназія", 3, 12, {1000000}},
            {"Школа", 8, 3, {0}},
            {"Без даних", 77, 1, {std::nullopt}}});
    EXPECT_EQ(Shown(percent), (Strings{"23.73", "100.00", "0.00", ""}));
    // Type 77 is not in the lookup table, so its text is empty instead of the bare key.
    EXPECT_EQ(Shown(type), (Strings{"Ліцей", "Гімназія", "Колегіум", ""}));
    EXPECT_EQ(Shown(count), (Strings{"1079", "12", "3", "1"}));
    // Rounding concerns the shown text alone; the value keeps all four decimals.
    EXPECT_EQ(controller.Value(0, percent).AsCurrency(), Currency{237257});
}

TEST_F(DataControllerTest, SortsNamesInUkrainianOrderIgnoringCaseAndApostrophes) {
    Attach({{"ліцей"},
            {"Гімназія №2"},
            {"Ґрунтова школа"},
            {"гімназія"},
            {"Академія"},
            {"Їжакевича школа"},
            {"Іванківська школа"},
            {"Єланецька школа"},
            {"Кам'янка"},
            {"Камінь"},
            {"Камянка"},
            {"камянка"}});
    // Ґ must follow Г, Є come before І, and Ї follow І. The apostrophe is skipped at first, so
    // "Камінь" and "Кам'янка" are decided by і against я.
    controller.ChangeSorting(name, TcxDataSortOrder::soAscending);
    // Names equal but for an apostrophe or letter case tie on their words and are ordered whole.
    EXPECT_EQ(Shown(name), (Strings{"Академія", "гімназія", "Гімназія №2", "Ґрунтова школа",
                                    "Єланецька школа", "Іванківська школа", "Їжакевича школа",
                                    "Камінь", "Кам'янка", "Камянка", "камянка", "ліцей"}));
    // Ignoring case the last two are one value: they keep the table's order either way.
    controller.ChangeSorting(name, TcxDataSortOrder::soDescending);
    // The first five are enough to show the direction: "Кам'янка" has moved behind the two
    // spellings without an apostrophe, while those two stand as before.
    const Strings descending = Shown(name);
    EXPECT_EQ((Strings{descending.begin(), descending.begin() + 5}),
              (Strings{"ліцей", "Камянка", "камянка", "Кам'янка", "Камінь"}));
    EXPECT_EQ(Shown(name).front(), "ліцей");
    EXPECT_EQ(Shown(name).back(), "Академія");
}

TEST_F(DataControllerTest, SortsByTheLookupTextAndThenByTheNextKey) {
    Attach({{"Б", 1}, {"А", 5}, {"В", 3}, {"Г", 3}, {"Ґ", 1}});
    controller.ChangeSorting(type, TcxDataSortOrder::soAscending);
    // A second call adds a further key and keeps the first, as the sort indexes 0 and 1 confirm.
    // Within type 3 the names run "Г", "В", and within type 1 "Ґ", "Б".
    controller.ChangeSorting(name, TcxDataSortOrder::soDescending);
    // Гімназія (3) < Загальноосвітня школа (1) < Ліцей (5), though the keys order otherwise.
    EXPECT_EQ(Shown(name), (Strings{"Г", "В", "Ґ", "Б", "А"}));
    EXPECT_EQ(controller.SortIndex(type), 0);
    EXPECT_EQ(controller.SortIndex(name), 1);
}

TEST_F(DataControllerTest, NumbersSortByValueNullsFirst) {
    // The values are 10.00, none, 9.50 and 100.00. Compared as texts, 9.50 would come last, so
    // this order shows that numbers go by value even with sorting by display text switched on.
    Attach({{"a", 1, 1, {100000}},
            {"b", 1, 1, {std::nullopt}},
            {"c", 1, 1, {95000}},
            {"d", 1, 1, {1000000}}});
    controller.ChangeSorting(percent, TcxDataSortOrder::soAscending);
    EXPECT_EQ(Shown(name), (Strings{"b", "c", "a", "d"}));
}

TEST_F(DataControllerTest, ReattachingReturnsToTheDeclaredOrderAndKeepsTheFocusedRecord) {
    controller.ChangeSorting(name, TcxDataSortOrder::soAscending);
    // Makes the present sorting, by name ascending, the one that a new attachment returns to. It
    // has to be called before the sorting is changed below.
    controller.StoreSortingAsDeclared();
    Attach({{"В", 1, 3}, {"А", 1, 1}, {"Б", 1, 2}});
    controller.ClearSorting(false);
    controller.ChangeSorting(count, TcxDataSortOrder::soDescending);
    EXPECT_EQ(Shown(name), (Strings{"В", "Б", "А"}));
    controller.SetFocusedRowIndex(1);  // Б

    // Detaching leaves no rows and no focus, yet the controller must remember which record had it.
    controller.SetDataSource(nullptr);
    EXPECT_EQ(controller.RowCount(), 0);
    EXPECT_EQ(controller.FocusedRowIndex(), -1);
    controller.SetDataSource(&results.source);
    // The stored order by name is back and the sorting by count is gone. "Б" is found again by its
    // key and stands at row 1 in this order.
    EXPECT_EQ(Shown(name), (Strings{"А", "Б", "В"}));
    EXPECT_EQ(controller.SortOrder(count), TcxDataSortOrder::soNone);
    EXPECT_EQ(controller.FocusedRowIndex(), 1);
}

TEST_F(DataControllerTest, FocusAndTheDataSetsCurrentRecordFollowEachOther) {
    Attach({{"В"}, {"А"}, {"Б"}});
    controller.ChangeSorting(name, TcxDataSortOrder::soAscending);
    // Row 2 in name order is "В", the table's first record, so moving the focus has to move the
    // table's cursor to another position than the row number.
    controller.SetFocusedRowIndex(2);
    EXPECT_EQ(AnsiToUtf8(results.table.FieldByName("SCName").AsString()), "В");
    results.table.Next();  // А, the next record in the table's own order
    EXPECT_EQ(controller.FocusedRowIndex(), 0);
}

TEST_F(DataControllerTest, RefilteringTheTableRereadsTheRecords) {
    Attach({{"А", 1, 1, {}, "0510400000"}, {"Б", 1, 1, {}, "0520200000"}});
    EXPECT_EQ(controller.RowCount(), 2);
    int changes = 0;
    controller.OnDataChanged = [&] { ++changes; };
    results.table.SetOnFilterRecord([](TDataSet& data, bool& accept) {
        accept = data.FieldByName("ID").AsString() == "0520200000";
    });
    // Notifications are held back while the filter is switched on and refreshed, and the
    // controller catches up once controls are enabled again.
    results.table.DisableControls();
    results.table.SetFiltered(true);
    results.table.RefreshFilter();
    results.table.EnableControls();
    // At least one notification is required; how many there are is left open.
    EXPECT_GE(changes, 1);
    EXPECT_EQ(Shown(name), (Strings{"Б"}));
    results.table.Close();
    EXPECT_EQ(controller.RowCount(), 0);
}

// --- the grid's filter ----------------------------------------------------------------------

std::vector<ResultRow> FilterRows() {
    // The rows hold the edge cases the conditions need: an empty name, a missing percentage next
    // to a zero one, and names that differ in letter case. No sorting is set, so expected names
    // follow this order.
    return {{"Ліцей №1", 5, 120, {237257}}, {"Гімназія", 3, 40, {std::nullopt}},
            {"Школа №2", 1, 300, {100000}}, {"школа №12", 1, 15, {0}},
            {"", 8, 7, {500000}},           {"Вечірня школа", 9, 60, {1000000}}};
}

// A case adds its conditions to the root list it is handed and receives the item indexes as
// arguments, so that it needs nothing from the fixture.
struct FilterCase {
    const char* title;
    std::function<void(TcxFilterCriteriaItemList&, int name, int type, int count, int percent)>
        build;
    Strings expected;
};

TEST_F(DataControllerTest, FilterConditionsAdmitTheRightRows) {
    using Op = TcxFilterOperatorKind;
    using Bool = TcxFilterBoolOperatorKind;
    // Filter values must be in the controller's code page, so literals are converted before they
    // are compared with stored names.
    const auto text = [](const char* utf8) { return testing::Ansi(utf8); };
    const FilterCase cases[] = {
        {"equals ignores case",
         [&](auto& root, int n, int, int, int) {
             root.AddItem(n, Op::foEqual, text("ШКОЛА №2"), "");
         },
         {"Школа №2"}},
        {"does not equal",
         [&](auto& root, int, int, int c, int) {
             root.AddItem(c, Op::foNotEqual, Variant(40), "");
         },
         {"Ліцей №1", "Школа №2", "школа №12", "", "Вечірня школа"}},
        {"less and greater or equal",
         [&](auto& root, int, int, int c, int) {
             // The two bounds are joined by AND: 120 itself is left out and 15 itself let in,
             // which leaves 40, 15 and 60.
             root.AddItem(c, Op::foLess, Variant(120), "");
             root.AddItem(c, Op::foGreaterEqual, Variant(15), "");
         },
         {"Гімназія", "школа №12", "Вечірня школа"}},
        {"less or equal and greater",
         [&](auto& root, int, int, int c, int) {
             // The same idea with the bounds swapped: 120 is let in and 40 left out, which leaves
             // 120 and 60.
             root.AddItem(c, Op::foLessEqual, Variant(120), "");
             root.AddItem(c, Op::foGreater, Variant(40), "");
         },
         {"Ліцей №1", "Вечірня школа"}},
        {"percentages against a currency value",
         [&](auto& root, int, int, int, int p) {
             // The bound equals the first row's percentage exactly, so that row fails; 50.00 and
             // 100.00 pass, and the missing value does not count as greater.
             root.AddItem(p, Op::foGreater, Variant(Currency{237257}), "");
         },
         {"", "Вечірня школа"}},
        {"like with both wildcards",
         [&](auto& root, int n, int, int, int) {
             // The underscore stands for exactly one character, so "школа №12" has one too many.
             root.AddItem(n, Op::foLike, text("%школа №_"), "");
         },
         {"Школа №2"}},
        {"not like",
         [&](auto& root, int n, int, int, int) {
             // An empty name does not contain the word either, so it passes the negated test.
             root.AddItem(n, Op::foNotLike, text("%школа%"), "");
         },
         {"Ліцей №1", "Гімназія", ""}},
        {"blanks",
         [&](auto& root, int, int, int, int p) {
             // Blank means that there is no value: the row with a percentage of zero is not
             // admitted.
             root.AddItem(p, Op::foBlank, Variant::Null(), "");
         },
         {"Гімназія"}},
        {"non-blank names",
         [&](auto& root, int n, int, int, int) {
             // For a text, the empty string counts as blank, so the fifth row drops out.
             root.AddItem(n, Op::foNonBlank, Variant::Null(), "");
         },
         {"Ліцей №1", "Гімназія", "Школа №2", "школа №12", "Вечірня школа"}},
        {"a value list of lookup texts",
         [&](auto& root, int, int t, int, int) {
             // The list is compared with the shown type names, not with the stored keys; types 5
             // and 8 match.
             root.AddItem(t, Op::foInList,
                          Variant(std::vector<Variant>{text("Ліцей"), text("Колегіум")}), "");
         },
         {"Ліцей №1", ""}},
        {"lookup texts order by text",
         [&](auto& root, int, int t, int, int) { root.AddItem(t, Op::foLess, text("К"), ""); },
         {"Гімназія", "Школа №2", "школа №12", "Вечірня школа"}},
        {"OR of two conditions",
         [&](auto& root, int, int, int c, int) {
             root.SetBoolOperator(Bool::fboOr);
             root.AddItem(c, Op::foEqual, Variant(7), "");
             root.AddItem(c, Op::foEqual, Variant(300), "");
         },
         {"Школа №2", ""}},
        {"a nested OR inside AND",
         [&](auto& root, int n, int, int c, int) {
             // Three names contain the word, with counts 300, 15 and 60. The inner OR asks for
             // less than 20 or more than 200, so 60 falls out.
             root.AddItem(n, Op::foLike, text("%школа%"), "");
             auto& either = root.AddItemList(Bool::fboOr);
             either.AddItem(c, Op::foLess, Variant(20), "");
             either.AddItem(c, Op::foGreater, Variant(200), "");
         },
         {"Школа №2", "школа №12"}},
    };
    Attach(FilterRows());
    for (const FilterCase& c : cases) {
        controller.Filter().Clear();
        // The OR case changes the root's operator, so it is set back to AND explicitly before each
        // case.
        controller.Filter().Root().SetBoolOperator(TcxFilterBoolOperatorKind::fboAnd);
        controller.Filter().BeginUpdate();
        c.build(controller.Filter().Root(), name, type, count, percent);
        controller.Filter().EndUpdate();
        EXPECT_EQ(Shown(name), c.expected) << c.title;
    }
    // Switching the filter off brings back all six rows although the last case's conditions are
    // still in place.
    controller.Filter().SetActive(false);
    EXPECT_EQ(controller.RowCount(), 6);
}

TEST_F(DataControllerTest, RemovingAColumnsConditionsKeepsTheOthers) {
    Attach(FilterRows());
    auto& root = controller.Filter().Root();
    // Five of the six counts exceed 10; the row with 7 is the exception.
    root.AddItem(count, TcxFilterOperatorKind::foGreater, Variant(10), "10");
    auto& nameList = root.AddItemList(TcxFilterBoolOperatorKind::fboOr);
    nameList.AddItem(name, TcxFilterOperatorKind::foLike, testing::Ansi("Ш%"), "Ш%");
    nameList.AddItem(name, TcxFilterOperatorKind::foLike, testing::Ansi("Г%"), "Г%");
    EXPECT_EQ(Shown(name), (Strings{"Гімназія", "Школа №2", "школа №12"}));
    EXPECT_TRUE(controller.Filter().HasItemsOf(name));
    // The name conditions sit in a nested list, so removal has to search below the root. The
    // emptied OR list must then reject nothing: the five rows admitted by the count remain.
    controller.Filter().RemoveItemsOf(name);
    EXPECT_FALSE(controller.Filter().HasItemsOf(name));
    EXPECT_TRUE(controller.Filter().HasItemsOf(count));
    EXPECT_EQ(controller.RowCount(), 5);
}

TEST(LikePattern, WildcardsAndCase) {
    struct Case {
        const char* text;
        const char* pattern;
        bool matches;
    };
    // A pattern has to cover the whole text. For "%ab_" on "abcabd", the first "ab" leaves "abd"
    // over, so the match must be tried again from the second one. In "л%" and "%ЦЕЙ" letter case
    // is ignored, and a percent sign can match itself as any other character.
    const Case cases[] = {
        {"Ліцей", "л%", true},    {"Ліцей", "%ЦЕЙ", true},  {"Ліцей", "Л_цей", true},
        {"Ліцей", "Л_ей", false}, {"Ліцей", "%", true},     {"", "%", true},
        {"", "_", false},         {"abcabd", "%ab_", true}, {"abc", "a%b%c%", true},
        {"abc", "abcd", false},   {"100%", "100%", true},   {"Їжак", "ї%", true},
    };
    for (const Case& c : cases) {
        // Both sides are converted first: in UTF-8 a Cyrillic letter takes two bytes, and an
        // underscore that stands for one would then fail on "Л_цей".
        EXPECT_EQ(MatchesLikePattern(Utf8ToAnsi(c.text), Utf8ToAnsi(c.pattern)), c.matches)
            << c.text << " like " << c.pattern;
    }
}

// --- grouping -------------------------------------------------------------------------------

TEST_F(DataControllerTest, GroupsByTheLookupTextWithExpandAndCollapse) {
    controller.ChangeSorting(name, TcxDataSortOrder::soAscending);
    Attach({{"Б", 1}, {"А", 5}, {"В", 3}, {"Г", 1}, {"Ґ", 5}});
    // Grouping also sorts by the grouped item, ascending unless told otherwise, and starts with
    // the groups collapsed, so three group rows are all there is.
    controller.ChangeGroupIndex(type, 0);
    EXPECT_EQ(controller.SortOrder(type), TcxDataSortOrder::soAscending);
    EXPECT_EQ(Shown(type), (Strings{"[Гімназія]", "[Загальноосвітня школа]", "[Ліцей]"}));

    // Expanding row 1 inserts its records right below it, in name order, and pushes the last group
    // from row 2 to row 4.
    controller.ChangeRowExpanding(1, true, false);
    EXPECT_EQ(Shown(name), (Strings{"[В]", "[Б]", "Б", "Г", "[А]"}));
    EXPECT_EQ(controller.Rows(2).Level, 1);
    EXPECT_EQ(controller.Rows(2).ParentRowIndex, 1);
    EXPECT_TRUE(controller.IsRowExpanded(1));

    // The focused record is about to be hidden. Collapsing must hand the focus to the group row
    // that contains it, row 1.
    controller.SetFocusedRowIndex(3);  // Г
    controller.ChangeRowExpanding(1, false, false);
    EXPECT_EQ(controller.RowCount(), 3);
    EXPECT_EQ(controller.FocusedRowIndex(), 1);

    controller.FullExpand();
    // Three group rows and five records.
    EXPECT_EQ(controller.RowCount(), 8);
    // The record index is kept because row 7 ceases to exist on collapsing. The record is then
    // reported at the row of its collapsed group, row 2.
    const int hidden = controller.Rows(7).RecordIndex;  // Ґ
    controller.FullCollapse();
    EXPECT_EQ(controller.RowIndexOfRecord(hidden), 2);
}

TEST_F(DataControllerTest, TwoGroupLevelsKeepTheirExpansionAcrossAResort) {
    Attach({{"А", 1, 10}, {"Б", 1, 20}, {"В", 1, 10}, {"Г", 3, 10}});
    controller.ChangeGroupIndex(type, 0);
    controller.ChangeGroupIndex(count, 1);
    // The types make the outer level and the counts the inner one, so each record has two group
    // rows above it and level 2. "А" and "В" share type 1 and count 10, while "Б" has a group of
    // its own.
    controller.FullExpand();
    EXPECT_EQ(Shown(name), (Strings{"[Г]", "[Г]", "Г", "[А]", "[А]", "А", "В", "[Б]", "Б"}));
    EXPECT_EQ(controller.Rows(5).Level, 2);

    // Row 1 is the inner group that holds "Г". After the new sorting it must still be collapsed,
    // so the record's own row is missing below, while the groups now open with "В" instead of "А".
    controller.ChangeRowExpanding(1, false, false);  // Гімназія / 10
    controller.ChangeSorting(name, TcxDataSortOrder::soDescending);
    EXPECT_EQ(Shown(name), (Strings{"[Г]", "[Г]", "[В]", "[В]", "В", "А", "[Б]", "Б"}));

    // An index of -1 takes the item out of the grouping, and the level that was inside moves up to
    // 0.
    controller.ChangeGroupIndex(type, -1);
    EXPECT_EQ(controller.GroupedItems().size(), 1u);
    EXPECT_EQ(controller.Groups(0).Level, 0);
}

// --- summaries ------------------------------------------------------------------------------

TEST_F(DataControllerTest, FooterSummariesOfEveryKind) {
    Attach({{"А", 1, 10, {100000}}, {"Б", 1, 20, {std::nullopt}}, {"В", 3, 5, {250000}}});
    auto& footer = controller.FooterSummaryItems();
    struct Case {
        int item;
        TcxSummaryKind kind;
        const char* expected;
    };
    // Blank values take no part: the percentages sum to 10.00 + 25.00 = 35.00, count 2 and average
    // 17.50. The counts average 35 / 3, shown as 11.67. For the type, the smallest value is the
    // first of the shown names, not the lowest key.
    const Case cases[] = {
        {count, TcxSummaryKind::skSum, "35"},
        {count, TcxSummaryKind::skMin, "5"},
        {count, TcxSummaryKind::skMax, "20"},
        {count, TcxSummaryKind::skCount, "3"},
        {count, TcxSummaryKind::skAverage, "11.67"},
        {percent, TcxSummaryKind::skSum, "35.00"},
        {percent, TcxSummaryKind::skCount, "2"},
        {percent, TcxSummaryKind::skAverage, "17.50"},
        {percent, TcxSummaryKind::skMin, "10.00"},
        {name, TcxSummaryKind::skMax, "В"},
        {type, TcxSummaryKind::skMin, "Загальноосвітня школа"},
    };
    for (const Case& c : cases) {
        // The list is emptied for each case, so index 0 below refers to the summary just added.
        footer.Clear();
        footer.Add(c.item, TcxSummaryPosition::spFooter, c.kind);
        const std::string text = footer.Items(0).FormattedText(
            controller.FooterSummaryValue(0), true, controller.ItemProperties(c.item));
        EXPECT_EQ(AnsiToUtf8(text), c.expected) << static_cast<int>(c.kind);
    }
    footer.Clear();
    footer.Add(percent, TcxSummaryPosition::spFooter, TcxSummaryKind::skSum);
    // The sum keeps the type of its column. The format set next changes its text alone, takes
    // precedence over the column's two decimals and may contain fixed words.
    EXPECT_EQ(controller.FooterSummaryValue(0).Type(), VarType::Currency);
    footer.Items(0).SetFormat(Utf8ToAnsi("Разом: 0.0"));
    EXPECT_EQ(AnsiToUtf8(footer.Items(0).FormattedText(controller.FooterSummaryValue(0), true,
                                                       &percentProperties)),
              "Разом: 35.0");
}

TEST_F(DataControllerTest, GroupSummariesCoverEmptyAndBlankGroups) {
    Attach({{"А", 1, 10, {100000}}, {"Б", 1, 20, {300000}}, {"В", 3, 5, {std::nullopt}}});
    controller.ChangeGroupIndex(type, 0);
    auto& group = controller.DefaultGroupSummaryItems();
    group.Add(percent, TcxSummaryPosition::spGroup, TcxSummaryKind::skSum);
    // An item of -1 belongs to no column, so this counts records, blank percentages included.
    group.Add(-1, TcxSummaryPosition::spGroup, TcxSummaryKind::skCount);
    group.Add(percent, TcxSummaryPosition::spFooter, TcxSummaryKind::skAverage);
    // Groups: Гімназія (В, blank percentage), Загальноосвітня школа (А, Б).
    EXPECT_TRUE(controller.GroupSummaryValue(0, 0).IsNull());
    EXPECT_EQ(controller.GroupSummaryValue(0, 1).AsInteger(), 1);
    EXPECT_TRUE(controller.GroupSummaryValue(0, 2).IsNull());
    // 10.00 and 30.00 give 40.00, which is 400000 in ten-thousandths, and an average of 20.
    EXPECT_EQ(controller.GroupSummaryValue(1, 0).AsCurrency(), Currency{400000});
    EXPECT_DOUBLE_EQ(controller.GroupSummaryValue(1, 2).AsDouble(), 20.0);
    // The group row's text takes the summaries placed in the group and leaves out both null ones
    // and the footer's average, so the first group shows nothing but its count.
    EXPECT_EQ(AnsiToUtf8(controller.GroupSummaryText(0)), "(Count=1)");
    EXPECT_EQ(AnsiToUtf8(controller.GroupSummaryText(1)), "(Sum=40.00, Count=2)");

    // No count exceeds 100, so the groups disappear with their records, and a footer count over no
    // rows is 0, not null.
    controller.Filter().Root().AddItem(count, TcxFilterOperatorKind::foGreater, Variant(100),
                                       "100");
    EXPECT_EQ(controller.GroupCount(), 0);
    controller.FooterSummaryItems().Add(count, TcxSummaryPosition::spFooter,
                                        TcxSummaryKind::skCount);
    EXPECT_EQ(controller.FooterSummaryValue(0).AsInteger(), 0);
}

TEST_F(DataControllerTest, OutOfRangeQueriesRaiseTheDataControllerTexts) {
    Attach({{"А"}});
    EXPECT_THROW(controller.Rows(5), EcxDataControllerError);
    EXPECT_THROW(controller.Value(9, name), EcxDataControllerError);
    // The message is part of what is tested, so the exception is caught by hand; FAIL reports the
    // case where nothing was thrown.
    try {
        controller.DisplayText(0, 42);
        FAIL();
    } catch (const EcxDataControllerError& error) {
        EXPECT_STREQ(error.what(), "ItemIndex out of range");
    }
    // Without a key field a search by key cannot be answered, and that is an error rather than a
    // record not found.
    controller.SetKeyFieldNames("");
    EXPECT_THROW(controller.FindRecordIndexByKey(Variant(1)), EcxDataControllerError);
}

// Puts a key's built-in text back when a test ends.
struct RestoreText {
    const TcxResourceString& key;
    // Runs on each way out of the test, a failed assertion or an exception included. The texts are
    // shared by the whole process, so a changed one would reach other tests.
    ~RestoreText() { cxSetResourceString(key, key.builtIn); }
};

TEST(DataController, ItsErrorsCarryTheCurrentTextOfTheirKey) {
    // Created before the text is replaced, so there is no moment at which the change could outlast
    // the test. The error must use the text in force when it is thrown.
    RestoreText restore{scxDataRowIndexError};
    cxSetResourceString(scxDataRowIndexError, Utf8ToAnsi("Індекс строчки за межами діапазону"));
    TcxGridDBDataController controller;
    try {
        controller.Rows(0);
        FAIL() << "no rows, yet row 0 was given";
    } catch (const EcxDataControllerError& error) {
        EXPECT_STREQ(error.what(), "Індекс строчки за межами діапазону");
    }
}

// On an embedded per-school table the rows are, one for one, those of a stable sort of the records
// by the locale's comparison of their names: ascending and descending, with and without regard to
// case, and again when the view is attached anew.
TEST(DataControllerOnEmbeddedTables, OrdersNamesRowForRowAsComparingThemDoes) {
    // The module owns the table and its source, and being declared first it outlives the
    // controller attached to them.
    TDataM module;
    TDataM::LoadTableFromResource("mdUKR", module.mdUKR);
    TcxTextEditProperties textProperties;
    TcxGridDBDataController controller;
    const int name = controller.AddItem("SCName", &textProperties);
    controller.SetKeyFieldNames("RecId");
    std::vector<std::string> names;
    // Names are collected in the table's own order, so a position in this list is also the record
    // index that the controller reports.
    for (module.mdUKR.First(); !module.mdUKR.Eof(); module.mdUKR.Next())
        names.push_back(module.mdUKR.FieldByName("SCName").AsString());
    ASSERT_GT(names.size(), 10000u);
    for (const bool ignoreCase : {false, true}) {
        TcxDataControllerOptions options{TcxDataControllerOption::dcoAnsiSort};
        if (ignoreCase) options.Include(TcxDataControllerOption::dcoCaseInsensitive);
        controller.SetOptions(options);
        for (const TcxDataSortOrder order :
             {TcxDataSortOrder::soAscending, TcxDataSortOrder::soDescending}) {
            std::vector<int> expected(names.size());
            std::iota(expected.begin(), expected.end(), 0);
            // The sort is stable and only swaps the sign of the comparison for descending order.
            // Equal names thus keep the table's order both ways, which reversing an ascending
            // result would not give.
            std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
                const int c = CompareAnsiText(names[static_cast<size_t>(a)],
                                              names[static_cast<size_t>(b)], ignoreCase);
                return order == TcxDataSortOrder::soAscending ? c < 0 : c > 0;
            });
            for (int attach = 0; attach < 2; ++attach) {
                // The second round detaches and attaches the same source again, so an order kept
                // from the first round has to give the same rows.
                controller.SetDataSource(nullptr);
                controller.SetDataSource(&module.dsUKR);
                // ChangeSorting adds to the keys already there, so the sorting of the round before
                // must be cleared first.
                controller.ClearSorting(false);
                controller.ChangeSorting(name, order);
                std::vector<int> shown;
                for (int row = 0; row < controller.RowCount(); ++row)
                    shown.push_back(controller.Rows(row).RecordIndex);
                // The vectors are compared as one condition, so a failure prints the options and
                // not many thousands of indexes.
                EXPECT_TRUE(shown == expected) << ignoreCase << " " << static_cast<int>(order);
            }
        }
    }
    // The order kept for those records is not the order of others: a region's schools.
    TDataM::LoadTableFromResource("mdRegions", module.mdRegions);
    ASSERT_TRUE(module.mdRegions.Locate("ID", Variant("0500000000"), {}));
    // TerLevel is not local to this test, so it is put back to 0 as soon as the filter has been
    // switched on.
    TerLevel = 1;
    module.mdUKR.SetFiltered(true);
    TerLevel = 0;
    // Names are compared here instead of record indexes, because the filtered table numbers its
    // records differently.
    std::vector<std::string> expected;
    for (module.mdUKR.First(); !module.mdUKR.Eof(); module.mdUKR.Next())
        expected.push_back(module.mdUKR.FieldByName("SCName").AsString());
    ASSERT_FALSE(expected.empty());
    // The loops above ended with letter case ignored and descending order, and that sorting is
    // still in force; the expected names have to be sorted the same way.
    std::stable_sort(
        expected.begin(), expected.end(),
        [](const std::string& a, const std::string& b) { return CompareAnsiText(a, b, true) > 0; });
    std::vector<std::string> shown;
    for (int row = 0; row < controller.RowCount(); ++row)
        shown.push_back(controller.Value(controller.Rows(row).RecordIndex, name).AsAnsiString());
    EXPECT_TRUE(shown == expected);
}

}  // namespace
}  // namespace kord
