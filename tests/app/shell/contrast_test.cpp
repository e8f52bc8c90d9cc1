// The contrast of the main window's texts, reckoned from the colours painted: in the picture of
// each text's place, the commonest colour is its background and the pixel that stands out most
// from it its ink. Texts whose colours the program leaves to its components read at 4.5 : 1 or
// better; those whose colours the program states are measured and shown as they are.
#include "platform/ui/common/contrast.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTabBar>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include "app/search/search_field.h"
#include "main_form_fixture.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/view/view_info.h"
#include "tests/platform/ui/kept_shots.h"
#include "tests/platform/ui/widget_events.h"

namespace kord {
namespace {

using testing::MainFormFixture;

// The defaults are the answer for a place of one colour: no pixel beats a ratio of 1, so the ratio
// stays 1 and the ink stays an invalid QColor, which prints as #000000.
struct Measured {
    double ratio = 1;
    QColor ink;
    QColor background;
};

// Works in two passes because the ink can be judged only against a settled background: the first
// finds the most frequent colour, the second the colour with the highest ratio to it. Softened
// edge pixels of the letters lie between the two and do not lower the result. One stray pixel of a
// frame can raise it, so the callers shrink their rectangles before they pass them.
Measured PaintedContrast(const QImage& picture, const QRect& area) {
    std::map<QRgb, int> counts;
    // Clipping keeps pixel() within the picture. An area wholly outside it leaves nothing to
    // count, and the ratio stays at 1.
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) ++counts[picture.pixel(x, y)];
    Measured measured;
    int most = 0;
    for (const auto& [rgb, count] : counts) {
        // The map runs in ascending order of colour value and the comparison is strict, so of two
        // colours with 50 pixels each the lower value becomes the background, the same on each
        // run.
        if (count > most) {
            most = count;
            measured.background = QColor(rgb);
        }
    }
    for (const auto& [rgb, count] : counts) {
        const double ratio = ContrastRatio(QColor(rgb), measured.background);
        if (ratio > measured.ratio) {
            measured.ratio = ratio;
            measured.ink = QColor(rgb);
        }
    }
    return measured;
}

// The texts are measured in a picture of the whole window, so a rectangle in the coordinates of a
// widget has to be moved into those of the window. The window must be an ancestor of the widget,
// as mapTo requires.
QRect Of(const TRect& rect, const QWidget& widget, const QWidget& window) {
    return QRect(widget.mapTo(&window, QPoint(rect.Left, rect.Top)),
                 QSize(rect.Width(), rect.Height()));
}

struct Text {
    const char* what;
    bool coloursStated;  // the program states both colours: measured, not held to the minimum
    // A function rather than a rectangle: Check calls it after the pending events are handled, so
    // it reads the layout that is in the picture. The result is in the coordinates of the form.
    std::function<QRect(TMainForm&)> place;
};

class Contrast : public ::testing::Test {
protected:
    // One picture serves all the texts of a call, so the place functions must not change the
    // window. A text below the minimum is recorded and the rest are still measured. An empty place
    // ends this call, though not the test that made it.
    void Check(const std::vector<Text>& texts, const char* shot) {
        TMainForm& form = fixture_.form;
        QApplication::processEvents();
        const QImage picture = form.grab().toImage();
        testing::KeepShot(form, QString::fromLatin1(shot));
        for (const Text& text : texts) {
            const QRect place = text.place(form);
            // An empty place would measure as 1 : 1, and for a text with stated colours nothing
            // below would report it.
            ASSERT_FALSE(place.isEmpty()) << text.what;
            const Measured measured = PaintedContrast(picture, place);
            // Printed for passing texts too, since for those with stated colours this line is the
            // whole result.
            std::printf("%-44s %5.2f : 1  ink %s on %s%s\n", text.what, measured.ratio,
                        qPrintable(measured.ink.name()), qPrintable(measured.background.name()),
                        text.coloursStated ? "  (colours as stated)" : "");
            if (!text.coloursStated) {
                EXPECT_GE(measured.ratio, kMinimumTextContrast) << text.what;
            }
        }
    }

    TcxGridDBBandedTableView& View() { return fixture_.form.View(1); }
    // The field must belong to a column whose header is laid out. Two pixels are taken off each
    // side so that a line along the header's edge is not taken for the ink.
    QRect Header(const char* field) {
        TcxGridDBBandedTableView& view = View();
        const TcxGridColumnHeaderViewInfo& header =
            *view.ViewInfo().ColumnHeaderOf(*view.FindColumnByFieldName(field));
        return Of(header.OwnBounds(), view.Control(), fixture_.form).adjusted(2, 2, -2, -2);
    }
    // The row counts among the rows laid out in the view, from 0, and at() throws beyond the last.
    // A field without a cell in that row gives an empty rectangle, which Check reports under the
    // name of the text.
    QRect Cell(int row, const char* field) {
        TcxGridDBBandedTableView& view = View();
        for (const TcxGridCellViewInfo& cell : view.ViewInfo().Rows().at(row).Cells) {
            if (cell.Column == view.FindColumnByFieldName(field))
                return Of(cell.Bounds, view.Control(), fixture_.form).adjusted(1, 1, -2, -2);
        }
        return {};
    }

    // GoogleTest builds the class anew for each test, so a filter or an option set in one does not
    // reach the next.
    MainFormFixture fixture_;
};

TEST_F(Contrast, TextsOfADistrictReadAtLeastFourAndAHalfToOne) {
    TMainForm& form = fixture_.form;
    ASSERT_TRUE(form.FocusTerritory("0510300000"));
    form.ActivatePage(1);
    View().Control().setFocus();
    QApplication::processEvents();
    auto* tabs = form.pcGrid.findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    // Tab rectangles are relative to the tab bar, hence the mapping. The active page is 1, so the
    // tab at 1 is measured as active and the one at 2 as not active.
    const auto tab = [&form, tabs](int index) {
        return QRect(tabs->mapTo(&form, tabs->tabRect(index).topLeft()),
                     tabs->tabRect(index).size())
            .adjusted(4, 4, -4, -3);
    };
    // Takes the rectangle of the node's text alone, so the rest of the row has no part in choosing
    // the background.
    const auto node = [&form](int index) {
        const auto rows = form.tlRegions.VisibleRows();
        const QRect text = rows.at(static_cast<size_t>(index)).text;
        return QRect(form.tlRegions.mapTo(&form, text.topLeft()), text.size())
            .adjusted(1, 1, -1, -1);
    };
    Check(
        {
            {"group box caption (territory)", false,
             [](TMainForm& f) {
                 const QRect strip = f.gb.CaptionRect().adjusted(6, 3, -6, -3);
                 return QRect(f.gb.mapTo(&f, strip.topLeft()), strip.size());
             }},
            // The lower half, over the strip's darker blue.
            {"group box notice (samples), lower half", false,
             [](TMainForm& f) {
                 // For a strip 20 pixels high the rectangle starts 10 pixels down and is 8 high,
                 // as the last two rows are left out.
                 const QRect strip = f.gb.NoticeRect();
                 const QRect notice = strip.adjusted(0, strip.height() / 2, 0, -2);
                 return QRect(f.gb.mapTo(&f, notice.topLeft()), notice.size());
             }},
            {"page tab, active", false, [&](TMainForm&) { return tab(1); }},
            {"page tab, not active", false, [&](TMainForm&) { return tab(2); }},
            {"tree node", false, [&](TMainForm&) { return node(0); }},
            {"band caption (sHeaderGrid)", true,
             [this](TMainForm& f) {
                 const TcxGridBandViewInfo& band = View().ViewInfo().Bands().at(1);
                 return Of(band.Header.Bounds, View().Control(), f).adjusted(2, 2, -2, -2);
             }},
            {"column caption (sHeaderGrid)", true, [this](TMainForm&) { return Header("C1Per"); }},
            {"focused row (sSelect)", true, [this](TMainForm&) { return Cell(0, "SCName"); }},
            {"odd row (sOdd)", true, [this](TMainForm&) { return Cell(1, "SCName"); }},
            {"even row (sEven)", true, [this](TMainForm&) { return Cell(2, "SCName"); }},
            {"count, bold (sTextBold on sOdd)", true, [this](TMainForm&) { return Cell(1, "C"); }},
        },
        "contrast-district");
}

TEST_F(Contrast, EmptyGridGroupByBoxAndFilterBoxReadAtLeastFourAndAHalfToOne) {
    TMainForm& form = fixture_.form;
    form.ActivatePage(1);
    TcxGridDBBandedTableView& view = View();
    view.OptionsView().GroupByBox = true;
    // The option changes what the view has to lay out, so the layout is renewed before the bounds
    // of the box are read.
    view.LayoutChanged();
    Check({{"\"Відсутні дані\" (empty grid)", false,
            [this](TMainForm& f) {
                return Of(View().ViewInfo().EmptyTextBounds(), View().Control(), f);
            }},
           {"group-by box prompt", false,
            [this](TMainForm& f) {
                return Of(View().ViewInfo().GroupByBoxBounds(), View().Control(), f)
                    .adjusted(4, 4, -4, -4);
            }}},
          "contrast-empty");

    // The first check needed the grid without rows, so a territory is focused only now.
    ASSERT_TRUE(form.FocusTerritory("0510300000"));
    TcxDataFilterCriteria& filter = view.DataController().Filter();
    filter.Root().AddItem(view.FindColumnByFieldName("C")->Index(),
                          TcxFilterOperatorKind::foGreater, Variant(int64_t{10}), "10");
    // The condition on the count stays in the filter while the filter is switched off, and this
    // state is the one measured.
    filter.SetActive(false);
    view.LayoutChanged();
    // The part is a pointer to a member of the box's view info, so one function serves both the
    // text and the button.
    const auto box = [this](TMainForm& f, TRect TcxGridFilterBoxViewInfo::*part) {
        return Of(View().ViewInfo().FilterBox().*part, View().Control(), f).adjusted(0, 2, 0, -2);
    };
    Check({{"filter box text, filter off", false,
            [&](TMainForm& f) { return box(f, &TcxGridFilterBoxViewInfo::TextBounds); }},
           {"filter box \"Налаштування...\"", false,
            [&](TMainForm& f) { return box(f, &TcxGridFilterBoxViewInfo::CustomizeButton); }}},
          "contrast-filter-box");
}

// The search's hits: the typed text marked in the names and the line below each, on the current
// row's blue and on the plain rows' white.
TEST_F(Contrast, SearchHitsMarkedTextAndDetailsReadAtLeastFourAndAHalfToOneOnEveryRow) {
    TSearchField& field = fixture_.form.SearchField();
    field.setFocus();
    testing::Type(field, QString::fromUtf8("жмерин"));
    const TSearchHitList& hits = field.HitList();
    ASSERT_TRUE(hits.isVisible());
    // Rows 0 to 2 are measured below, row 0 as the current one and the others as plain, so the
    // count and the current row are settled first.
    ASSERT_GE(hits.Count(), 3);
    ASSERT_EQ(hits.Current(), 0);
    const auto inList = [&hits](TMainForm& f, const QRect& rect) {
        return QRect(hits.mapTo(&f, rect.topLeft()), rect.size());
    };
    const auto marked = [&](int row) {
        // The row is captured by value because the call that received it has ended by the time
        // Check runs the function. What is captured by reference lives to the end of the test.
        return [&, row](TMainForm& f) { return inList(f, hits.MarkedTextRect(row)); };
    };
    const auto details = [&](int row) {
        return [&, row](TMainForm& f) {
            const QRect bounds = hits.RowRect(row);
            // In a row 40 pixels high this starts 21 pixels down and keeps 18, which leaves out
            // the name in the upper half.
            return inList(f, bounds.adjusted(4, bounds.height() / 2 + 1, -4, -1));
        };
    };
    Check({{"search hit, marked text, current row", false, marked(0)},
           {"search hit, marked text, plain row", false, marked(1)},
           {"search hit, marked text, plain row after a prefix", false, marked(2)},
           {"search hit, line below, current row", false, details(0)},
           {"search hit, line below, plain row", false, details(1)}},
          "contrast-search-hits");
}

}  // namespace
}  // namespace kord
