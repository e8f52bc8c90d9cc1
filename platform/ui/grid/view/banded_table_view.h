// Banded table views: the columns stand in bands, each band with its header above its columns;
// bands may nest in parent bands and be fixed at the view's left or right edge.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/grid/view/grid_band.h"
#include "platform/ui/grid/view/table_view.h"

namespace kord {

class TcxGridBandedTableView : public TcxGridTableView {
public:
    explicit TcxGridBandedTableView(TcxGrid& grid);
    ~TcxGridBandedTableView() override;
    TcxGridViewKind Kind() const override { return TcxGridViewKind::BandedTable; }

    TcxGridBand& CreateBand();
    int BandCount() const { return static_cast<int>(bands_.size()); }
    TcxGridBand& Bands(int index) const { return *bands_.at(static_cast<size_t>(index)); }
    TcxGridBandedColumn& CreateColumn() {
        return static_cast<TcxGridBandedColumn&>(TcxGridTableView::CreateColumn());
    }
    TcxGridBandedColumn& Columns(int index) const {
        return static_cast<TcxGridBandedColumn&>(TcxGridTableView::Columns(index));
    }

    // Visible bands in display order: fixed-left first, then the others, then fixed-right;
    // among siblings by their place; a parent before its children.
    std::vector<TcxGridBand*> VisibleBands() const;
    // The visible band a column is shown in, or none.
    TcxGridBand* BandOf(const TcxGridColumn& column) const;
    std::vector<TcxGridBand*> ChildBands(const TcxGridBand* parent) const;

    // The band header style over the view's BandHeader style; the band's Content style (the fill
    // under its columns) over the view's Background.
    TcxViewParams BandHeaderParams(const TcxGridBand& band) const;
    TcxViewParams BandContentParams(const TcxGridBand& band) const;

    // A column put in front of another of its band takes its row, and the band's columns are
    // numbered afresh in their new order.
    void RestoreColumn(TcxGridColumn& column, const TcxGridColumn* before) override;

protected:
    std::unique_ptr<TcxGridColumn> NewColumn(int index) override;
    std::unique_ptr<TcxGridTableViewInfo> NewViewInfo() const override;
    bool ColumnBefore(const TcxGridColumn& a, const TcxGridColumn& b) const override;

private:
    friend class TcxGridBand;
    void BandChanged() { LayoutChanged(); }

    std::vector<std::unique_ptr<TcxGridBand>> bands_;
};

// The view the forms declare: a banded table view whose data controller reads a data source.
class TcxGridDBBandedTableView : public TcxGridBandedTableView {
public:
    using TcxGridBandedTableView::TcxGridBandedTableView;
    TcxGridDBBandedColumn& CreateColumn() {
        return static_cast<TcxGridDBBandedColumn&>(TcxGridBandedTableView::CreateColumn());
    }
    TcxGridDBBandedColumn& Columns(int index) const {
        return static_cast<TcxGridDBBandedColumn&>(TcxGridBandedTableView::Columns(index));
    }

protected:
    std::unique_ptr<TcxGridColumn> NewColumn(int index) override;
};

}  // namespace kord
