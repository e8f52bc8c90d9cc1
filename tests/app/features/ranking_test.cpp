// The ranking of a territory's schools as a user opens it (Ctrl+R, a row's menu, the search):
// its order and shared places against a computation of this test's own, the schools left out
// below the threshold, and the measures the user switches between.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <map>

#include "features_fixture.h"
#include "tests/platform/ui/widget_events.h"

namespace kord {
namespace {

using testing::AllRows;
using testing::MainFormFixture;

// Places by a measure worked out here: exact fractions from the stored ten-thousandths, the
// better first, equal values sharing the place of the first of them.
struct Expected {
    // Keyed by record number, so a row of the window can be checked by its school whatever its
    // position in the list.
    std::map<int, int> placeOfRecId;
    int leftOut = 0;
};

// Keeps the region's rows with at least `least` candidates, turns the measure into a fraction
// num/den where larger is better, then places each school by counting those strictly ahead of it.
// Comparing all pairs needs no sort, so the result does not lean on any ordering the window uses.
Expected ExpectedPlaces(const std::vector<testing::ResultRow>& rows, const std::string& region,
                        int measure, int least) {
    struct Value {
        long long num;
        long long den;
        int recId;
    };
    std::vector<Value> values;
    Expected expected;
    // Band midpoints times four, which makes them whole: 111.75 becomes 447 and 197.5 becomes 790.
    // Whole numbers keep the mean exact, so equal means are found equal without rounding.
    const long long quarters[10] = {447, 519, 572, 624, 669, 712, 747, 771, 790, 800};
    for (const auto& row : rows) {
        if (row.parentId != region) continue;
        // The threshold is inclusive: with 10, a school of 10 candidates is placed and one of 9 is
        // left out. The region is tested first, so leftOut counts this region's schools alone.
        if (row.candidates < least) {
            ++expected.leftOut;
            continue;
        }
        // Declared inside the loop because the mean adds up over the ten bands and must start from
        // zero for each school.
        long long num = 0, den = 0;
        if (measure == 0) {
            for (size_t b = 0; b < 10; ++b) {
                num += row.percent[b] * quarters[b];
                den += row.percent[b];
            }
            // Undoes the factor of four in the midpoints. A school with its whole share of 10000
            // in the first band gives 4470000 / 40000 = 111.75.
            den *= 4;
        } else if (measure == 1) {
            num = row.percent[7] + row.percent[8] + row.percent[9];
            den = 1;
        } else {
            // The sign is turned so that larger stays better for every measure: shares of 500 and
            // 800 become -500 and -800, and the first one wins.
            num = -row.percent[0];  // fewer below 124 is better
            den = 1;
        }
        values.push_back({num, den, row.recId});
    }
    for (const Value& a : values) {
        int better = 0;
        // Cross-multiplying compares the fractions without dividing, which holds as long as the
        // denominators are positive. A tie adds nothing to `better`, so values 190, 190, 150 get
        // places 1, 1, 3. The products of the mean can exceed 32 bits, hence long long.
        for (const Value& b : values) better += b.num * a.den > a.num * b.den ? 1 : 0;
        expected.placeOfRecId[a.recId] = better + 1;
    }
    return expected;
}

TEST(Ranking, ARegionsSchoolsArePlacedAsWorkedOutHereWithTiesSharingAPlace) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    ASSERT_TRUE(form.FocusTerritory("0500000000"));
    // Page 2 is mathematics, the same subject as the MDMAT table that the expected places are
    // computed from.
    form.ActivatePage(2);
    form.Features().Actions().FindAction("acRank")->Execute();
    TRankingWindow& window = form.Features().Ranking();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.LeastCandidates().value(), 10);
    const auto rows = AllRows("MDMAT");
    // Maps the zero-based number in the window's "Row" field to the one-based recId: stored row 0
    // is record 1.
    std::map<int, int> recIdOfStored;  // stored order is the record number order
    for (const auto& row : rows) recIdOfStored[row.recId - 1] = row.recId;

    for (int measure = 0; measure < 3; ++measure) {
        window.MeasureList().setCurrentIndex(measure);
        const Expected expected = ExpectedPlaces(rows, "0500000000", measure, 10);
        const TcxGridDBBandedTableView& view = window.Sheet().View();
        // Has to hold before the rows are walked, since it shows that neither side has more
        // schools than the other.
        ASSERT_EQ(view.RecordCount(), static_cast<int>(expected.placeOfRecId.size())) << measure;
        int previous = 0;
        bool tied = false;
        for (int i = 0; i < view.RecordCount(); ++i) {
            const TcxGridRecord record = view.Records(i);
            const int stored = view.Value(record, *view.FindColumnByFieldName("Row")).AsInteger();
            const int place = view.Value(record, *view.FindColumnByFieldName("Place")).AsInteger();
            EXPECT_EQ(place, expected.placeOfRecId.at(recIdOfStored.at(stored)))
                << measure << " row " << i;
            // Places may repeat but must not fall from one row to the next.
            EXPECT_GE(place, previous) << "shown by place";
            tied = tied || place == previous;
            previous = place;
        }
        if (measure > 0) {
            EXPECT_TRUE(tied) << "shares of whole candidates tie often";
        }
        EXPECT_NE(window.Summary().text().indexOf(QString::number(expected.leftOut)), -1)
            << window.Summary().text().toStdString();
    }

    // The loop leaves the last measure chosen, which is why the expectation below is computed for
    // measure 2.
    window.LeastCandidates().setValue(40);
    const Expected fewer = ExpectedPlaces(rows, "0500000000", 2, 40);
    EXPECT_EQ(window.Sheet().View().RecordCount(), static_cast<int>(fewer.placeOfRecId.size()));
    EXPECT_EQ(window.Ranking().leftOut, fewer.leftOut);
}

TEST(Ranking, ARowsMenuRanksItsDistrictWithTheSchoolFocused) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    ASSERT_TRUE(form.FocusTerritory("0520200000"));
    TcxGridDBBandedTableView& view = form.View(0);
    const TcxGridRowViewInfo& row = view.ViewInfo().Rows().at(2);
    testing::RightClick(form.Grid(0), testing::CenterOf(row.Bounds),
                        QString::fromUtf8("&Рейтинг закладів: Барський район"));
    const std::optional<TShownResultRow> school = FocusedResultRow(view);
    ASSERT_TRUE(school.has_value());
    TRankingWindow& window = form.Features().Ranking();
    EXPECT_EQ(window.TerritoryId(), "0520200000");
    const TcxGridRecord focused = window.Sheet().View().FocusedRecord();
    // A school below the default threshold of 10 is not in the ranking, so there is no row of its
    // own to find focused.
    if (school->candidates >= 10) {
        EXPECT_EQ(window.Sheet()
                      .View()
                      .Value(focused, *window.Sheet().View().FindColumnByFieldName("SCName"))
                      .AsAnsiString(),
                  school->name);
    }
}

}  // namespace
}  // namespace kord
