// The order in which an export drives its provider, seen through a provider that only records.
#include <gmock/gmock.h>

#include "grid_export_fixture.h"

namespace kord::testing {
namespace {

using ::testing::ElementsAre;

class ProviderCalls : public GridExportTest {
protected:
    static std::string NameOf(const std::string& call) { return call.substr(0, call.find(' ')); }
};

TEST_F(ProviderCalls, FollowTheFixedOrderOfAnExport) {
    subject.Attach({{"Гімназія", 3, 12, {237257}}, {"Ліцей", 5, 30, {100000}}});
    const std::vector<std::string> calls = ExportRecorded().calls;
    ASSERT_GT(calls.size(), 10u);
    size_t at = 0;
    EXPECT_EQ(calls[at++], "Create " + PathOf("recorded"));
    EXPECT_EQ(calls[at++], "SetBaseStyle");
    // The base style, then one style per laid-out item: 3 band fills and 3 band captions, 13
    // column captions, and per record 3 band fills and 13 cells.
    int styles = 0;
    while (at < calls.size() && calls[at] == "AddStyle") ++styles, ++at;
    EXPECT_EQ(styles, 1 + 6 + 13 + 2 * 16);
    EXPECT_EQ(calls[at++], "SetSheetExtent 13 4 false");
    for (int c = 0; c < 13; ++c) EXPECT_EQ(NameOf(calls[at++]), "SizeColumn") << c;
    // Each text's font is read back from the pool to measure its lines: only the column
    // captions take two lines; the band captions and the records one, the default height.
    while (at < calls.size() && NameOf(calls[at]) == "StyleAt") ++at;
    std::vector<std::string> sized;
    while (at < calls.size() && NameOf(calls[at]) == "SizeRow") sized.push_back(calls[at++]);
    ASSERT_EQ(sized.size(), 1u) << ::testing::PrintToString(sized);
    EXPECT_EQ(sized[0].substr(0, 10), "SizeRow 1 ");
    // The sheet prints as a user of the grid prints it: the band and column captions on every
    // page (in the fixture's English, the page number's text).
    EXPECT_EQ(calls[at++], "SetPageSetup landscape wide 1 titles 0..1 footer &L&A&RPage &P of &N");
    // The base style on every cell, row by row, left to right.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 13; ++c)
            EXPECT_EQ(calls[at++],
                      "ApplyStyleIndex " + std::to_string(c) + "," + std::to_string(r) + " 0");
    // Then the items in layout order: fills cell by cell (a framed copy of the item's style
    // each), values followed by their merge; the header comes first.
    EXPECT_EQ(NameOf(calls[at]), "StyleAt");
    EXPECT_EQ(NameOf(calls[at + 1]), "AddStyle");
    EXPECT_EQ(calls[at + 2].substr(0, 19), "ApplyStyleIndex 0,0");
    std::vector<std::string> values;
    for (; at < calls.size(); ++at) {
        const std::string name = NameOf(calls[at]);
        if (name.rfind("Put", 0) == 0) {
            values.push_back(calls[at]);
            EXPECT_EQ(NameOf(calls[at + 1]), "MergeAndStyle") << calls[at];
        }
        if (name == "SizeColumn" || name == "SetSheetExtent" || name == "SetBaseStyle")
            ADD_FAILURE() << "late " << calls[at];
    }
    EXPECT_EQ(calls.back(), "Finish");
    // Band captions, column captions, then each record's cells left to right.
    ASSERT_EQ(values.size(), 3u + 13u + 2u * 13u);
    EXPECT_EQ(values[3].substr(0, 18), "PutAnsiText 0,1 " + std::string("\xcd\xe0"));
    EXPECT_EQ(values[16].substr(0, 15), "PutAnsiText 0,2");
    EXPECT_EQ(values[18], "PutInteger 2,2 12");
    EXPECT_EQ(values[19], "PutFloat 3,2 23.725700");
}

TEST_F(ProviderCalls, ASheetWithoutIntervalsWritesNoCellsYetFinishes) {
    // A view with no visible column has no header cell, so no column and no cell at all.
    subject.Attach({{"Гімназія", 3, 12}});
    for (int c = 0; c < subject.view->ColumnCount(); ++c)
        subject.view->Columns(c).SetVisible(false);
    for (int b = 0; b < subject.view->BandCount(); ++b) subject.view->Bands(b).SetVisible(false);
    const std::vector<std::string> calls = ExportRecorded().calls;
    EXPECT_EQ(calls.back(), "Finish");
    for (const std::string& call : calls) {
        EXPECT_NE(NameOf(call), "SetSheetExtent");
        EXPECT_NE(NameOf(call), "ApplyStyleIndex");
    }
}

}  // namespace
}  // namespace kord::testing
