// The exporter of one grid view to one file: it creates the provider for the file, collects the
// records to export, lays them out (in the derived exporters), turns the rectangle edges into
// sheet columns and rows, and drives the provider. An exporter lives for one export.
//
// The program's data controllers always hold every record of their data sets, so there is no
// on-demand loading to switch off for the export, and its providers keep no cell cache and take
// no separator texts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "export/core/cell_style.h"
#include "export/core/export_provider.h"
#include "export/core/export_scale.h"
#include "platform/ui/grid/view/table_view.h"
#include "platform/ui/grid/view/view_info.h"
#include "platform/ui/grid/widget/grid.h"

namespace kord {

class TcxGridCustomExport {
public:
    // Creates the provider of `formatCode` for `fileName`: EcxGridExport "Can't create the export
    // output file" when the file cannot be created. Without `layoutInfo` the view's own current
    // layout is exported.
    TcxGridCustomExport(const std::string& fileName, int formatCode, TcxGridTableView& view,
                        TcxGrid& grid, const TcxGridTableViewInfo* layoutInfo);
    virtual ~TcxGridCustomExport();
    TcxGridCustomExport(const TcxGridCustomExport&) = delete;
    TcxGridCustomExport& operator=(const TcxGridCustomExport&) = delete;

    // Export, AfterExport, then the provider writes the file.
    void DoExport();
    virtual void Export();
    virtual void AfterExport() {}

    // The export's switches: expand every group, export all records (not only the selected),
    // write native values.
    bool ExpandGroups = false;
    bool AllRecords = false;
    bool RawValues = false;

protected:
    virtual void BeginExport();
    virtual void EndExport() {}
    virtual void CollectRecords();
    virtual void RegisterDefaultStyle();
    virtual void BuildLayout() {}
    // Column widths, row heights and the base style of every cell.
    virtual void WriteCells();
    // The height to give each sheet row, in pixels, or 0 for the workbook's default height: here
    // every row's own height, but those exactly LineHeight high.
    virtual std::vector<int> RowHeights() const;
    // How the sheet prints, as a user of the grid prints it: landscape, one page wide, the
    // caption rows on every page, the sheet's name and the page number in the footer.
    SheetPageSetup PageSetup() const;
    // The value written for a data cell and the editor it was taken through.
    virtual void GetCellValue(const TcxGridRecord& record, const TcxGridColumn& column,
                              Variant& value, const TcxCustomEditProperties*& properties) const;
    virtual bool IsNativeFormatEditor(const TcxCustomEditProperties& properties,
                                      const TcxGridColumn& column) const;

    const TcxGridTableViewInfo& LayoutInfo() const;

    TcxGridTableView& SourceView;
    TcxGrid& OwnerGrid;
    std::shared_ptr<IcxExportProvider> Target;
    TcxExportScale XScale;
    TcxExportScale YScale;
    std::vector<TcxGridRecord> ChosenRecords;  // in view order; never resized after collecting
    int LineHeight = 19;
    // The bottom of the band and column captions, in pixels: the rows above it print on every
    // page.
    int CaptionBottom = 0;
    CellStyle BaseStyle;
    int BaseStyleIndex = 0;

private:
    const TcxGridTableViewInfo* layoutInfo_;
};

}  // namespace kord
