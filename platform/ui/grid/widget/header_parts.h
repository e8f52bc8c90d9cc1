// Where a column header puts its caption, its sort mark and its filter button: the button at the
// right edge, the mark left of it, the caption in what they leave, so that none covers another
// however narrow the column.
#pragma once

#include <QRect>

namespace kord {

struct TcxGridHeaderParts {
    QRect Text;          // the caption's room
    QRect SortMark;      // empty when the column does not sort
    QRect FilterButton;  // empty when the button is not shown
};

// `cell` is the header on screen, `own` the part of it that is the column's (without the group
// indent the left-most header also covers).
TcxGridHeaderParts HeaderParts(const QRect& cell, const QRect& own, bool sorted, bool filterButton);

}  // namespace kord
