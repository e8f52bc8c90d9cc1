// The group-by box driven with the mouse: headers dragged in group at the drop position,
// grouping buttons dragged within the box reorder the levels and dragged out stop grouping.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/ui/grid/view/view_info.h"
#include "tests/platform/ui/grid_fixture.h"
#include "tests/platform/ui/widget_events.h"

namespace kord {
namespace {

using testing::CenterOf;
using testing::GridFixture;

class GroupByDrag : public ::testing::Test {
protected:
    GroupByDrag() {
        subject_.Attach({{"Гімназія", 3, 40}, {"Ліцей", 5, 120}, {"Академія", 1, 40}});
        subject_.view->OptionsView().GroupByBox = true;
        subject_.view->LayoutChanged();
    }

    const TcxGridTableViewInfo& Info() const { return subject_.view->ViewInfo(); }
    QPoint Header(const TcxGridColumn& column) const {
        return CenterOf(Info().ColumnHeaderOf(column)->OwnBounds());
    }
    QPoint Button(const TcxGridColumn& column) const {
        for (const auto& [grouped, bounds] : Info().GroupByBoxItems()) {
            if (grouped == &column) return CenterOf(bounds);
        }
        ADD_FAILURE() << "no grouping button";
        return {};
    }
    QPoint BoxEnd() const {
        const TRect box = Info().GroupByBoxBounds();
        return {box.Right - 10, box.Top + box.Height() / 2};
    }
    // Press, move on the way and to the end, and look at the drag there before releasing.
    TcxGridDragState Drag(QPoint from, QPoint to) {
        QTest::mousePress(&subject_.grid, Qt::LeftButton, {}, from);
        QTest::mouseMove(&subject_.grid, (from + to) / 2);
        QTest::mouseMove(&subject_.grid, to);
        const TcxGridDragState shown = subject_.grid.ColumnDrag();
        QTest::mouseRelease(&subject_.grid, Qt::LeftButton, {}, to);
        EXPECT_FALSE(subject_.grid.ColumnDrag().Active());
        return shown;
    }
    std::vector<const TcxGridColumn*> Grouping() const {
        std::vector<const TcxGridColumn*> columns;
        for (const auto& [column, bounds] : Info().GroupByBoxItems()) columns.push_back(column);
        return columns;
    }

    GridFixture subject_;
};

TEST_F(GroupByDrag, AHeaderDraggedInGroupsAtTheDropPositionShownByTheMark) {
    TcxGridColumn& type = *subject_.type;
    TcxGridColumn& count = *subject_.count;
    const TcxGridDragState first = Drag(Header(type), BoxEnd());
    EXPECT_EQ(first.Column, &type);
    EXPECT_EQ(first.Target.Kind, TcxGridDropKind::Group);
    EXPECT_FALSE(first.Target.Marker.IsEmpty());
    EXPECT_EQ(Grouping(), (std::vector<const TcxGridColumn*>{&type}));
    EXPECT_EQ(subject_.view->RecordCount(), 3);  // three collapsed groups
    EXPECT_TRUE(subject_.view->Records(0).IsGroup());
    EXPECT_EQ(type.SortOrder(), TcxDataSortOrder::soAscending);  // dropping did not click it

    // In front of the type's button: the mark stands at that button's left edge.
    const TRect typeButton = Info().GroupByBoxItems().front().second;
    const TcxGridDragState second = Drag(Header(count), QPoint(typeButton.Left + 2, BoxEnd().y()));
    EXPECT_EQ(second.Target.GroupIndex, 0);
    EXPECT_LE(second.Target.Marker.Right, typeButton.Left);
    EXPECT_EQ(Grouping(), (std::vector<const TcxGridColumn*>{&count, &type}));
    EXPECT_EQ(count.GroupIndex(), 0);
    EXPECT_EQ(type.GroupIndex(), 1);
    EXPECT_EQ(AnsiToUtf8(subject_.view->GroupRowText(subject_.view->Records(0))),
              "взяли участь : 40");
}

TEST_F(GroupByDrag, AColumnThatCannotBeGroupedIsRefused) {
    subject_.name->Options().Grouping = false;
    const TcxGridDragState refused = Drag(Header(*subject_.name), BoxEnd());
    EXPECT_EQ(refused.Target.Kind, TcxGridDropKind::None);
    EXPECT_TRUE(refused.Target.Marker.IsEmpty());
    EXPECT_TRUE(Grouping().empty());
    EXPECT_EQ(subject_.name->GroupIndex(), -1);
    // Dropped anywhere but the box, a header does nothing either.
    Drag(Header(*subject_.type), Header(*subject_.count));
    EXPECT_TRUE(Grouping().empty());
    EXPECT_EQ(subject_.type->SortOrder(), TcxDataSortOrder::soNone);
}

TEST_F(GroupByDrag, ButtonsReorderWithinTheBoxAndLeaveItToStopGrouping) {
    TcxGridColumn& type = *subject_.type;
    TcxGridColumn& count = *subject_.count;
    subject_.view->GroupByColumn(type, 0);
    subject_.view->GroupByColumn(count, 1);
    Drag(Button(count),
         Button(type) - QPoint(Info().GroupByBoxItems()[0].second.Width() / 2 - 2, 0));
    EXPECT_EQ(Grouping(), (std::vector<const TcxGridColumn*>{&count, &type}));
    Drag(Button(count), BoxEnd());
    EXPECT_EQ(Grouping(), (std::vector<const TcxGridColumn*>{&type, &count}));
    // Out of the box onto the data rows, and back onto the header row.
    const TRect data = Info().DataBounds();
    const TcxGridDragState out = Drag(Button(count), QPoint(300, data.Top + 10));
    EXPECT_EQ(out.Target.Kind, TcxGridDropKind::Ungroup);
    EXPECT_EQ(Grouping(), (std::vector<const TcxGridColumn*>{&type}));
    Drag(Button(type), Header(*subject_.percents[2]));
    EXPECT_TRUE(Grouping().empty());
    EXPECT_EQ(subject_.view->RecordCount(), 3);
    EXPECT_TRUE(subject_.view->Records(0).IsData());
    // Escape ends a drag with nothing dropped.
    subject_.view->GroupByColumn(type, 0);
    QTest::mousePress(&subject_.grid, Qt::LeftButton, {}, Button(type));
    QTest::mouseMove(&subject_.grid, QPoint(300, data.Top + 10));
    testing::Key(subject_.grid, Qt::Key_Escape);
    QTest::mouseRelease(&subject_.grid, Qt::LeftButton, {}, QPoint(300, data.Top + 10));
    EXPECT_EQ(Grouping(), (std::vector<const TcxGridColumn*>{&type}));
}

}  // namespace
}  // namespace kord
