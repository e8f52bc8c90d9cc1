/*
 * Turns the view's options, data and fonts into pixel rectangles, then answers which part lies
 * under a point. Calculate is the entry: it fixes the row metrics, works from the top down through
 * the group-by box, bands and headers, places the filter box and footer, and gives the rows the
 * space between. Each step reads members set by earlier ones, so the order matters. HitTest and
 * the lookups read only the stored results, and so describe the last Calculate. Fonts and line
 * counts are cached across layouts, because measuring text is the costly part.
 */
#include "platform/ui/grid/view/view_info.h"

#include <QRect>
#include <algorithm>

#include "platform/core/texts/grid_strings.h"
#include "platform/ui/common/cell_text.h"
#include "platform/ui/common/qt_conversions.h"

// The layout as a whole, its fonts, the filter box and the hit tests; the bands, widths and
// headers are laid out in view_info_columns.cpp, the rows and footers in view_info_rows.cpp.
namespace kord {
namespace {

// Extra room of a group row's text and of the group-by box around its buttons.
constexpr int kGroupRowPadding = 8;
constexpr int kGroupByBoxPadding = 8;
constexpr int kGroupByBoxItemSpacing = 6;
constexpr int kFilterBoxPadding = 4;

}  // namespace

// Keeps a reference to the view, which must outlive this object. Nothing is laid out until
// Calculate runs.
TcxGridTableViewInfo::TcxGridTableViewInfo(const TcxGridTableView& view) : view_(view) {}

TcxGridTableViewInfo::~TcxGridTableViewInfo() = default;

// --- measuring --------------------------------------------------------------------------------

namespace {

// Identifies a font in the cache and in the measuring signature of Calculate. Two fonts that agree
// in these four properties share one entry, so a property that changes text size has to be part of
// the key.
std::string FontKey(const TFont& font) {
    return font.Name + "/" + std::to_string(font.Height) + "/" + std::to_string(font.Style.Bits()) +
           "/" + std::to_string(font.Charset);
}

}  // namespace

// Creates the screen font and its metrics on first use. The entry sits behind a pointer in a map,
// so the returned reference stays good while other fonts are added.
const QFont& TcxGridTableViewInfo::ScreenFontOf(const TFont& font) const {
    auto& slot = fonts_[FontKey(font)];
    if (!slot) {
        const QFont screen = ScreenFont(font);
        slot = std::make_unique<ScreenFontEntry>(ScreenFontEntry{screen, QFontMetrics(screen)});
    }
    return slot->font;
}

const QFontMetrics& TcxGridTableViewInfo::Metrics(const TFont& font) const {
    // Called for its side effect: it fills the slot, so the lookup on the next line can't yield a
    // null entry.
    ScreenFontOf(font);
    return fonts_[FontKey(font)]->metrics;
}

int TcxGridTableViewInfo::LineCount(const TFont& font, const std::string& text, int width) const {
    // An empty text still takes one line, so an empty cell keeps a normal height.
    return text.empty() ? 1
                        : view_.LineCounts().WrappedLineCount(ScreenFontOf(font), Metrics(font),
                                                              ToQString(text), width);
}

int TcxGridTableViewInfo::TextWidth(const TFont& font, const std::string& text) const {
    return Metrics(font).horizontalAdvance(ToQString(text));
}

// --- filter box -----------------------------------------------------------------------------

void TcxGridTableViewInfo::PlaceFilterBox() {
    // Resetting first leaves empty bounds when the box is hidden; Calculate and HitTest rely on
    // that instead of a separate flag.
    filterBox_ = {};
    const TcxDataFilterCriteria& filter = view_.DataController().Filter();
    const TcxGridFilterBoxVisible mode = view_.OptionsView().FilterBox;
    if (mode == TcxGridFilterBoxVisible::fvNever ||
        (mode == TcxGridFilterBoxVisible::fvNonEmpty && filter.IsEmpty()))
        return;
    filterBox_.Font = view_.BackgroundParams().Font;
    const QFontMetrics& metrics = Metrics(filterBox_.Font);
    // With a font 13 pixels high the box takes 13 + 8 + 2 = 23 pixels, measured up from the
    // client's bottom edge.
    const int height = metrics.height() + 2 * kFilterBoxPadding + 2;
    const TRect box{0, client_.Bottom - height, client_.Right, client_.Bottom};
    filterBox_.Bounds = box;
    const int size = kFilterBoxButtonSize;
    const int top = box.Top + (box.Height() - size) / 2;
    // The parts are placed from both ends and the text gets the middle. The 13-pixel close button
    // spans 4 to 17, the switch 21 to 34, and the text starts at 42. In a client 400 wide with a
    // 60-pixel customize button, that button spans 336 to 396 and the text ends at 332.
    filterBox_.CloseButton = RectOfSize(kFilterBoxPadding, top, size, size);
    filterBox_.Switch = filterBox_.CloseButton.Moved(size + kFilterBoxPadding, 0);
    const int customizeWidth =
        metrics.horizontalAdvance(UiText(scxGridFilterCustomizeButton)) + 2 * kCellTextMargin;
    filterBox_.CustomizeButton = {box.Right - kFilterBoxPadding - customizeWidth, box.Top,
                                  box.Right - kFilterBoxPadding, box.Bottom};
    filterBox_.TextBounds = {filterBox_.Switch.Right + 2 * kFilterBoxPadding, box.Top,
                             filterBox_.CustomizeButton.Left - kFilterBoxPadding, box.Bottom};
    // The filter refers to columns by index; the callback turns each index into the caption the
    // user sees. The empty case is reached only in a mode that shows the box without a filter.
    filterBox_.Text =
        filter.IsEmpty()
            ? cxGetResourceString(scxGridFilterIsEmpty)
            : FilterText(filter, [this](int item) { return view_.Columns(item).Caption(); });
}
// --- the whole ---------------------------------------------------------------------------------

void TcxGridTableViewInfo::Calculate(int clientWidth, int clientHeight, int topRecord,
                                     int leftPos) {
    client_ = {0, 0, clientWidth, clientHeight};
    leftPos_ = leftPos;
    const TcxGridTableOptionsView& options = view_.OptionsView();
    const TcxGridDBDataController& data = view_.DataController();

    // A default record and no column ask for the general content style. A 13-pixel font gives rows
    // of 13 + 4 + 1 = 18 pixels.
    const TcxViewParams content = view_.ContentParams(TcxGridRecord{}, nullptr);
    contentLineHeight_ = Metrics(content.Font).height();
    defaultRowHeight_ = contentLineHeight_ + 2 * kCellTextMargin + 1;
    groupRowHeight_ =
        Metrics(view_.GroupParams(TcxGridRecord{}, 0).Font).height() + kGroupRowPadding + 1;
    // One grouping level indents by a group row's height less one pixel: a 13-pixel font gives
    // rows of 22 and an indent of 21, so two grouped columns indent the data by 42.
    levelIndent_ = groupRowHeight_ - 1;
    indentWidth_ = static_cast<int>(data.GroupedItems().size()) * levelIndent_;

    // The group-by box: its caption, or a button per grouped column.
    groupByBox_ = {};
    groupByBoxItems_.clear();
    int top = 0;
    // The first column's header font serves all the buttons, hence the check that a column exists.
    if (options.GroupByBox && view_.ColumnCount() > 0) {
        const TFont headerFont = view_.HeaderParams(view_.Columns(0)).Font;
        const int buttonHeight = Metrics(headerFont).height() + 2 * kHeaderTextMargin;
        groupByBox_ = {0, 0, clientWidth, buttonHeight + 2 * kGroupByBoxPadding};
        int x = kGroupByBoxPadding;
        for (const int item : data.GroupedItems()) {
            const TcxGridColumn& column = view_.Columns(item);
            // Room is reserved for the sort mark whether or not the column is sorted. A caption 40
            // pixels wide makes a button of 40 + 6 + 12 = 58, and the next one starts at 8 + 58 +
            // 6 = 72.
            const int width = Metrics(headerFont).horizontalAdvance(ToQString(column.Caption())) +
                              2 * kHeaderTextMargin + kSortMarkWidth;
            groupByBoxItems_.emplace_back(&column,
                                          RectOfSize(x, kGroupByBoxPadding, width, buttonHeight));
            x += width + kGroupByBoxItemSpacing;
        }
        top = groupByBox_.Bottom;
    }
    headerAreaTop_ = top;

    // The bands share what the group indent leaves: 758 pixels of an 800-pixel client with an
    // indent of 42. The headers must be placed before the measuring below, which reads their final
    // widths.
    BuildBands();
    ComputeWidths(clientWidth - indentWidth_);
    FixLeadingBandWhenScrolling(clientWidth - indentWidth_);
    ComputeHeaderHeights();
    PlaceHeaders();

    // The lines of cells depend on the column widths and the content fonts.
    std::string measuredFor;
    // Both lists are rebuilt in the order of headers_, so one header index serves all three.
    measuredFonts_.clear();
    measuredLineHeights_.clear();
    for (const TcxGridColumnHeaderViewInfo& header : headers_) {
        measuredFonts_.push_back(view_.ContentParams(TcxGridRecord{}, header.Column).Font);
        measuredLineHeights_.push_back(Metrics(measuredFonts_.back()).height());
        // Adds one piece per header, such as "80:Arial/-11/0/1;". Own bounds leave out the group
        // indent that the left-most cells cover, since it gives their text no room.
        measuredFor +=
            std::to_string(header.OwnBounds().Width()) + ":" + FontKey(measuredFonts_.back()) + ";";
    }
    // A resized, added, removed or restyled column changes the signature and drops the kept line
    // counts before PlaceRows can use them. Changed record texts don't show here; ForgetRowHeights
    // covers those.
    if (measuredFor != measuredFor_) {
        cellLines_.clear();
        measuredFor_ = std::move(measuredFor);
    }

    PlaceFilterBox();
    PlaceFooter();
    const int dataTop = headerAreaTop_ + (bandHeadersVisible_ ? bandBlockHeight_ : 0) +
                        (headerVisible_ ? columnBlockHeight_ : 0);
    // The data area ends at whichever part comes first from above: the view's footer, else the
    // filter box, else the client's bottom. Both must therefore be placed by now.
    const int dataBottom = footerVisible_                ? footer_.Bounds.Top
                           : filterBox_.Bounds.IsEmpty() ? client_.Bottom
                                                         : filterBox_.Bounds.Top;
    // In a window too low for its headers the area shrinks to zero height and never turns
    // negative: a top of 60 and a bottom of 50 give 60 to 60.
    data_ = {0, dataTop, clientWidth, std::max(dataTop, dataBottom)};
    PlaceRows(topRecord);
    emptyTextBounds_ = {};
    emptyText_.clear();
    if (view_.RecordCount() == 0) {
        const int height = Metrics(view_.BackgroundParams().Font).height() + 2 * kCellTextMargin;
        emptyTextBounds_ = {0, data_.Top + kCellTextMargin, std::min(data_.Right, dataWidth_),
                            data_.Top + kCellTextMargin + height};
        emptyText_ = cxGetResourceString(scxGridNoDataText);
    }
}

// --- lookups and hit tests --------------------------------------------------------------------

const TcxGridColumnHeaderViewInfo* TcxGridTableViewInfo::ColumnHeaderOf(
    const TcxGridColumn& column) const {
    for (const TcxGridColumnHeaderViewInfo& header : headers_) {
        if (header.Column == &column) return &header;
    }
    return nullptr;
}

const TcxGridBandViewInfo* TcxGridTableViewInfo::BandOf(const TcxGridBand& band) const {
    for (const TcxGridBandViewInfo& info : bands_) {
        if (info.Band == &band) return &info;
    }
    return nullptr;
}

namespace {

// How near a column's right edge the pointer takes it for sizing.
constexpr int kEdgeTolerance = 3;

}  // namespace

// The first part that matches wins, so the order of the tests is the priority where areas overlap.
// Fields that don't apply to the part keep their defaults, and a point outside everything returns
// kind None.
TcxGridHitTest TcxGridTableViewInfo::HitTest(int x, int y) const {
    TcxGridHitTest hit;
    if (filterBox_.Bounds.Contains(x, y)) {
        hit.Bounds = filterBox_.Bounds;
        hit.Kind = filterBox_.CloseButton.Contains(x, y)       ? TcxGridHitKind::FilterBoxClose
                   : filterBox_.Switch.Contains(x, y)          ? TcxGridHitKind::FilterBoxSwitch
                   : filterBox_.CustomizeButton.Contains(x, y) ? TcxGridHitKind::FilterBoxCustomize
                                                               : TcxGridHitKind::FilterBoxText;
        return hit;
    }
    if (footerVisible_ && footer_.Bounds.Contains(x, y)) {
        hit.Kind = TcxGridHitKind::Footer;
        hit.Bounds = footer_.Bounds;
        // The column is found by x alone, so blank footer space below a column reports it too.
        // Over the group indent it stays null, as own bounds leave the indent out.
        for (const TcxGridColumnHeaderViewInfo& header : headers_) {
            if (x >= header.OwnBounds().Left && x < header.OwnBounds().Right)
                hit.Column = header.Column;
        }
        return hit;
    }
    if (!groupByBox_.IsEmpty() && groupByBox_.Contains(x, y)) {
        hit.Kind = TcxGridHitKind::GroupByBox;
        hit.Bounds = groupByBox_;
        for (const auto& [column, bounds] : groupByBoxItems_) {
            if (bounds.Contains(x, y)) {
                hit.Kind = TcxGridHitKind::GroupByBoxItem;
                hit.Column = column;
                hit.Bounds = bounds;
            }
        }
        return hit;
    }
    if (bandHeadersVisible_) {
        for (const TcxGridBandViewInfo& band : bands_) {
            // A band that scrolls can extend under the fixed ones; ShowsAt rejects the hidden part
            // so that the fixed band on top gets the hit.
            if (band.Header.Bounds.Contains(x, y) && ShowsAt(band.FixedKind, x)) {
                hit.Kind = TcxGridHitKind::BandHeader;
                hit.Band = band.Band;
                hit.Bounds = band.Header.Bounds;
                return hit;
            }
        }
    }
    if (headerVisible_) {
        // Edges get a pass of their own before the header cells, because the zone reaches into the
        // neighbour. With an edge at 200, x from 197 to 203 sizes the left column, although 200
        // and beyond lie in the next header.
        for (const TcxGridColumnHeaderViewInfo& header : headers_) {
            const TRect& bounds = header.Bounds;
            const bool nearEdge = y >= bounds.Top && y < bounds.Bottom &&
                                  std::abs(x - bounds.Right) <= kEdgeTolerance &&
                                  ShowsAt(header.FixedKind, x);
            // Both the column and its band must allow sizing; a header without a band needs only
            // the column's consent. When refused, the point falls through to the plain header
            // test.
            if (nearEdge && header.Column->Options().HorzSizing &&
                (header.Band == nullptr || header.Band->Options().Sizing)) {
                hit.Kind = TcxGridHitKind::ColumnHeaderEdge;
                hit.Column = header.Column;
                hit.Bounds = bounds;
                return hit;
            }
        }
        for (const TcxGridColumnHeaderViewInfo& header : headers_) {
            if (!header.Bounds.Contains(x, y) || !ShowsAt(header.FixedKind, x)) continue;
            hit.Column = header.Column;
            hit.Bounds = header.Bounds;
            // The filter button is the last 13 pixels of the header. For a sizable column ending
            // at 200 that leaves 187 to 196, since the edge pass has already claimed the rest.
            hit.Kind =
                header.Column->Options().Filtering && x >= header.Bounds.Right - kFilterButtonWidth
                    ? TcxGridHitKind::FilterButton
                    : TcxGridHitKind::ColumnHeader;
            return hit;
        }
    }
    for (const TcxGridRowViewInfo& row : rows_) {
        // Row bounds start after the indent, so the second condition lets a click in the indent at
        // the left count as the row.
        if (row.Bounds.Contains(x, y) ||
            (y >= row.Bounds.Top && y < row.Bounds.Bottom && x < row.Bounds.Left && x >= 0)) {
            hit.RecordIndex = row.Record.Index;
            hit.Bounds = row.Bounds;
            hit.Kind = row.Record.IsGroup() && row.ExpandButtonBounds.Contains(x, y)
                           ? TcxGridHitKind::ExpandButton
                           : TcxGridHitKind::Row;
            // Column stays null when no visible cell is hit, as in the indent, while the hit still
            // counts as the row.
            for (const TcxGridCellViewInfo& cell : row.Cells) {
                if (cell.Bounds.Contains(x, y) && ShowsAt(cell.FixedKind, x))
                    hit.Column = cell.Column;
            }
            return hit;
        }
        // Group footers lie below their row and outside its bounds, so they are tested separately.
        // The hit carries the group's index and leaves RecordIndex at -1.
        for (const TcxGridFooterViewInfo& footer : row.GroupFooters) {
            if (!footer.Bounds.Contains(x, y)) continue;
            hit.Kind = TcxGridHitKind::GroupFooter;
            hit.GroupIndex = footer.GroupIndex;
            hit.Bounds = footer.Bounds;
            for (const TcxGridSummaryCellViewInfo& cell : footer.Cells) {
                if (cell.Bounds.Contains(x, y)) hit.Column = cell.Column;
            }
            // Where no summary cell is hit, the column above the point is reported, so blank
            // footer space still identifies a column.
            if (hit.Column == nullptr) {
                for (const TcxGridColumnHeaderViewInfo& header : headers_) {
                    if (x >= header.OwnBounds().Left && x < header.OwnBounds().Right)
                        hit.Column = header.Column;
                }
            }
            return hit;
        }
    }
    return hit;
}

}  // namespace kord
