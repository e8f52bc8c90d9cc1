/*
 * Lays out a header from the right edge inwards: the filter button, then the sort mark, move
 * `free` left, and the caption ends before it.
 */
#include "platform/ui/grid/widget/header_parts.h"

#include <algorithm>

#include "platform/ui/grid/view/view_info.h"

namespace kord {

TcxGridHeaderParts HeaderParts(const QRect& cell, const QRect& own, bool sorted,
                               bool filterButton) {
    using Info = TcxGridTableViewInfo;
    TcxGridHeaderParts parts;
    parts.Text = own.adjusted(Info::kHeaderTextMargin, 1, -Info::kHeaderTextMargin, -1);
    // The right edge of what is left for the mark and then for the caption (exclusive).
    int free = cell.right();
    if (filterButton) {
        parts.FilterButton = QRect(cell.right() - Info::kFilterButtonWidth + 1, cell.top() + 1,
                                   Info::kFilterButtonWidth - 2, cell.height() - 3);
        free = cell.right() - Info::kFilterButtonWidth + 1;
    }
    if (sorted) {
        parts.SortMark =
            QRect(free - 1 - Info::kSortMarkWidth, cell.top(), Info::kSortMarkWidth, cell.height());
        free = parts.SortMark.left();
    }
    // With a button width of 16 and a mark width of 10, a cell ending at 99 puts them at 84 and
    // 73, and the caption ends by 71.
    if (sorted || filterButton) parts.Text.setRight(std::min(parts.Text.right(), free - 2));
    return parts;
}

}  // namespace kord
