// The comparison as a user builds it: rows pinned from the grids' menus, the search and the
// chart's totals, shown in their own window for a subject the user switches, with the mean score
// from the band midpoints, the totals worked out here, and the export of its grid.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "features_fixture.h"
#include "tests/export/workbook_reading.h"
#include "tests/platform/ui/widget_events.h"

namespace kord {
namespace {

namespace fs = std::filesystem;
using testing::AllRows;
using testing::MainFormFixture;

// The comparison grid's rows: name and the values of a few columns, in the grid's order.
struct ShownRow {
    // In the ANSI encoding of the tables, so it compares directly with the names of result rows.
    std::string name;
    // Kept as a Variant, because null, for a pinned row without results in the subject, must stay
    // distinct from 0.
    Variant candidates;
    Variant firstBand;
    Variant mean;
};

// Takes a copy of what the grid shows at the moment of the call, so a test calls it again after
// changing the subject or the pins. The sheet must have all four fields, since each column found
// is dereferenced.
std::vector<ShownRow> ShownRows(TComparisonWindow& window) {
    TcxGridDBBandedTableView& view = window.Sheet().View();
    std::vector<ShownRow> rows;
    const auto column = [&](const char* field) { return view.FindColumnByFieldName(field); };
    for (int i = 0; i < view.RecordCount(); ++i) {
        const TcxGridRecord record = view.Records(i);
        rows.push_back({view.Value(record, *column("SCName")).AsAnsiString(),
                        view.Value(record, *column("C")), view.Value(record, *column("C1Per")),
                        view.Value(record, *column("Mean"))});
    }
    return rows;
}

// Pins the row `index` of the active page's grid through its context menu.
void PinFromMenu(TMainForm& form, int index) {
    // `index` is the record's index, not its place on the screen, and the row must be among those
    // laid out, because the click needs its rectangle.
    TcxGrid& grid = form.ActiveGrid();
    auto& view = static_cast<TcxGridTableView&>(*grid.ActiveView());
    const TcxGridRowViewInfo* shown = nullptr;
    for (const TcxGridRowViewInfo& row : view.ViewInfo().Rows())
        if (row.Record.Index == index) shown = &row;
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_NE(shown, nullptr);
    // Chooses the item and returns the texts of the menu that was shown, so the neighbouring item
    // can be checked as well.
    const testing::ShownMenu menu = testing::RightClick(grid, testing::CenterOf(shown->Bounds),
                                                        QString::fromUtf8("&Додати до порівняння"));
    EXPECT_TRUE(menu.texts.contains(QString::fromUtf8("Показати &порівняння")));
}

// Pins one school from each of three districts, then checks the window's rows against the table of
// another subject, matching each pin by district, name and type.
TEST(Comparison, SchoolsPinnedFromTheRowMenuShowInTheirWindowForTheSubjectChosen) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    std::vector<std::string> names;
    for (const char* district : {"0520200000", "0510300000", "8036600000"}) {
        ASSERT_TRUE(form.FocusTerritory(district));
        PinFromMenu(form, 1);
        // Relies on the right click having moved the focus to the row it pinned.
        names.push_back(FocusedResultRow(form.View(0))->name);
    }
    TMainFormFeatures& features = form.Features();
    ASSERT_TRUE(features.ComparisonMade());
    TComparisonWindow& window = features.Comparison();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(features.Pinned().Size(), 3U);
    // Pinning the same school again adds nothing.
    PinFromMenu(form, 1);
    EXPECT_EQ(features.Pinned().Size(), 3U);

    // The user picks mathematics: each school's row of that subject, or none.
    window.SubjectList().setCurrentIndex(2);
    const auto math = AllRows("MDMAT");
    const std::vector<ShownRow> shown = ShownRows(window);
    // Every pin keeps its row, whether or not the school has results in the subject chosen.
    ASSERT_EQ(shown.size(), 3U);
    for (size_t i = 0; i < shown.size(); ++i) {
        // Rows stay in the order of pinning, which lets one index serve the grid, the names and
        // the pins.
        EXPECT_EQ(shown[i].name, names[i]);
        const TPinnedRow& pin = features.Pinned().Rows()[i];
        const auto own = std::find_if(math.begin(), math.end(), [&](const auto& r) {
            return r.id == pin.territoryId && r.name == pin.name && r.type == pin.type;
        });
        // The school has no row in this subject: its line stays, with null candidates, and there
        // is nothing more to compare.
        if (own == math.end()) {
            EXPECT_TRUE(shown[i].candidates.IsNull());
            continue;
        }
        EXPECT_EQ(shown[i].candidates.AsInteger(), own->candidates);
        // The grid shows per cent, the table holds millionths: 125000 / 10000 = 12.5.
        EXPECT_DOUBLE_EQ(shown[i].firstBand.AsDouble(), own->percent[0] / 10000.0);
        // The mean is worked out in floating point on both sides, so a tiny difference is allowed.
        EXPECT_NEAR(shown[i].mean.AsDouble(), testing::MeanOf(own->percent), 1e-9);
    }
    EXPECT_NE(window.windowTitle().indexOf(QString::fromUtf8("Математика")), -1);
    // The chart leaves out the rows without results: three pins of which one is empty give two
    // series.
    EXPECT_EQ(window.Chart().Data().series.size(),
              static_cast<size_t>(std::count_if(shown.begin(), shown.end(), [](const ShownRow& r) {
                  return !r.candidates.IsNull();
              })));
    const TcxGridColumn& mean = *window.Sheet().View().FindColumnByFieldName("Mean");
    EXPECT_NE(ToQString(mean.HeaderHint()).indexOf(QString::fromUtf8("середин діапазонів")), -1);
}

// Checks that a total is summed from candidates over district rows, first for one district and
// then for every region.
TEST(Comparison, TotalsPinnedFromTheChartAndAllRegionsAreWeightedByCandidates) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    ASSERT_TRUE(form.FocusTerritory("0520200000"));
    testing::RightClick(form.Chart(), QPoint(30, 30),
                        QString::fromUtf8("Додати до порівняння підсумок: Барський район"));
    TMainFormFeatures& features = form.Features();
    ASSERT_EQ(features.Pinned().Size(), 1U);
    TComparisonWindow& window = features.Comparison();
    // The first subject, whose district table is read below.
    window.SubjectList().setCurrentIndex(0);
    const auto districts = AllRows("MDUKR_A");
    const auto total =
        testing::TotalOf(districts, [](const auto& r) { return r.id == "0520200000"; });
    std::vector<ShownRow> shown = ShownRows(window);
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].name, testing::Ansi("Барський район"));
    EXPECT_EQ(shown[0].candidates.AsInteger(), total.candidates);
    EXPECT_DOUBLE_EQ(shown[0].firstBand.AsDouble(), total.percent[0] / 10000.0);

    ASSERT_TRUE(form.FocusTerritory("0000000000"));
    form.Features().Actions().FindAction("acPinRegions")->Execute();
    shown = ShownRows(window);
    // Pinning the regions adds to the district already there and does not replace it.
    ASSERT_EQ(shown.size(), 28U) << "the district and the 27 regions";
    // Starts at 1 to skip the district; the id of each region is taken from the pin at the same
    // place as its shown row.
    for (size_t i = 1; i < shown.size(); ++i) {
        const std::string region = features.Pinned().Rows()[i].territoryId;
        const auto expected =
            testing::TotalOf(districts, [&](const auto& r) { return r.parentId == region; });
        EXPECT_EQ(shown[i].candidates.AsInteger(), expected.candidates) << region;
    }
    // Removing the pins must empty the grid too, not only the list behind it.
    window.RemoveAll();
    EXPECT_EQ(window.Sheet().View().RecordCount(), 0);
}

TEST(Comparison, ItsExportWritesItsGridUnderANameOfItsOwn) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    ASSERT_TRUE(form.FocusTerritory("0510300000"));
    form.ActivatePage(2);
    // Both ways of pinning below act on the focused row, so the focus is set first.
    form.View(2).SetFocusedRecordIndex(0);
    testing::Key(form.Grid(2), Qt::Key_D, {}, Qt::ControlModifier);
    // Asks for the row that the key was sent for. Pinning a row twice adds nothing, so the sheet
    // cannot hold it twice.
    form.Features().PinFocusedRow();
    TComparisonWindow& window = form.Features().Comparison();
    // Given without an extension; the export adds ".xls", which is why the reading and the removal
    // below append it.
    const fs::path file =
        fs::temp_directory_path() / ("kord_compare_" + std::to_string(::getpid()));
    QString proposed;
    // Replaces the window's save dialog. The path and `proposed` are captured by reference and
    // must outlive the call of Export.
    window.ExportUi.ChooseFile = [&](QWidget*, const TExportSaveDialogSetup& setup) {
        proposed = setup.ProposedName;
        return std::optional<TChosenExportFile>(QString::fromStdString(file.string()));
    };
    window.Export();
    // The subject in the name is that of page 2, which was active when the row was pinned.
    EXPECT_EQ(proposed, QString::fromUtf8("Порівняння Математика"));
    const testing::WorkbookReading sheet = testing::ReadWorkbook(file.string() + ".xls");
    ASSERT_TRUE(sheet.ok) << sheet.output;
    EXPECT_EQ(sheet.One("cell 0 0"), "text Заклад або територія");
    // The workbook reading gives UTF-8 while the row's name is ANSI, so it is converted before
    // comparing. The first data row is row 2 of the sheet, counted from 0.
    EXPECT_EQ(sheet.One("cell 2 0"), "text " + AnsiToUtf8(FocusedResultRow(form.View(2))->name));
    fs::remove(file.string() + ".xls");
}

}  // namespace
}  // namespace kord
