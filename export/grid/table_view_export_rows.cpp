// Rows tall enough to read. Laid out as on screen, a record's block is stamped from the
// column-header block and its rows keep the workbook's default height, which shows one line: a
// two-line caption ("від 100 / до 123.5") or a school's name of two lines was cut. Each row is
// therefore given the height the lines of its texts need, in each cell's font at the cell's
// width, measured as the grid measures its own cells; a row whose texts take one line keeps the
// default height, and a row without a text keeps its height from the layout.
#include <algorithm>

#include "export/grid/table_view_export.h"

namespace kord {
namespace {

// A cell's text in the text margins the grid paints within.
constexpr int kTextMargin = TcxGridTableViewInfo::kCellTextMargin;
// The default height of a sheet row, which holds one line of the export's fonts.
constexpr int kDefaultRowPixels = 17;

TFont FontOf(const CellStyle& style) {
    TFont font = MakeFont(style.FontNameText(), style.FontSize, style.FontStyle);
    font.Charset = static_cast<uint8_t>(style.FontCharset);
    return font;
}

// A text cell spanning several sheet rows, and the height its lines need.
struct TallCell {
    int firstRow;
    int endRow;  // past the last
    int height;
};

}  // namespace

std::string TcxGridTableViewExport::ShownText(const TcxExportVisualItem& item) const {
    if (item.LinkColumn != nullptr)
        return SourceView.DisplayText(*item.SourceRecord, *item.LinkColumn);
    return item.Text();
}

std::vector<int> TcxGridTableViewExport::RowHeights() const {
    const TcxGridTableViewInfo& layout = LayoutInfo();
    const auto rows = static_cast<size_t>(YScale.IntervalCount());
    std::vector<int> needed(rows, 0);  // pixels for the lines of a text cell in the row
    std::vector<bool> hasText(rows, false);
    std::vector<TallCell> tall;
    for (const TcxExportVisualItem& item : itemList_) {
        if (item.Rect.IsEmpty() || item.Absorbed || item.Invisible || item.IsFill) continue;
        int col1 = 0, col2 = 0, row1 = 0, row2 = 0;
        XScale.LocateIn(item.Rect.Left, item.Rect.Right, 0, XScale.Count() - 1, col1, col2);
        YScale.LocateIn(item.Rect.Top, item.Rect.Bottom, 0, YScale.Count() - 1, row1, row2);
        const std::string text = ShownText(item);
        const int width = XScale.Items(col2) - XScale.Items(col1) - 2 * kTextMargin;
        const TFont font = FontOf(*Target->StyleAt(item.StyleIndex));
        // Most texts fit on one line, which a single width tells.
        const int lines = text.empty() || layout.TextWidth(font, text) <= width
                              ? 1
                              : layout.LineCount(font, text, std::max(width, 1));
        const int height =
            lines > 1 ? lines * layout.Metrics(font).height() + 2 * kTextMargin + 1 : 0;
        if (row2 - row1 == 1) {
            hasText[static_cast<size_t>(row1)] = true;
            needed[static_cast<size_t>(row1)] = std::max(needed[static_cast<size_t>(row1)], height);
        } else if (height > 0) {
            tall.push_back({row1, row2, height});
        }
    }
    std::vector<int> heights = TcxGridCustomExport::RowHeights();
    for (size_t row = 0; row < rows; ++row)
        if (hasText[row]) heights[row] = needed[row];
    // A cell over several rows that their heights do not hold makes its last row taller.
    for (const TallCell& cell : tall) {
        int have = 0;
        for (int row = cell.firstRow; row < cell.endRow; ++row) {
            const int height = heights[static_cast<size_t>(row)];
            have += height > 0 ? height : kDefaultRowPixels;
        }
        if (have >= cell.height) continue;
        int& last = heights[static_cast<size_t>(cell.endRow - 1)];
        last = (last > 0 ? last : kDefaultRowPixels) + cell.height - have;
    }
    return heights;
}

}  // namespace kord
