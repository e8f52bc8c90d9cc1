// The main window's small components on their own: the page control's pages and tab clicks, the
// save dialog's filter list as Qt's file dialog takes it, the action list's pictures and
// handlers.
#include <gtest/gtest.h>

#include "platform/ui/shell/action_list.h"
#include "platform/ui/shell/image_list.h"
#include "platform/ui/shell/page_control.h"
#include "platform/ui/shell/save_dialog.h"
#include "tests/platform/ui/widget_events.h"

namespace kord {
namespace {

TEST(PageControl, AClickOnATabShowsItsPageAndRaisesOnChange) {
    TcxPageControl control;
    control.resize(600, 300);
    TcxTabSheet& first = control.AddPage("tsFirst", QStringLiteral("Перша"));
    TcxTabSheet& second = control.AddPage("tsSecond", QStringLiteral("Друга"));
    control.show();
    // The show and layout events must be handled before tab rectangles and child widgets are asked
    // for.
    QApplication::processEvents();
    ASSERT_EQ(control.ActivePage(), &first);
    EXPECT_EQ(second.PageIndex(), 1);
    int changes = 0;
    // Attached after the pages are added, so the first page becoming active by itself is not
    // counted.
    control.OnChange = [&](TcxPageControl&) { ++changes; };

    const QRect tab = control.TabRect(1);
    QWidget* bar = control.childAt(tab.center());
    ASSERT_NE(bar, nullptr);
    // TabRect answers in the page control's coordinates, while the click goes to the child widget
    // found there, so the point is mapped into that child.
    testing::Click(*bar, bar->mapFrom(&control, tab.center()));
    EXPECT_EQ(control.ActivePageIndex(), 1);
    EXPECT_TRUE(second.isVisible());
    EXPECT_FALSE(first.isVisible());
    EXPECT_EQ(changes, 1);

    control.SetActivePageIndex(7);  // no such page: nothing changes
    EXPECT_EQ(control.ActivePage(), &second);
    EXPECT_EQ(changes, 1);
}

// A filter is a chain of name and pattern pairs parted by bars. Semicolons between patterns become
// spaces, a pattern the name already shows in brackets is not added twice, and a name without a
// pattern gives no filter.
TEST(SaveDialog, FilterPairsBecomeQtNameFilters) {
    const struct {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"Microsoft Excel 4.0 Worksheet (*.xls)|*.xls", {"Microsoft Excel 4.0 Worksheet (*.xls)"}},
        {"Фільтри|*.flt", {"Фільтри (*.flt)"}},
        {"Tables|*.csv;*.txt|All|*", {"Tables (*.csv *.txt)", "All (*)"}},
        {"No pattern", {}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(TSaveDialog::NameFilters(QString::fromUtf8(test.filter)), test.expected)
            << test.filter;
    }
}

TEST(ActionList, ActionsTakeTheirPicturesFromTheListAndRunTheirHandlers) {
    TImageList pictures(16, 16);
    // The picture draws nothing, yet it takes index 0, and that is enough for an icon that is not
    // null.
    pictures.Add([](QPainter&) {});
    TActionList list;
    TAction& with = list.CreateAction("acWith");
    TAction& without = list.CreateAction("acWithout");
    with.SetImageIndex(0);
    without.SetImageIndex(5);
    EXPECT_TRUE(with.QtAction().icon().isNull()) << "no list yet";
    // Both actions got their indexes before the list was set, so setting it must refresh existing
    // actions.
    list.SetImages(&pictures);
    EXPECT_FALSE(with.QtAction().icon().isNull());
    EXPECT_TRUE(without.QtAction().icon().isNull()) << "no picture 5";
    EXPECT_EQ(list.FindAction("acWithout"), &without);
    EXPECT_EQ(list.FindAction("acNone"), nullptr);

    int runs = 0;
    // Adds 1 only when the sender is the triggered action itself, so the count checks the sender
    // too.
    with.OnExecute = [&](TAction& sender) { runs += &sender == &with; };
    with.QtAction().trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(without.Execute()) << "no handler";
}

}  // namespace
}  // namespace kord
