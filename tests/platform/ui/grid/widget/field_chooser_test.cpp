// The field chooser as a user works it: a column removed through the header menu shows up in the
// chooser opened from the same menu, and comes back by a double click at its former place or by
// a drag onto the header row at the drop position.
#include "platform/ui/grid/dialogs/field_chooser.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include "platform/core/code_page.h"
#include "platform/core/resource_strings.h"
#include "platform/core/texts/grid_strings.h"
#include "platform/ui/grid/view/view_info.h"
#include "tests/platform/ui/grid_fixture.h"
#include "tests/platform/ui/widget_events.h"

namespace kord {
namespace {

using testing::CenterOf;
using testing::GridFixture;

// Fixture for the chooser tests: a shown grid over two rows. The chooser starts closed, so each
// test opens it, by the header menu or by ShowFieldChooser, before it uses the list.
class FieldChooser : public ::testing::Test {
protected:
    FieldChooser() {
        subject_.Attach({{"Гімназія", 3, 40}, {"Ліцей", 5, 120}});
        subject_.grid.show();
    }
    ~FieldChooser() override {
        // The chooser is a window of its own, so it is closed here while the grid, a member, still
        // exists. A test that failed before opening it has no list and nothing to close.
        if (QListWidget* list = List()) list->window()->close();
    }

    // Only for a visible column: a removed one has no header, and ColumnHeaderOf then gives null.
    QPoint Header(const TcxGridColumn& column) const {
        return CenterOf(subject_.view->ViewInfo().ColumnHeaderOf(column)->OwnBounds());
    }
    void Remove(const TcxGridColumn& column) {
        testing::RightClick(subject_.grid, Header(column), "Remove This Column");
    }
    // Searched anew at each call, and null until the chooser is open; callers that dereference it
    // must have opened the chooser first.
    QListWidget* List() const { return subject_.grid.findChild<QListWidget*>(); }
    QStringList Offered() const {
        QStringList texts;
        if (QListWidget* list = List()) {
            for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        }
        return texts;
    }
    // In the coordinates of the list's viewport, where the mouse events are sent. A missing text
    // records a failure but does not stop the test, which goes on with the point (0, 0).
    QPoint ItemPoint(const QString& text) const {
        QListWidget& list = *List();
        for (int i = 0; i < list.count(); ++i) {
            if (list.item(i)->text() == text) return list.visualItemRect(list.item(i)).center();
        }
        ADD_FAILURE() << "not offered: " << text.toStdString();
        return {};
    }
    // The point of the grid at `gridPoint`, in the list's coordinates.
    QPoint InList(QPoint gridPoint) const {
        // The list lies in another window than the grid, so the point goes through screen
        // coordinates.
        return List()->viewport()->mapFromGlobal(subject_.grid.mapToGlobal(gridPoint));
    }
    // The columns of the third band in the order of their headers, which lets a test check where a
    // column landed.
    std::vector<const TcxGridColumn*> Band2Headers() const {
        std::vector<const TcxGridColumn*> columns;
        for (const TcxGridColumnHeaderViewInfo& header : subject_.view->ViewInfo().ColumnHeaders())
            if (header.Band == &subject_.view->Bands(2)) columns.push_back(header.Column);
        return columns;
    }

    GridFixture subject_;
};

TEST_F(FieldChooser, ItsWindowHoldsItsWholeTitle) {
    // Set before the chooser opens, because the window takes its title then; resource strings are
    // kept in the ANSI code page.
    cxSetResourceString(scxGridCustomizationFormCaption,
                        Utf8ToAnsi("Налаштування видимості колонок"));
    testing::RightClick(subject_.grid, Header(*subject_.name), "Field Chooser");
    ASSERT_NE(List(), nullptr);
    QWidget& window = *List()->window();
    // The string is shared by the whole test program, so it is put back before any check; the open
    // window keeps the title it was given.
    cxSetResourceString(scxGridCustomizationFormCaption, scxGridCustomizationFormCaption.builtIn);
    EXPECT_EQ(window.windowTitle().toStdString(), "Налаштування видимості колонок");
    // The title, a quarter more for a window system's bolder title font, and its buttons.
    EXPECT_GE(window.width(),
              window.fontMetrics().horizontalAdvance(window.windowTitle()) * 5 / 4 + 96);
}

TEST_F(FieldChooser, ListsRemovedColumnsAndADoubleClickRestoresOneWhereItStood) {
    testing::RightClick(subject_.grid, Header(*subject_.name), "Field Chooser");
    ASSERT_NE(List(), nullptr);
    EXPECT_TRUE(Offered().isEmpty());  // RecId, hidden from customization, is never offered
    // Removed in the opposite order to the one expected below: the chooser does not list columns
    // in the order of their removal.
    Remove(*subject_.count);
    Remove(*subject_.type);
    EXPECT_EQ(Offered(),
              (QStringList{QString::fromUtf8("Тип"), QString::fromUtf8("взяли участь")}));
    EXPECT_EQ(subject_.view->ViewInfo().ColumnHeaderOf(*subject_.count), nullptr);

    QWidget* viewport = List()->viewport();
    const QPoint item = ItemPoint(QString::fromUtf8("Тип"));
    // The event sequence of a real double click, whose first press and release must not disturb
    // the list: the same point is used throughout.
    QTest::mousePress(viewport, Qt::LeftButton, {}, item);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, item);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, item);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, item);
    EXPECT_TRUE(subject_.type->Visible());
    EXPECT_EQ(Offered(), QStringList{QString::fromUtf8("взяли участь")});
    const std::vector<TcxGridColumn*> visible = subject_.view->VisibleColumns();
    EXPECT_EQ(visible[0], subject_.name);
    EXPECT_EQ(visible[1], subject_.type);
}

TEST_F(FieldChooser, ADragOntoTheHeaderRowRestoresTheColumnAtTheDropPosition) {
    TcxGridColumn& moved = *subject_.percents[4];
    Remove(moved);
    ShowFieldChooser(*subject_.view);
    const QString caption = QString::fromUtf8("від 5");
    ASSERT_EQ(Offered(), QStringList{caption});
    // Over the left half of the second percentage's header: the mark at its left edge.
    const TRect target = subject_.view->ViewInfo().ColumnHeaderOf(*subject_.percents[1])->Bounds;
    const QPoint drop(target.Left + 4, target.Top + target.Height() / 2);
    QWidget* viewport = List()->viewport();
    const QPoint from = ItemPoint(caption);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // A short move first, longer than Qt's default drag distance of 10 pixels, then the long one
    // to the target.
    QTest::mouseMove(viewport, from + QPoint(12, 0));
    QTest::mouseMove(viewport, InList(drop));
    // Read before the release, while the drag is still under way.
    const TcxGridDragState shown = subject_.grid.ColumnDrag();
    EXPECT_EQ(shown.Target.Kind, TcxGridDropKind::ShowColumn);
    EXPECT_EQ(shown.Target.Before, subject_.percents[1]);
    // Allows a pixel either way: for a header that starts at 300, a mark from 298 to 300 passes.
    EXPECT_LE(std::abs(shown.Target.Marker.Left + 1 - target.Left), 1);
    // The release goes to the viewport that took the press, although the point lies over the grid.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, InList(drop));
    EXPECT_TRUE(moved.Visible());
    EXPECT_TRUE(Offered().isEmpty());
    const std::vector<const TcxGridColumn*> band = Band2Headers();
    ASSERT_EQ(band.size(), 10u);
    EXPECT_EQ(band[0], subject_.percents[0]);
    // The fifth percentage now stands second, so the order is 0, 4, 1, 2, 3 and the rest; the last
    // one keeps its index 9.
    EXPECT_EQ(band[1], &moved);
    EXPECT_EQ(band[2], subject_.percents[1]);
    EXPECT_EQ(band[9], subject_.percents[9]);
}

TEST_F(FieldChooser, ADropOutsideTheColumnsBandIsRefused) {
    Remove(*subject_.percents[0]);
    ShowFieldChooser(*subject_.view);
    const QPoint from = ItemPoint(QString::fromUtf8("від 1"));
    const QPoint name = Header(*subject_.name);
    QWidget* viewport = List()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QTest::mouseMove(viewport, from + QPoint(12, 0));
    QTest::mouseMove(viewport, InList(name));
    // The name's header belongs to another band, so the drag shows no target there, and the
    // release below leaves the column hidden and still offered.
    EXPECT_EQ(subject_.grid.ColumnDrag().Target.Kind, TcxGridDropKind::None);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, InList(name));
    EXPECT_FALSE(subject_.percents[0]->Visible());
    EXPECT_EQ(Offered(), QStringList{QString::fromUtf8("від 1")});
}

}  // namespace
}  // namespace kord
