// The main window as the program starts it: its settings, toolbar and commands, pages and grids,
// and the state FormCreate leaves it in.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "app/subject_view/subject_pages.h"
#include "main_form_fixture.h"
#include "platform/core/texts/grid_strings.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/view/view_info.h"
#include "platform/ui/shell/image_list.h"

namespace kord {
namespace {

using testing::MainFormFixture;
using testing::Utf8;

// Focuses nothing itself: what it reads is the state left by creating and showing the window and
// by one round of events.
TEST(MainForm, StartsWithTheCountryFocusedAndOpenAndEveryGridEmpty) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    ASSERT_FALSE(form.TerminateRequested());
    TcxTreeListNode* country = form.tlRegions.FocusedNode();
    ASSERT_NE(country, nullptr);
    EXPECT_EQ(country->Level(), 0);
    // The tree keeps its texts in the program's code page, so they are converted before they are
    // compared with the UTF-8 literals of this file.
    EXPECT_EQ(AnsiToUtf8(country->Texts(2)), "УКРАЇНА");
    EXPECT_TRUE(country->Expanded());
    EXPECT_EQ(country->Children().size(), 27u);
    EXPECT_FALSE(country->Children().front()->Expanded()) << "opened one level only";
    EXPECT_EQ(Utf8(form.gb.Caption()), "УКРАЇНА");
    // TerLevel is a global that outlives the window. The fixture's destructor sets it back to 0,
    // so a test that ran before and focused a district does not disturb this one.
    EXPECT_EQ(TerLevel, 0);
    EXPECT_EQ(form.pcGrid.ActivePageIndex(), 0);
    for (int page = 0; page < static_cast<int>(kSubjectCount); ++page) {
        const TcxGridDBBandedTableView& view = form.View(page);
        // At the country's level the views are detached from their tables, which is why they have
        // no rows although the tables below are open.
        EXPECT_EQ(view.DataController().DataSource(), nullptr) << page;
        EXPECT_EQ(view.RecordCount(), 0) << page;
        EXPECT_EQ(AnsiToUtf8(view.Bands(0).Caption()), "Район/Місто") << page;
    }
    // What an empty grid shows.
    EXPECT_EQ(Utf8(UiText(scxGridNoDataText)), "Відсутні дані");
    // Every result table is filtered; the four subjects not opened by name are open all the same,
    // their resources being there.
    for (TdxMemData* table : fixture.dataM.Tables()) {
        // The tables of territories and of types are told apart by address; they are not narrowed
        // to the focused territory and so carry no filter.
        const bool territoryOrType =
            table == &fixture.dataM.mdRegions || table == &fixture.dataM.mdSCType;
        EXPECT_TRUE(table->Active()) << table->Name();
        EXPECT_EQ(table->Filtered(), !territoryOrType) << table->Name();
    }
}

TEST(MainForm, WindowToolbarAndCommandsAreThoseOfTheProgram) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    EXPECT_EQ(Utf8(form.windowTitle()), "Результати КОРД 2010");
    // The smallest window is 800 x 600 with its frame, whatever frame the window system draws.
    const QSize frame = form.frameGeometry().size() - form.geometry().size();
    // Qt's minimum size leaves out the frame, so the window has to subtract it: with a frame of 2
    // x 30 pixels in total, the minimum would be 798 x 570.
    EXPECT_EQ(form.minimumSize() + frame, QSize(800, 600))
        << frame.width() << "x" << frame.height();
    EXPECT_EQ(form.font().family(), QStringLiteral("Tahoma"));
    // Given in pixels, not points, so the size does not depend on the screen's resolution setting.
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_FALSE(form.windowIcon().isNull());

    ASSERT_NE(form.bmBar1, nullptr);
    EXPECT_EQ(Utf8(form.bmBar1->Caption()), "Загальне");
    EXPECT_EQ(form.bmBar1->height(), 28);
    EXPECT_FALSE(form.bmBar1->isMovable());
    EXPECT_FALSE(form.bmBar1->isFloatable());
    // With this policy the bar does not pass a right click on to its parent, so no menu of the
    // parent opens over it.
    EXPECT_EQ(form.bmBar1->contextMenuPolicy(), Qt::PreventContextMenu);

    // Left to right: export with its caption, about after a separator, exit at the right end.
    QToolButton* excel = form.bmBar1->FindButton("dxBarButton1");
    QToolButton* about = form.bmBar1->FindButton("dxBarButton3");
    QToolButton* exit = form.bmBar1->FindButton("dxBarButton2");
    ASSERT_TRUE(excel && about && exit);
    // Compared by address: the button must carry the command's own QAction, so that a click on it
    // runs the command and changes to the action show on it.
    EXPECT_EQ(excel->defaultAction(), &form.acExcel.QtAction());
    EXPECT_EQ(about->defaultAction(), &form.acAbout.QtAction());
    EXPECT_EQ(exit->defaultAction(), &form.acExit.QtAction());
    EXPECT_EQ(excel->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(about->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(exit->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_LT(excel->geometry().right(), about->geometry().left());
    // For a bar of 1280 pixels and a button of 24, the left edge must lie beyond 1232, which
    // leaves less than one button's width to the right of it.
    EXPECT_GT(exit->geometry().left(), form.bmBar1->width() - 2 * exit->width())
        << "the exit button sits at the bar's right end";

    const struct {
        // A reference, so the table reads the form's own actions and must not outlive the form.
        const TAction& action;
        const char* caption;
        const char* hint;
        int picture;
    } commands[] = {{form.acExcel, "Експорт в MS EXCEL", "Експорт в MS EXCEL", 1},
                    {form.acAbout, "", "Про нас...", 2},
                    {form.acExit, "Вихід", "Вихід", 0},
                    {form.acGenerate, "acGenerate", "acGenerate", -1}};
    for (const auto& command : commands) {
        EXPECT_EQ(Utf8(command.action.Caption()), command.caption) << command.action.Name();
        EXPECT_EQ(command.action.ImageIndex(), command.picture) << command.action.Name();
        // A picture of -1 means none; the hint of such a command is not compared.
        if (command.picture >= 0) {
            EXPECT_EQ(Utf8(command.action.Hint()), command.hint) << command.action.Name();
        }
    }
    // None of the three buttons above carries this command, so the key is checked as its way in.
    EXPECT_EQ(form.acGenerate.ShortCut(), QKeySequence(Qt::Key_F10));
    // The table above lists four commands too; one added to the form fails here until it is listed
    // there.
    EXPECT_EQ(form.al.ActionCount(), 4);
    EXPECT_EQ(Utf8(form.SD.Title), "Файл Excel");
    EXPECT_EQ(Utf8(form.SD.DefaultExt), "xls");

    EXPECT_EQ(form.tlRegions.width(), 273);
    EXPECT_EQ(form.cxSplitter1.width(), 8);
    EXPECT_EQ(form.cxSplitter1.Control(), &form.tlRegions);
    EXPECT_EQ(form.tlRegions.LookAndFeel().Kind, TcxLookAndFeelKind::lfOffice11);
    EXPECT_EQ(form.gb.LookAndFeel().Kind, TcxLookAndFeelKind::lfOffice11);
    EXPECT_EQ(form.pcGrid.LookAndFeel().Kind, TcxLookAndFeelKind::lfUltraFlat);
    EXPECT_EQ(form.pcGrid.TabStyle(), 9);
}

// The index in this table is the page number, and names and numbers must lead to the same objects:
// a grid, view or menu attached to the wrong page shows as two different addresses.
TEST(MainForm, ElevenPagesInOrderEachWithItsGridViewAndPopupMenu) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    const struct {
        const char* sheet;
        const char* caption;
        const char* grid;
    } pages[] = {{"tsUKR", "Українська мова та література", "gUKR"},
                 {"cxTabSheet2", "Історія України", "gUHT"},
                 {"cxTabSheet3", "Математика", "gMAT"},
                 {"cxTabSheet5", "Фізика", "gPHY"},
                 {"cxTabSheet6", "Хімія", "gCHM"},
                 {"cxTabSheet7", "Біологія", "gBIO"},
                 {"cxTabSheet8", "Географія", "gGEO"},
                 {"cxTabSheet4", "Англійська мова", "gENG"},
                 {"cxTabSheet9", "Французька мова", "gFRE"},
                 {"cxTabSheet10", "Німецька мова", "gGER"},
                 {"cxTabSheet11", "Іспанська мова", "gSPA"}};
    // Stops here on a wrong count, since the loop indexes pages, grids and views without further
    // checks.
    ASSERT_EQ(form.pcGrid.PageCount(), 11);
    for (int i = 0; i < 11; ++i) {
        const auto& page = pages[i];
        const std::string grid = page.grid;
        EXPECT_EQ(form.pcGrid.Pages(i).Name(), page.sheet);
        EXPECT_EQ(Utf8(form.pcGrid.Pages(i).Caption()), page.caption);
        EXPECT_EQ(form.FindPage(page.sheet), &form.pcGrid.Pages(i));
        ASSERT_EQ(form.FindGrid(grid), &form.Grid(i)) << grid;
        EXPECT_EQ(form.Grids()[static_cast<size_t>(i)], &form.Grid(i)) << grid;
        // The view's name is the grid's with a T added: gMAT gives gMATT.
        EXPECT_EQ(form.FindView(grid + "T"), &form.View(i)) << grid;
        EXPECT_EQ(form.Grid(i).ActiveView(), &form.View(i)) << grid;
        EXPECT_EQ(form.Grid(i).parentWidget(), &form.pcGrid.Pages(i)) << grid;
        // The menu's name takes the grid's without its first letter: gMAT gives gpmMAT.
        TcxGridPopupMenu* menu = form.FindPopupMenu("gp" + std::string("m") + grid.substr(1));
        ASSERT_NE(menu, nullptr) << grid;
        EXPECT_EQ(menu->Grid(), &form.Grid(i));
        EXPECT_EQ(form.Grid(i).PopupMenu(), menu);
        EXPECT_EQ(form.Grid(i).LookAndFeel().Kind,
                  i == 0 ? TcxLookAndFeelKind::lfOffice11 : TcxLookAndFeelKind::lfUltraFlat);
    }
    form.ActivatePage(6);
    EXPECT_EQ(&form.ActiveGrid(), form.FindGrid("gGEO"));
}

// The items of the menu a right click on the name column's header of a page's grid opens, with
// "+" before those that can be chosen; empty when no menu opens.
std::vector<std::string> HeaderMenuOf(TMainForm& form, int page) {
    // The page must be in front and its events handled before the header's rectangle is read, as
    // the click goes to the place that the layout gives.
    form.ActivatePage(page);
    QApplication::processEvents();
    TcxGrid& grid = form.Grid(page);
    const TcxGridColumn& name = *form.View(page).FindColumnByFieldName("SCName");
    const TRect header = form.View(page).ViewInfo().ColumnHeaderOf(name)->Bounds;
    const QPoint at(header.Left + 5, header.Top + 5);
    std::vector<std::string> items;
    // Queued before the click, because a menu that runs its own event loop holds up sendEvent
    // until it closes; the timer fires inside that loop, reads the items and closes the menu.
    QTimer::singleShot(0, [&items] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // No popup is open when the grid offers no menu; the list then stays empty, which the
        // caller takes as the answer.
        if (menu == nullptr) return;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator())
                items.push_back((action->isEnabled() ? "+" : "") + Utf8(action->text()));
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid.mapToGlobal(at));
    QApplication::sendEvent(&grid, &event);
    // When no menu opened, the timer is still waiting. It has to fire here, while items exists,
    // because it holds a reference to it.
    QApplication::processEvents();
    return items;
}

TEST(MainForm, GridsOfferTheirHeaderMenuThroughTheirPopupMenus) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    ASSERT_TRUE(form.FocusTerritory("0500000000"));
    const std::vector<std::string> first = HeaderMenuOf(form, 0);
    ASSERT_FALSE(first.empty());
    // Matches the whole text with its "+", so an item that is present but disabled is found only
    // without the sign.
    const auto offers = [](const std::vector<std::string>& items, const std::string& item) {
        return std::find(items.begin(), items.end(), item) != items.end();
    };
    EXPECT_TRUE(offers(first, "+Сортувати по зростанню"));
    EXPECT_TRUE(offers(first, "+Підібрати ширину"));
    // The first page's names cannot be grouped by; the other pages' can.
    EXPECT_TRUE(offers(first, "Групувати по цьому полю"));
    EXPECT_TRUE(offers(HeaderMenuOf(form, 2), "+Групувати по цьому полю"));

    // Detaches the menu from its grid; the menu object itself stays with the form.
    form.FindPopupMenu("gpmMAT")->SetGrid(nullptr);
    EXPECT_TRUE(HeaderMenuOf(form, 2).empty()) << "no popup menu, no menu";
}

TEST(MainForm, ToolbarPicturesAreDrawnSharpAtTwiceTheScale) {
    MainFormFixture fixture;
    const TImageList& pictures = *fixture.dataM.IL.Get<TImageList>();
    ASSERT_EQ(pictures.Count(), 3);
    EXPECT_EQ(pictures.Width(), 16);
    for (int i = 0; i < pictures.Count(); ++i) {
        // The second argument is the device pixel ratio: 16 x 16 at 1.0 gives 16 pixels a side, at
        // 2.0 it gives 32.
        const QImage normal = pictures.Icon(i).pixmap(QSize(16, 16), 1.0).toImage();
        const QImage doubled = pictures.Icon(i).pixmap(QSize(16, 16), 2.0).toImage();
        ASSERT_EQ(normal.size(), QSize(16, 16)) << i;
        ASSERT_EQ(doubled.size(), QSize(32, 32)) << i;
        // Drawn afresh at 32 pixels, not the 16-pixel picture blown up: its 2 × 2 blocks differ.
        int blocksWithDetail = 0;
        for (int y = 0; y < 32; y += 2) {
            for (int x = 0; x < 32; x += 2) {
                const QRgb corner = doubled.pixel(x, y);
                // Adds 1 when a block's four pixels are not all alike. A picture enlarged by
                // doubling its pixels would score 0; a redrawn one must exceed 20 of the 256
                // blocks.
                blocksWithDetail += doubled.pixel(x + 1, y) != corner ||
                                    doubled.pixel(x, y + 1) != corner ||
                                    doubled.pixel(x + 1, y + 1) != corner;
            }
        }
        EXPECT_GT(blocksWithDetail, 20) << i;
        // Compares 0 with 1, 1 with 2 and 2 with 0, so that no picture appears twice in the list.
        EXPECT_NE(normal, pictures.Icon((i + 1) % 3).pixmap(QSize(16, 16), 1.0).toImage());
    }
}

}  // namespace
}  // namespace kord
