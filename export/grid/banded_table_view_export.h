// The exporter of banded table views: band header rows above the column headers, root bands
// packed from the left edge whatever the horizontal scroll, and each band's fill under its
// columns stamped into every record.
#pragma once

#include "export/grid/table_view_export.h"
#include "platform/ui/grid/view/banded_table_view.h"

namespace kord {

class TcxGridBandedTableViewExport : public TcxGridTableViewExport {
public:
    using TcxGridTableViewExport::TcxGridTableViewExport;

    static std::unique_ptr<TcxGridCustomExport> New(const std::string& fileName, int formatCode,
                                                    TcxCustomGridView& view, TcxGrid& grid,
                                                    const TcxGridTableViewInfo* layoutInfo);

protected:
    void ExportHeader(int& y, int& x) override;
    int ColumnShift(const TcxGridColumn& column) const override;
    bool GroupSummariesAligned() const override;
    TcxViewParams PatternParams(const TcxGridRecord& record,
                                const TcxExportPattern& pattern) const override;

    void ExportBands(int& b, bool rootBands);

private:
    const TcxGridBandedTableView& BandedView() const {
        return static_cast<const TcxGridBandedTableView&>(SourceView);
    }
    const TcxExportPattern* BandPatternOf(const TcxGridBand* band) const;
};

}  // namespace kord
