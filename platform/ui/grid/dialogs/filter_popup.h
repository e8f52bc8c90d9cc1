// The filter list that drops down from a column header's filter button.
#pragma once

#include <QPoint>

class QWidget;

namespace kord {

class TcxGridColumn;
class TcxGridTableView;

// Shows the column's filter list at a screen position; choosing an entry filters the view,
// "(Custom...)" opens the custom filter dialog.
void ShowFilterPopup(QWidget& owner, TcxGridTableView& view, TcxGridColumn& column,
                     QPoint position);

}  // namespace kord
