// The grid as an accessible table: one row of column headers (the shown columns' captions, in
// the order they stand), then a row of cells per record of the view, each named by the text it
// shows; the focused record is the selected row. Cells are made when asked for and kept for the
// grid's lifetime, and they read the view afresh on every question, so a new territory or a
// re-sorted grid needs no notice.
#pragma once

#include <QAccessibleWidget>
#include <unordered_map>

namespace kord {

class TcxGrid;
class TcxGridColumn;
class TcxGridTableView;

class TcxGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TcxGridAccessible(TcxGrid& grid);
    ~TcxGridAccessible() override;

    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // QAccessibleTableInterface; row -1 is the header row.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedCellCount() const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // For the cells.
    TcxGrid* Grid() const;
    TcxGridTableView* View() const;
    const TcxGridColumn* ColumnAt(int column) const;
    QString CellText(int row, int column) const;
    QRect CellRect(int row, int column) const;
    int FocusedRow() const;

private:
    QAccessibleInterface* CellOfIndex(int index) const;

    mutable std::unordered_map<int, QAccessible::Id> cells_;  // by child index
};

}  // namespace kord
