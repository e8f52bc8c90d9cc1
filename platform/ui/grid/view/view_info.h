// The layout of a table view for the grid's current size: pixel rectangles relative to the grid
// of the group-by box, the band and column headers, the rows on screen with their cells, the
// footers and the filter box, with the texts, alignments and view parameters of every part. The
// grid paints exactly this, and the export reads it to mirror what the grid shows.
//
// Rows are laid out only from the top row on screen to the bottom of the data area, so a view of
// any length costs the same to lay out; the heights of rows that grow with their texts are kept
// until the data or the column widths change.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/common/geometry.h"
#include "platform/ui/grid/view/grid_band.h"
#include "platform/ui/grid/view/table_view.h"

namespace kord {

struct TcxGridBandHeaderViewInfo {
    TRect Bounds;
    std::string Text;  // Windows-1251
    TAlignment AlignmentHorz = TAlignment::taCenter;
    TcxViewParams Params;
};

struct TcxGridBandViewInfo {
    const TcxGridBand* Band = nullptr;
    const TcxGridBand* ParentBand = nullptr;
    TcxGridBandFixedKind FixedKind = TcxGridBandFixedKind::fkNone;
    int Depth = 0;
    // The band's area: its header and, below it, its child bands or the headers of its columns.
    TRect Bounds;
    TcxGridBandHeaderViewInfo Header;
    TcxViewParams Params;  // the fill under its columns
    int RowCount = 1;      // rows of columns
};

struct TcxGridColumnHeaderViewInfo {
    const TcxGridColumn* Column = nullptr;
    const TcxGridBand* Band = nullptr;
    TcxGridBandFixedKind FixedKind = TcxGridBandFixedKind::fkNone;  // as laid out: of its band
    int RowIndex = 0;
    // The header cell on screen. The left-most cells also cover the group indent; OwnBounds is
    // the cell without what the grid adds at its left and top.
    TRect Bounds;
    int AdditionalWidthAtLeft = 0;
    int AdditionalHeightAtTop = 0;
    std::string Text;
    TAlignment AlignmentHorz = TAlignment::taLeftJustify;
    TcxViewParams Params;
    bool Visible = true;  // shown: the header option is on
    TRect OwnBounds() const {
        return {Bounds.Left + AdditionalWidthAtLeft, Bounds.Top + AdditionalHeightAtTop,
                Bounds.Right, Bounds.Bottom};
    }
};

struct TcxGridCellViewInfo {
    const TcxGridColumn* Column = nullptr;
    TcxGridBandFixedKind FixedKind = TcxGridBandFixedKind::fkNone;  // of its column's band
    TRect Bounds;
    std::string Text;
    TAlignment AlignmentHorz = TAlignment::taLeftJustify;
    TcxViewParams Params;  // as painted: the focused row in its selection style
    int LineCount = 1;     // lines shown
    bool TextCut = false;  // the text does not fit: a hint shows it whole
};

struct TcxGridSummaryCellViewInfo {
    const TcxGridColumn* Column = nullptr;  // none for a group row's own text
    int SummaryIndex = -1;
    TRect Bounds;
    std::string Text;
    TAlignment AlignmentHorz = TAlignment::taRightJustify;
    TcxViewParams Params;
};

struct TcxGridFooterViewInfo {
    TRect Bounds;
    int GroupIndex = -1;  // -1 for the view's footer
    int Level = -1;       // the group's level
    TcxViewParams Params;
    std::vector<TcxGridSummaryCellViewInfo> Cells;
};

// The filter box: a button that clears the filter, a switch that turns it off and on, the filter
// as a text, and the button that opens the filter builder.
struct TcxGridFilterBoxViewInfo {
    TRect Bounds;
    TRect CloseButton;
    TRect Switch;
    TRect TextBounds;
    TRect CustomizeButton;
    std::string Text;
    TFont Font;
};

struct TcxGridRowViewInfo {
    TcxGridRecord Record;
    TRect Bounds;  // the row itself, from its indent to the data width
    // Data rows.
    std::vector<TcxGridCellViewInfo> Cells;
    // Group rows.
    TRect ExpandButtonBounds;
    TRect TextBounds;
    std::string Text;
    bool TextCut = false;
    TcxViewParams Params;
    std::vector<TcxGridSummaryCellViewInfo> SummaryPieces;  // summaries aligned with columns
    // The footers of the groups this row closes, innermost first.
    std::vector<TcxGridFooterViewInfo> GroupFooters;
    int BlockBottom = 0;  // below the row and its group footers
};

enum class TcxGridHitKind : uint8_t {
    None,
    GroupByBox,
    GroupByBoxItem,
    BandHeader,
    ColumnHeader,
    ColumnHeaderEdge,  // the right edge of a sizable column
    FilterButton,
    Row,
    ExpandButton,
    Footer,
    GroupFooter,
    FilterBoxClose,
    FilterBoxSwitch,
    FilterBoxText,
    FilterBoxCustomize,
};

struct TcxGridHitTest {
    TcxGridHitKind Kind = TcxGridHitKind::None;
    const TcxGridColumn* Column = nullptr;
    const TcxGridBand* Band = nullptr;
    int RecordIndex = -1;
    int GroupIndex = -1;
    TRect Bounds;
};

class TcxGridTableViewInfo {
public:
    explicit TcxGridTableViewInfo(const TcxGridTableView& view);
    ~TcxGridTableViewInfo();

    // Lays the view out in a client area of this size; `leftPos` scrolls the bands that are not
    // fixed, `topRecord` is the first row on screen.
    void Calculate(int clientWidth, int clientHeight, int topRecord, int leftPos);
    // Row heights of the data are kept between layouts; a change of the records drops them.
    void ForgetRowHeights() { cellLines_.clear(); }
    // Whether the focused row is laid out in its selection style, as on screen (the default),
    // or in its even or odd colours, as a printed page shows it.
    void SetShowsFocus(bool shows) { showsFocus_ = shows; }

    const TcxGridTableView& GridView() const { return view_; }
    TRect ClientBounds() const { return client_; }
    TRect GroupByBoxBounds() const { return groupByBox_; }
    // Where header rows are measured from: the band headers' top.
    int HeaderAreaTop() const { return headerAreaTop_; }
    bool BandHeadersVisible() const { return bandHeadersVisible_; }
    bool HeaderVisible() const { return headerVisible_; }
    const std::vector<TcxGridBandViewInfo>& Bands() const { return bands_; }
    const std::vector<TcxGridColumnHeaderViewInfo>& ColumnHeaders() const { return headers_; }
    const TcxGridColumnHeaderViewInfo* ColumnHeaderOf(const TcxGridColumn& column) const;
    const TcxGridBandViewInfo* BandOf(const TcxGridBand& band) const;

    TRect DataBounds() const { return data_; }
    const std::vector<TcxGridRowViewInfo>& Rows() const { return rows_; }
    // Rows wholly on screen, counted from the top row.
    int FullyVisibleRowCount() const { return fullyVisibleRows_; }
    bool AllRowsVisible() const { return allRowsVisible_; }
    // The top row that shows the last rows at the bottom of the data area.
    int LastTopRecordIndex() const { return lastTopRecord_; }
    const TcxGridFooterViewInfo& Footer() const { return footer_; }
    bool FooterVisible() const { return footerVisible_; }
    const TcxGridFilterBoxViewInfo& FilterBox() const { return filterBox_; }
    // The empty-view text, shown at the top of the data area when the view has no rows; empty
    // bounds otherwise.
    TRect EmptyTextBounds() const { return emptyTextBounds_; }
    const std::string& EmptyText() const { return emptyText_; }
    // Group-by box items: the grouped columns' buttons.
    const std::vector<std::pair<const TcxGridColumn*, TRect>>& GroupByBoxItems() const {
        return groupByBoxItems_;
    }

    // The full width of a row: indent, bands and separators.
    int DataWidth() const { return dataWidth_; }
    // How far the bands that are not fixed can scroll.
    int ScrollableWidth() const { return scrollableWidth_; }
    // The separator drawn after a band that is fixed only while the bands are wider than the
    // grid (FixedWhenScrolling): part of the screen's layout, no part of the grid's columns, so
    // an export that packs the bands side by side leaves it out.
    int ScrollFixSeparatorWidth() const { return scrollFixSeparatorWidth_; }
    int VisibleScrollWidth() const { return visibleScrollWidth_; }
    // The part of the client the bands that are not fixed show in, between the fixed ones.
    TRect ScrollingBounds() const {
        return {fixedLeftWidth_, client_.Top, client_.Right - fixedRightWidth_, client_.Bottom};
    }
    // Whether a part of a band of `kind` shows at `x`: a scrolling part hides under fixed bands.
    bool ShowsAt(TcxGridBandFixedKind kind, int x) const {
        return kind != TcxGridBandFixedKind::fkNone ||
               (x >= fixedLeftWidth_ && x < client_.Right - fixedRightWidth_);
    }
    int DefaultDataRowHeight() const { return defaultRowHeight_; }
    int GroupRowHeight() const { return groupRowHeight_; }
    int LevelIndent() const { return levelIndent_; }
    int IndentWidth() const { return indentWidth_; }
    // The height of a data record's row: when cells grow with their texts, as tall as the
    // lines of its tallest cell in the font that cell is painted in (the focused row's too).
    int RecordHeight(const TcxGridRecord& record) const;
    // The height a row of the view takes with the group footers that follow it.
    int BlockHeight(int rowIndex) const;

    TcxGridHitTest HitTest(int x, int y) const;

    // Layout parts shared with the painter.
    static constexpr int kCellTextMargin = 2;
    static constexpr int kHeaderTextMargin = 3;
    static constexpr int kSortMarkWidth = 12;
    static constexpr int kFilterButtonWidth = 13;
    static constexpr int kExpandButtonSize = 9;
    static constexpr int kFilterBoxButtonSize = 13;

    // The room for a cell's text inside its column, as the painter leaves it.
    static int CellTextWidth(const TcxGridColumnHeaderViewInfo& header) {
        return header.OwnBounds().Width() - 2 * kCellTextMargin - 1;
    }
    // The number of lines a text takes wrapped into `width` pixels.
    int LineCount(const TFont& font, const std::string& text, int width) const;
    // The width of a text on one line, in pixels.
    int TextWidth(const TFont& font, const std::string& text) const;
    const QFontMetrics& Metrics(const TFont& font) const;
    const QFont& ScreenFontOf(const TFont& font) const;

private:
    // A band as the layout works on it, or the single band of a plain table view.
    struct BandLayout {
        const TcxGridBand* band = nullptr;
        int parent = -1;
        std::vector<int> children;
        int depth = 0;
        std::vector<std::vector<TcxGridColumn*>> rows;  // visible columns by row, in place order
        std::vector<int> rowHeights;                    // header heights of its rows of columns
        std::vector<int> columnWidths;                  // parallel to the flattened rows
        int width = 0;
        int left = 0;  // in content coordinates: from the left edge of the unscrolled view
        TcxGridBandFixedKind fixedKind = TcxGridBandFixedKind::fkNone;
        bool IsLeaf() const { return children.empty(); }
    };

    void BuildBands();
    void ComputeWidths(int available);
    void FixLeadingBandWhenScrolling(int available);
    void ComputeHeaderHeights();
    void PlaceHeaders();
    void PlaceRows(int topRecord);
    void PlaceFooter();
    void PlaceFilterBox();
    TcxGridRowViewInfo LayoutRow(const TcxGridRecord& record, int top);
    std::vector<TcxGridSummaryCellViewInfo> FooterCells(const TcxGridRecord* group, TRect bounds,
                                                        bool multiSummaries) const;
    std::vector<TcxGridFooterViewInfo> GroupFootersAfter(const TcxGridRecord& record,
                                                         int top) const;
    std::vector<TcxGridSummaryCellViewInfo> AlignedGroupSummaries(const TcxGridRecord& record,
                                                                  TRect rowBounds) const;
    int FooterLineCount(bool group) const;
    int ScreenX(int contentX, TcxGridBandFixedKind kind) const;

    const TcxGridTableView& view_;
    TRect client_;
    TRect groupByBox_;
    std::vector<std::pair<const TcxGridColumn*, TRect>> groupByBoxItems_;
    int headerAreaTop_ = 0;
    bool bandHeadersVisible_ = false;
    bool headerVisible_ = true;
    std::vector<BandLayout> layouts_;
    std::vector<TcxGridBandViewInfo> bands_;
    std::vector<TcxGridColumnHeaderViewInfo> headers_;
    std::vector<int> bandRowHeights_;    // by band depth
    std::vector<int> columnRowHeights_;  // by row of columns
    int bandBlockHeight_ = 0;
    int columnBlockHeight_ = 0;
    TRect data_;
    std::vector<TcxGridRowViewInfo> rows_;
    int fullyVisibleRows_ = 0;
    bool allRowsVisible_ = true;
    int lastTopRecord_ = 0;
    TcxGridFooterViewInfo footer_;
    bool footerVisible_ = false;
    TcxGridFilterBoxViewInfo filterBox_;
    TRect emptyTextBounds_;
    std::string emptyText_;
    int dataWidth_ = 0;
    int scrollableWidth_ = 0;
    int visibleScrollWidth_ = 0;
    int leftPos_ = 0;
    int fixedLeftWidth_ = 0;   // indent and fixed-left bands
    int fixedRightWidth_ = 0;  // fixed-right bands and their separator
    int scrollFixSeparatorWidth_ = 0;
    int defaultRowHeight_ = 0;
    int groupRowHeight_ = 0;
    int levelIndent_ = 0;
    int indentWidth_ = 0;
    int contentLineHeight_ = 0;
    // The lines each cell of a data record takes, by record and header; measured when first
    // shown and kept across layouts while the widths and fonts stay.
    const std::vector<uint8_t>& CellLines(int recordIndex) const;
    // The lines a record's cell under `header` takes in `font`, and those of them it shows.
    int NeededLines(const TcxGridRecord& record, size_t header, const TFont& font) const;
    int ShownLines(int needed) const;
    // A cell's view parameters as laid out: the focused row's selection style only when shown.
    TcxViewParams CellParams(const TcxGridRecord& record, const TcxGridColumn* column,
                             bool gridFocused) const;
    bool showsFocus_ = true;
    // The height of the lines a cell under `header` shows when it needs `needed` in `font`.
    int ShownTextHeight(size_t header, const TFont& font, int needed) const;
    mutable std::vector<std::vector<uint8_t>> cellLines_;
    std::string measuredFor_;
    std::vector<TFont> measuredFonts_;      // by header: the font the kept counts were measured in
    std::vector<int> measuredLineHeights_;  // by header: the line height of that font
    struct ScreenFontEntry {
        QFont font;
        QFontMetrics metrics;
    };
    mutable std::map<std::string, std::unique_ptr<ScreenFontEntry>> fonts_;
};

}  // namespace kord
