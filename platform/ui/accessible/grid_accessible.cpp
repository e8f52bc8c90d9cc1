/*
 * Answers a screen reader's questions about the grid from the active view as it stands at that
 * moment. The table numbers its children row by row with the header row first, so child, cellAt
 * and childAt all lead to CellOfIndex, which makes a cell on first request and registers it with
 * Qt. A cell holds just its row and column; for its text, place and state it goes back through its
 * parent to the table, which reads the view. Without a table view the counts are 0 and the texts
 * and rectangles empty.
 */
#include "platform/ui/accessible/grid_accessible.h"

#include "platform/ui/accessible/component_item_accessible.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/view/view_info.h"
#include "platform/ui/grid/widget/grid.h"

namespace kord {
namespace {

// One cell of the table, or a column header when its row is -1.
class TcxGridCellAccessible : public TComponentItemAccessible<TcxGrid>,
                              public QAccessibleTableCellInterface {
public:
    TcxGridCellAccessible(TcxGrid& grid, int row, int column)
        : TComponentItemAccessible(grid), row_(row), column_(column) {}

    // The caller gets a bare void*, and with two base classes the table cell part has its own
    // address, so the pointer must be cast to that base first.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }
    bool isValid() const override {
        // Upper bounds are enough: a header cell has row -1 and stays valid with no records at
        // all, as long as its column is there. The cell of record 9 stops being valid when the
        // view shrinks to 9 records.
        const TcxGridAccessible* table = Table();
        return table != nullptr && column_ < table->columnCount() && row_ < table->rowCount();
    }
    QAccessible::Role role() const override {
        return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    QString text(QAccessible::Text kind) const override {
        const TcxGridAccessible* table = Table();
        if (table == nullptr) return {};
        switch (kind) {
            case QAccessible::Name:
            case QAccessible::Value:
                return table->CellText(row_, column_);
            case QAccessible::Description:
                // What a cell is: its column.
                return row_ < 0 ? QString() : table->columnDescription(column_);
            default:
                return {};
        }
    }
    QRect rect() const override {
        const TcxGridAccessible* table = Table();
        return table != nullptr ? table->CellRect(row_, column_) : QRect();
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        const TcxGridAccessible* table = Table();
        if (table == nullptr || row_ < 0) return state;
        state.selectable = true;
        state.focusable = true;
        // Selection follows the focused record, so the cells of its row all report it. Having a
        // table here means that the grid still exists, so Owner() is not null below.
        state.selected = table->FocusedRow() == row_;
        state.focused = state.selected && Owner()->hasFocus();
        state.invisible = rect().isEmpty();  // scrolled out of the grid
        return state;
    }

    // QAccessibleTableCellInterface
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        const TcxGridAccessible* table = Table();
        if (table == nullptr || row_ < 0) return {};
        return {table->cellAt(-1, column_)};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    bool isSelected() const override { return state().selected; }
    QAccessibleInterface* table() const override { return parent(); }

    int Row() const { return row_; }
    int Column() const { return column_; }

private:
    // Asks Qt for the grid's interface each time instead of storing a pointer. The result is null
    // once the grid is gone, and callers test for that before using it.
    TcxGridAccessible* Table() const { return dynamic_cast<TcxGridAccessible*>(parent()); }

    int row_;
    int column_;
};

}  // namespace

TcxGridAccessible::TcxGridAccessible(TcxGrid& grid)
    : QAccessibleWidget(&grid, QAccessible::Table) {}

TcxGridAccessible::~TcxGridAccessible() {
    // The cells have no QObject whose end would make Qt drop them, so the ids kept here are what
    // removes and deletes them.
    for (const auto& [index, id] : cells_) QAccessible::deleteAccessibleInterface(id);
}

void* TcxGridAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

TcxGrid* TcxGridAccessible::Grid() const {
    return static_cast<TcxGrid*>(widget());
}

TcxGridTableView* TcxGridAccessible::View() const {
    return dynamic_cast<TcxGridTableView*>(Grid()->ActiveView());
}

int TcxGridAccessible::columnCount() const {
    const TcxGridTableView* view = View();
    return view != nullptr ? static_cast<int>(view->ViewInfo().ColumnHeaders().size()) : 0;
}

int TcxGridAccessible::rowCount() const {
    const TcxGridTableView* view = View();
    return view != nullptr ? view->RecordCount() : 0;
}

const TcxGridColumn* TcxGridAccessible::ColumnAt(int column) const {
    const TcxGridTableView* view = View();
    if (view == nullptr || column < 0 || column >= columnCount()) return nullptr;
    return view->ViewInfo().ColumnHeaders()[static_cast<size_t>(column)].Column;
}

QString TcxGridAccessible::CellText(int row, int column) const {
    const TcxGridTableView* view = View();
    const TcxGridColumn* shown = ColumnAt(column);
    // Row -1 passes this test and is answered with the caption before Records() would be asked for
    // it.
    if (view == nullptr || shown == nullptr || row >= view->RecordCount()) return {};
    if (row < 0) return ToQString(shown->Caption());
    const TcxGridRecord record = view->Records(row);
    // A group row speaks as one text, in its first cell.
    if (record.IsGroup()) return column == 0 ? ToQString(view->GroupRowText(record)) : QString();
    return ToQString(view->DisplayText(record, *shown));
}

QRect TcxGridAccessible::CellRect(int row, int column) const {
    const TcxGridTableView* view = View();
    const TcxGridColumn* shown = ColumnAt(column);
    if (view == nullptr || shown == nullptr) return {};
    const TcxGridTableViewInfo& info = view->ViewInfo();
    TRect bounds;
    if (row < 0) {
        bounds = info.ColumnHeaders()[static_cast<size_t>(column)].Bounds;
    } else {
        // Rows are matched by record index, not by their place in the layout. The row's own bounds
        // stand in when it has no cell for the column; a record with no row here leaves the bounds
        // empty, which state() reports as invisible.
        for (const TcxGridRowViewInfo& shownRow : info.Rows()) {
            if (shownRow.Record.Index != row) continue;
            bounds = shownRow.Bounds;
            for (const TcxGridCellViewInfo& cell : shownRow.Cells)
                if (cell.Column == shown) bounds = cell.Bounds;
        }
    }
    if (bounds.IsEmpty()) return {};
    // The layout is relative to the grid, while accessible rectangles are in screen coordinates.
    return QRect(Grid()->mapToGlobal(QPoint(bounds.Left, bounds.Top)),
                 QSize(bounds.Width(), bounds.Height()));
}

int TcxGridAccessible::FocusedRow() const {
    const TcxGridTableView* view = View();
    return view != nullptr ? view->FocusedRecord().Index : -1;
}

int TcxGridAccessible::childCount() const {
    // The header row adds one: 10 records in 3 columns give 33 children, of which 0 to 2 are the
    // headers.
    return (rowCount() + 1) * columnCount();
}

QAccessibleInterface* TcxGridAccessible::CellOfIndex(int index) const {
    const int columns = columnCount();
    if (columns == 0 || index < 0 || index >= childCount()) return nullptr;
    if (const auto found = cells_.find(index); found != cells_.end())
        return QAccessible::accessibleInterface(found->second);
    // Undoes the numbering of cellAt: with 3 columns, index 7 gives row 7 / 3 - 1 = 1 and column 7
    // % 3 = 1. Indexes 0 to 2 divide to 0 and so become row -1, the headers.
    auto* cell = new TcxGridCellAccessible(*Grid(), index / columns - 1, index % columns);
    // Registering hands the cell to Qt; the id is kept to find it again and to delete it in the
    // destructor.
    cells_[index] = QAccessible::registerAccessibleInterface(cell);
    return cell;
}

QAccessibleInterface* TcxGridAccessible::child(int index) const {
    return CellOfIndex(index);
}

int TcxGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* cell = dynamic_cast<const TcxGridCellAccessible*>(child);
    // Turns away other kinds of interface, cells of another grid, and cells whose row or column is
    // no longer there.
    if (cell == nullptr || cell->Owner() != Grid() || !cell->isValid()) return -1;
    return (cell->Row() + 1) * columnCount() + cell->Column();
}

QAccessibleInterface* TcxGridAccessible::childAt(int x, int y) const {
    const TcxGridTableView* view = View();
    if (view == nullptr) return nullptr;
    const QPoint at = Grid()->mapFromGlobal(QPoint(x, y));
    const TcxGridHitTest hit = view->ViewInfo().HitTest(at.x(), at.y());
    for (int column = 0; column < columnCount(); ++column) {
        // The hit names a column object, so its number is found by comparing it with the shown
        // columns; a hit on none of them ends in null.
        if (ColumnAt(column) != hit.Column) continue;
        if (hit.Kind == TcxGridHitKind::ColumnHeader || hit.Kind == TcxGridHitKind::FilterButton)
            return cellAt(-1, column);
        if (hit.Kind == TcxGridHitKind::Row) return cellAt(hit.RecordIndex, column);
    }
    return nullptr;
}

QAccessibleInterface* TcxGridAccessible::cellAt(int row, int column) const {
    // Without the column test an index would slip into the next row: with 3 columns, row 0 column
    // 3 gives 6, which is row 1 column 0.
    if (column < 0 || column >= columnCount() || row < -1 || row >= rowCount()) return nullptr;
    return CellOfIndex((row + 1) * columnCount() + column);
}

int TcxGridAccessible::selectedCellCount() const {
    return FocusedRow() >= 0 ? columnCount() : 0;
}

int TcxGridAccessible::selectedRowCount() const {
    return FocusedRow() >= 0 ? 1 : 0;
}

QString TcxGridAccessible::columnDescription(int column) const {
    return CellText(-1, column);
}

QString TcxGridAccessible::rowDescription(int row) const {
    return CellText(row, 0);
}

QList<QAccessibleInterface*> TcxGridAccessible::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    const int row = FocusedRow();
    if (row < 0) return cells;
    for (int column = 0; column < columnCount(); ++column) cells << cellAt(row, column);
    return cells;
}

QList<int> TcxGridAccessible::selectedRows() const {
    const int row = FocusedRow();
    return row >= 0 ? QList<int>{row} : QList<int>{};
}

bool TcxGridAccessible::isRowSelected(int row) const {
    return row >= 0 && row == FocusedRow();
}

bool TcxGridAccessible::selectRow(int row) {
    TcxGridTableView* view = View();
    if (view == nullptr || row < 0 || row >= rowCount()) return false;
    // Selecting a row means moving the focus to its record; this interface keeps no selection of
    // its own.
    view->SetFocusedRecordIndex(row);
    return true;
}

}  // namespace kord
