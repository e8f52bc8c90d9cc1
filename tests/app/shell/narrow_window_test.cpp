// The viewer at its smallest, 800 x 600: the grid is wider than its window, and scrolling it
// sideways to the percentages keeps the names and types in view.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QStyle>
#include <filesystem>

#include "app/export_command/workbook_formats.h"
#include "main_form_fixture.h"
#include "platform/ui/grid/view/view_info.h"
#include "tests/export/workbook_reading.h"
#include "tests/platform/ui/kept_shots.h"
#include "tests/platform/ui/widget_events.h"

namespace kord {
namespace {

using testing::MainFormFixture;

const TcxGridColumnHeaderViewInfo& HeaderOf(const TcxGridDBBandedTableView& view,
                                            const char* field) {
    return *view.ViewInfo().ColumnHeaderOf(*view.FindColumnByFieldName(field));
}

// The window at 800 x 600 on м.Жмеринка's first page.
class NarrowWindow : public ::testing::Test {
protected:
    NarrowWindow() {
        form_.resize(800, 600);
        EXPECT_TRUE(form_.FocusTerritory("0510300000"));
        QApplication::processEvents();
    }
    // Right pressed until the grid can scroll no further.
    void ScrollRight() {
        form_.ActiveGrid().setFocus();
        for (int step = 0; step < 100; ++step) testing::Key(form_.ActiveGrid(), Qt::Key_Right);
        QApplication::processEvents();
    }

    MainFormFixture fixture_;
    TMainForm& form_ = fixture_.form;
};

TEST_F(NarrowWindow, ScrollingRightKeepsTheNameAndTypeInViewAndBringsThePercentagesIn) {
    TMainForm& form = form_;
    TcxGrid& grid = form.ActiveGrid();
    TcxGridDBBandedTableView& view = form.View(0);
    const TcxGridTableViewInfo& info = view.ViewInfo();
    ASSERT_GT(info.ScrollableWidth(), info.VisibleScrollWidth()) << "the grid fits its window";
    EXPECT_EQ(info.Bands().at(0).FixedKind, TcxGridBandFixedKind::fkLeft);
    const int typeRight = HeaderOf(view, "ScTypeID").Bounds.Right;
    const QRect fixedBand(0, 0, typeRight,
                          grid.height() - grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    const QImage before = grid.grab().toImage().copy(fixedBand);

    ScrollRight();
    EXPECT_EQ(view.LeftPos(), info.ScrollableWidth() - info.VisibleScrollWidth());
    // Name and type stand where they stood; the last percentage ends inside the window.
    EXPECT_EQ(HeaderOf(view, "SCName").Bounds.Left, 0);
    EXPECT_EQ(HeaderOf(view, "ScTypeID").Bounds.Right, typeRight);
    const TRect scrolling = info.ScrollingBounds();
    EXPECT_GE(scrolling.Left, typeRight);
    const TRect last = HeaderOf(view, "C10Per").Bounds;
    EXPECT_LE(last.Right, scrolling.Right);
    EXPECT_GE(last.Left, scrolling.Left);
    // What scrolled under the fixed band is neither painted nor hit there.
    const TRect count = HeaderOf(view, "C").Bounds;
    ASSERT_LT(count.Left, scrolling.Left) << "the count column scrolled under the names";
    const TcxGridHitTest hit = info.HitTest(count.Left + 1, count.Top + 2);
    EXPECT_NE(hit.Column, view.FindColumnByFieldName("C"));
    // The names and types look as they did before the grid scrolled, pixel for pixel.
    EXPECT_EQ(grid.grab().toImage().copy(fixedBand), before);
    testing::KeepShot(form, QStringLiteral("narrow-window-scrolled-right"));

    // Wide enough for every band, nothing is fixed and nothing scrolls.
    form.resize(1600, 900);
    QApplication::processEvents();
    EXPECT_EQ(info.Bands().at(0).FixedKind, TcxGridBandFixedKind::fkNone);
    EXPECT_EQ(info.ScrollableWidth(), info.VisibleScrollWidth());
}

// The band fixed while the grid scrolls is the screen's: the workbook of a scrolled narrow grid
// has the grid's 13 columns, its rows across them, and no strip for the line that sets the fixed
// band apart on screen.
TEST_F(NarrowWindow, TheExportOfAScrolledGridHasTheGridsColumnsAndNoMore) {
    TMainForm& form = form_;
    ScrollRight();
    ASSERT_EQ(form.View(0).ViewInfo().Bands().at(0).FixedKind, TcxGridBandFixedKind::fkLeft);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("kord_narrow_export_" + std::to_string(::getpid()) + ".xls");
    ExportGridAsWorkbook(file.string(), &form.ActiveGrid(), kXlsWorkbook);
    const testing::WorkbookReading sheet = testing::ReadWorkbook(file.string());
    std::filesystem::remove(file);
    ASSERT_TRUE(sheet.ok) << sheet.output;
    // The caption rows, the rows and the samples' note below them.
    EXPECT_EQ(sheet.One("size"), std::to_string(form.View(0).RecordCount() + 3) + " 13");
}

}  // namespace
}  // namespace kord
