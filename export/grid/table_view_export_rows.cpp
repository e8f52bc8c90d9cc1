// Rows tall enough to read. Laid out as on screen, a record's block is stamped from the
// column-header block and its rows keep the workbook's default height, which shows one line: a
// two-line caption ("від 100 / до 123.5") or a school's name of two lines was cut. Each row is
// therefore given the height the lines of its texts need, in each cell's font at the cell's
// width, measured as the grid measures its own cells; a row whose texts take one line keeps the
// default height, and a row without a text keeps its height from the layout.
#include <QFontMetricsF>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>

#include "export/grid/table_view_export.h"
#include "platform/core/code_page.h"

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

// The lines of texts in the fonts of the export's styles, as the grid counts them. Most texts
// (numbers, short names) fit their cell by far; the sum of their characters' widths tells so
// without laying the text out, which would take most of an export's time. The widths are those
// of each character by itself, in fractions of a pixel, and a pixel is left to spare, so that a
// text taken for one line this way is one the grid also shows on one line; any other is measured
// as the grid measures it.
class RowTextLines {
public:
    explicit RowTextLines(const TcxGridTableViewInfo& layout) : layout_(layout) {}

    // The lines `text` takes in the font of style `styleIndex` at `width` pixels, and the height
    // of a line of that font.
    int Lines(const CellStyle& style, int styleIndex, const std::string& text, int width,
              int& lineHeight) {
        Font& font = FontOfStyle(style, styleIndex);
        lineHeight = font.lineHeight;
        // The sheet starts a line at every line feed the text keeps, where the grid's layout sees
        // a space: each part has the lines the grid gives it.
        int lines = 0;
        for (size_t start = 0;;) {
            const size_t end = text.find('\n', start);
            lines += PartLines(font, styleIndex, text.substr(start, end - start), width);
            if (end == std::string::npos) return lines;
            start = end + 1;
        }
    }

private:
    struct Font {
        TFont font;
        int lineHeight = 0;
        QFontMetricsF metrics;
        std::array<double, 256> widths;  // of each byte's character; NaN until measured
    };

    Font& FontOfStyle(const CellStyle& style, int styleIndex) {
        auto found = fonts_.find(styleIndex);
        if (found == fonts_.end()) {
            const TFont font = FontOf(style);
            Font measured{font,
                          layout_.Metrics(font).height(),
                          QFontMetricsF(layout_.ScreenFontOf(font)),
                          {}};
            measured.widths.fill(std::nan(""));
            found = fonts_.emplace(styleIndex, std::move(measured)).first;
        }
        return found->second;
    }

    int PartLines(Font& font, int styleIndex, const std::string& text, int width) {
        if (text.empty() || SurelyWithin(font, text, width - 1)) return 1;
        // A text that does not surely fit is often one of few (a school type on every row).
        const auto [counted, added] = counted_.try_emplace(Counted{styleIndex, width, text}, 1);
        if (added && layout_.TextWidth(font.font, text) > width)
            counted->second = layout_.LineCount(font.font, text, std::max(width, 1));
        return counted->second;
    }

    // Whether the characters of `text`, each by itself, take no more than `width` pixels. A byte
    // that is not one character of the code page by itself answers no.
    static bool SurelyWithin(Font& font, const std::string& text, double width) {
        double sum = 0;
        for (const char byte : text) {
            double& known = font.widths[static_cast<unsigned char>(byte)];
            if (std::isnan(known)) {
                const std::u16string character = AnsiToWide(std::string_view(&byte, 1));
                known = character.size() == 1 ? font.metrics.horizontalAdvance(QChar(character[0]))
                                              : std::numeric_limits<double>::infinity();
            }
            sum += known;
            if (sum > width) return false;
        }
        return true;
    }

    struct Counted {
        int styleIndex;
        int width;
        std::string text;
        bool operator==(const Counted&) const = default;
    };
    struct CountedHash {
        size_t operator()(const Counted& key) const {
            return std::hash<std::string>()(key.text) ^
                   (static_cast<size_t>(key.styleIndex) * 0x9E3779B97F4A7C15u) ^
                   static_cast<size_t>(key.width);
        }
    };

    const TcxGridTableViewInfo& layout_;
    std::unordered_map<int, Font> fonts_;
    std::unordered_map<Counted, int, CountedHash> counted_;  // lines of the texts measured
};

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
    RowTextLines textLines(layout);
    for (const TcxExportVisualItem& item : itemList_) {
        if (item.Rect.IsEmpty() || item.Absorbed || item.Invisible || item.IsFill) continue;
        int col1 = 0, col2 = 0, row1 = 0, row2 = 0;
        XScale.LocateIn(item.Rect.Left, item.Rect.Right, 0, XScale.Count() - 1, col1, col2);
        YScale.LocateIn(item.Rect.Top, item.Rect.Bottom, 0, YScale.Count() - 1, row1, row2);
        const std::string text = ShownText(item);
        const int width = XScale.Items(col2) - XScale.Items(col1) - 2 * kTextMargin;
        int lineHeight = 0;
        const int lines = textLines.Lines(*Target->StyleAt(item.StyleIndex), item.StyleIndex, text,
                                          width, lineHeight);
        const int height = lines > 1 ? lines * lineHeight + 2 * kTextMargin + 1 : 0;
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
