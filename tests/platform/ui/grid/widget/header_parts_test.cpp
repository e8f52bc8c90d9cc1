// A header's caption, sort mark and filter button side by side: in the 60-pixel columns of the
// score bands, sorted and with the filter button showing, none covers another.
#include "platform/ui/grid/widget/header_parts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/grid/view/view_info.h"

namespace kord {
namespace {

struct Case {
    int width;
    bool sorted;
    bool filterButton;
};

class HeaderPartsTest : public ::testing::TestWithParam<Case> {};

TEST_P(HeaderPartsTest, CaptionMarkAndButtonDoNotOverlapAndStayInTheCell) {
    const Case c = GetParam();
    const QRect cell(100, 20, c.width, 40);
    const TcxGridHeaderParts parts = HeaderParts(cell, cell, c.sorted, c.filterButton);
    EXPECT_TRUE(cell.contains(parts.Text));
    EXPECT_GT(parts.Text.width(), 0);
    EXPECT_EQ(parts.SortMark.isEmpty(), !c.sorted);
    EXPECT_EQ(parts.FilterButton.isEmpty(), !c.filterButton);
    if (c.sorted) {
        EXPECT_TRUE(cell.contains(parts.SortMark));
        EXPECT_FALSE(parts.Text.intersects(parts.SortMark));
        EXPECT_EQ(parts.SortMark.width(), TcxGridTableViewInfo::kSortMarkWidth);
    }
    if (c.filterButton) {
        EXPECT_TRUE(cell.contains(parts.FilterButton));
        EXPECT_FALSE(parts.Text.intersects(parts.FilterButton));
        EXPECT_FALSE(parts.SortMark.intersects(parts.FilterButton));
    }
    if (!c.sorted && !c.filterButton) {
        EXPECT_EQ(parts.Text.width(), c.width - 6);
    }
}

// Named by width and parts, as "Width60SortedWithFilterButton".
INSTANTIATE_TEST_SUITE_P(Columns, HeaderPartsTest,
                         ::testing::Values(Case{60, false, false}, Case{60, true, false},
                                           Case{60, false, true}, Case{60, true, true},
                                           Case{40, true, true}, Case{245, true, true}),
                         [](const auto& info) {
                             const Case& c = info.param;
                             return "Width" + std::to_string(c.width) + (c.sorted ? "Sorted" : "") +
                                    (c.filterButton ? "WithFilterButton" : "");
                         });

}  // namespace
}  // namespace kord
