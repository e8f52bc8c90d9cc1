// The grid's built-in context menus: the header menu (sorting, grouping, the group-by box,
// header alignment, hiding a column, the field chooser, best fit, footers) and the footer menu
// of summaries. Filled into a menu that the caller shows; every text is a component text key.
#pragma once

class QMenu;

namespace kord {

class TcxGridColumn;
class TcxGridTableView;

// `column` is the header's column, or none outside column headers (band headers, the group-by
// box), where only the view-wide items are offered.
void FillHeaderMenu(QMenu& menu, TcxGridTableView& view, TcxGridColumn* column);
// The summaries of a column in the view's footer (`group` -1) or in the footer of a group.
void FillFooterMenu(QMenu& menu, TcxGridTableView& view, TcxGridColumn& column, int group);

}  // namespace kord
