// The chart panel: the focused row's ten band shares beside its district's, region's and the
// country's totals, as worked out here from the per-district table; it follows the focus, tells
// counts in its hints, saves as PNG and SVG from its menu, and shuts with its splitter.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QXmlStreamReader>
#include <filesystem>

#include "features_fixture.h"
#include "tests/platform/ui/widget_events.h"

namespace kord {
namespace {

namespace fs = std::filesystem;
using testing::AllRows;
using testing::MainFormFixture;

// Compares whole numbers exactly. A share is in millionths of the candidates: 1000000 is all of
// them and 250000 is 25 %.
void ExpectSeries(const TChartSeries& series, int64_t candidates,
                  const std::array<int64_t, 10>& percent, const std::string& what) {
    EXPECT_EQ(series.candidates, candidates) << what;
    for (size_t b = 0; b < 10; ++b)
        EXPECT_EQ(series.shares[b], percent[b]) << what << " band " << b;
}

// Follows one click from the grid to the chart, then recomputes all four series from the tables,
// so the chart's sums are checked against a second calculation.
TEST(Chart, TheFocusedSchoolStandsBesideItsDistrictRegionAndCountry) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    ASSERT_TRUE(form.FocusTerritory("0520200000"));  // Барський район
    form.ActivatePage(2);
    TcxGridDBBandedTableView& view = form.View(2);
    // The click below goes to the row at position 3, which needs at least four records.
    ASSERT_GT(view.RecordCount(), 3);
    testing::Click(form.Grid(2), testing::CenterOf(view.ViewInfo().Rows().at(3).Bounds));
    // Lets events that the click queued run before the focus and the chart are read.
    QApplication::processEvents();
    const std::optional<TShownResultRow> row = FocusedResultRow(view);
    ASSERT_TRUE(row.has_value());
    const TBandChartData& data = form.Chart().Data();
    // The order of the series matters below: school, district, region, country.
    ASSERT_EQ(data.series.size(), 4U);
    EXPECT_EQ(ToAnsi(data.series[0].label), row->name);

    // The school's own row, as the table holds it.
    const auto schools = AllRows("MDMAT");
    // A name alone may occur in several districts, or with several types, so all three values must
    // match.
    const auto own = std::find_if(schools.begin(), schools.end(), [&](const testing::ResultRow& r) {
        return r.id == "0520200000" && r.name == row->name && r.type == row->type;
    });
    ASSERT_NE(own, schools.end());
    ExpectSeries(data.series[0], own->candidates, own->percent, "school");
    const auto districts = AllRows("MDMAT_A");
    ExpectSeries(
        data.series[1],
        testing::TotalOf(districts, [](const auto& r) { return r.id == "0520200000"; }).candidates,
        testing::TotalOf(districts, [](const auto& r) { return r.id == "0520200000"; }).percent,
        "district");
    // The region is summed from its districts through their parent id, not read from a row of its
    // own.
    const auto region =
        testing::TotalOf(districts, [](const auto& r) { return r.parentId == "0500000000"; });
    ExpectSeries(data.series[2], region.candidates, region.percent, "region");
    // Accepting every row makes the country's total.
    const auto country = testing::TotalOf(districts, [](const auto&) { return true; });
    ExpectSeries(data.series[3], country.candidates, country.percent, "country");
    EXPECT_NE(data.note.indexOf(QString::fromUtf8("зважено за кількістю")), -1)
        << "says how totals are made";

    // Forty bars, each as tall as its share of the axis; the hint tells the band's candidates.
    form.Chart().repaint();
    // The shapes are read after the repaint, so they belong to the data checked above.
    const TBandChartLayout& layout = form.Chart().Layout();
    int bars = 0;
    const TChartShape* tallest = nullptr;
    for (const TChartShape& shape : layout.shapes) {
        // Shapes with a negative series are not bars. Four series of ten bands leave the 40
        // expected below.
        if (shape.series < 0) continue;
        ++bars;
        // Only the school's bars compete, and of equal heights the first is kept.
        if (shape.series == 0 &&
            (tallest == nullptr || shape.rect.height() > tallest->rect.height()))
            tallest = &shape;
    }
    EXPECT_EQ(bars, 40);
    ASSERT_NE(tallest, nullptr);
    const int64_t biggest = *std::max_element(own->percent.begin(), own->percent.end());
    // Compares shares rather than band numbers, so two bands that tie for the biggest share cannot
    // fail the test.
    EXPECT_EQ(own->percent[static_cast<size_t>(tallest->band)], biggest);
    // The hint's count is worked back from the share: 250000 of 120 candidates is 250000 * 120 /
    // 1000000 = 30, rounded to the nearest whole number.
    EXPECT_EQ(data.series[0].BandCandidates(tallest->band),
              static_cast<int64_t>(std::llround(biggest * own->candidates / 1e6)));
}

// With a region focused, the rows come from different districts, so the second series must change
// with the row instead of staying with the focused territory.
TEST(Chart, ItFollowsTheFocusAndTheRegionsDistrictRowsShowTheirDistrict) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    ASSERT_TRUE(form.FocusTerritory("0500000000"));
    TcxGridDBBandedTableView& view = form.View(0);
    view.SetFocusedRecordIndex(5);
    const std::optional<TShownResultRow> row = FocusedResultRow(view);
    ASSERT_TRUE(row.has_value());
    const TBandChartData& data = form.Chart().Data();
    ASSERT_EQ(data.series.size(), 4U);
    // Only the beginning is compared, since the label may go on after the row's name.
    EXPECT_TRUE(ToAnsi(data.series[0].label).starts_with(row->name));
    const auto districts = AllRows("MDUKR_A");
    const auto district =
        testing::TotalOf(districts, [&](const auto& r) { return r.id == row->id; });
    ExpectSeries(data.series[1], district.candidates, district.percent, "district of the row");

    ASSERT_TRUE(form.FocusTerritory("0000000000"));
    // The country has no row, district or region to stand beside it, so one series is left.
    ASSERT_EQ(form.Chart().Data().series.size(), 1U) << "the country alone";
}

// Saves through the real menu items, with the file dialog replaced, then reads both files back to
// check their content.
TEST(Chart, ItsMenuSavesAPngAndAnSvgAndItsSplitterShutsIt) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    ASSERT_TRUE(form.FocusTerritory("0510300000"));
    TBandChart& chart = form.Chart();
    const fs::path folder =
        fs::temp_directory_path() / ("kord_chart_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    QString proposed;
    // Chooses the path by format, so one callback serves both menu items, and notes the name
    // proposed. It captures local variables by reference and is used only while they live.
    chart.ChooseFile = [&](QWidget*, TChartFileFormat format,
                           const QString& name) -> std::optional<QString> {
        proposed = name;
        return QString::fromStdString(
            (folder / (format == TChartFileFormat::Png ? "c.png" : "c.svg")).string());
    };
    testing::RightClick(chart, QPoint(20, 20), QString::fromUtf8("Зберегти діаграму як &PNG..."));
    testing::RightClick(chart, QPoint(20, 20), QString::fromUtf8("Зберегти діаграму як &SVG..."));
    // Holds the name from the later of the two calls, the SVG one.
    EXPECT_EQ(proposed, chart.Data().title);
    const QImage picture(QString::fromStdString((folder / "c.png").string()));
    // As wide as the panel, and tall enough for the title even when the panel is short.
    EXPECT_EQ(picture.width(), chart.width());
    EXPECT_GE(picture.height(), std::max(chart.height(), 300));
    QFile svg(QString::fromStdString((folder / "c.svg").string()));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    int rects = 0;
    bool legend = false;
    // The reader also reports its end after an error, so the loop finishes on a malformed file;
    // the check of hasError below tells the two apart.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QStringLiteral("rect")) ++rects;
        if (xml.isCharacters() && xml.text().contains(QString::fromUtf8("м.Жмеринка, разом")))
            legend = true;
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // A lower bound: forty bars, while other parts of the picture may be drawn as rectangles too.
    EXPECT_GE(rects, 40);
    EXPECT_TRUE(legend);
    fs::remove_all(folder);

    TAction& toggle = *form.Features().Actions().FindAction("acChart");
    EXPECT_EQ(toggle.ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    // The same action shuts the panel and opens it again, so it runs twice.
    toggle.Execute();
    EXPECT_FALSE(chart.isVisible());
    toggle.Execute();
    EXPECT_TRUE(chart.isVisible());
}

TEST(Chart, ItsPanelKeepsItsShareOfTheHeightAsTheWindowResizesAndAfterADrag) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    TBandChart& chart = form.Chart();
    TcxSplitter& splitter = form.Features().ChartSplitter();
    // Events are processed before returning, so heights read afterwards come from the finished
    // layout.
    const auto resize = [&](int width, int height) {
        form.resize(width, height);
        QApplication::processEvents();
    };
    // The grid above the bar and the chart below share the box; the grid keeps two thirds.
    const auto chartShare = [&] {
        // The splitter's own height is in neither term, which is one reason the shares below are
        // compared with a tolerance.
        return static_cast<double>(chart.height()) / (chart.height() + form.pcGrid.height());
    };
    resize(800, 600);
    const int small = chart.height();
    EXPECT_NEAR(chartShare(), 1.0 / 3, 0.05) << small;
    resize(1920, 1080);
    EXPECT_NEAR(chartShare(), 1.0 / 3, 0.05);
    // The window grows by 480 px and a third of that is 160, so 120 leaves room for rounding and
    // fixed parts. A chart of fixed height would fail here.
    EXPECT_GT(chart.height(), small + 120);

    // Dragged up by 100 px, it keeps its new share when the window shrinks again.
    const QPoint grip(splitter.width() / 8, splitter.height() / 2);
    // Upward is negative y; moving the bar up takes height from the grid and gives it to the
    // chart.
    testing::Drag(splitter, grip, grip - QPoint(0, 100));
    QApplication::processEvents();
    const double dragged = chartShare();
    // The box is lower than the 1080 px window, so 100 px adds more than 0.09 to the initial
    // third, which puts the share clearly above 0.4.
    EXPECT_GT(dragged, 0.4);
    resize(800, 600);
    EXPECT_NEAR(chartShare(), dragged, 0.05);
    // Shut and opened again by its key, it comes back at that share.
    form.Features().Actions().FindAction("acChart")->Execute();
    // The window changes size while the panel is shut, so restoring the old height in pixels would
    // not be enough; the share itself must be remembered.
    resize(900, 650);
    form.Features().Actions().FindAction("acChart")->Execute();
    QApplication::processEvents();
    EXPECT_NEAR(chartShare(), dragged, 0.05);
}

}  // namespace
}  // namespace kord
