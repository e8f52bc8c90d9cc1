#include "platform/ui/grid/view/best_fit.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "platform/ui/grid/view/view_info.h"

namespace kord {
namespace {

// The sample of a large view: its longest texts by characters, which are nearly always its widest,
// and an even spread of the rest for fonts whose letters differ much in width.
constexpr size_t kLongestTexts = 200;
constexpr size_t kSpreadTexts = 300;

TcxGridRecord DataRecord(int record) {
    TcxGridRecord row;
    row.RecordIndex = record;
    return row;
}

std::vector<int> SampleOf(const TcxGridTableView& view, const TcxGridColumn& column,
                          std::span<const int> records) {
    if (records.size() <= static_cast<size_t>(kBestFitMeasureAll))
        return {records.begin(), records.end()};
    std::vector<size_t> lengths(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        lengths[i] = view.DisplayText(DataRecord(records[i]), column).size();
    std::vector<size_t> order(records.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::nth_element(order.begin(), order.begin() + kLongestTexts, order.end(),
                     [&lengths](size_t a, size_t b) { return lengths[a] > lengths[b]; });
    std::vector<int> sample;
    for (size_t i = 0; i < kLongestTexts; ++i) sample.push_back(records[order[i]]);
    const size_t step = records.size() / kSpreadTexts;
    for (size_t i = 0; i < records.size(); i += step) sample.push_back(records[i]);
    return sample;
}

}  // namespace

int BestFitWidth(const TcxGridTableView& view, const TcxGridColumn& column) {
    using Info = TcxGridTableViewInfo;
    const Info& info = view.ViewInfo();
    // The header: its caption with room for the sort mark and the filter button.
    const TFont headerFont = view.HeaderParams(column).Font;
    int width = info.TextWidth(headerFont, column.Caption()) + 2 * Info::kHeaderTextMargin +
                Info::kSortMarkWidth + (column.Options().Filtering ? Info::kFilterButtonWidth : 0);
    for (const int record : SampleOf(view, column, view.DataController().FilteredRecords())) {
        const TcxGridRecord row = DataRecord(record);
        const TFont font = view.ContentParams(row, &column).Font;
        const int text = info.TextWidth(font, view.DisplayText(row, column));
        width = std::max(width, text + 2 * Info::kCellTextMargin + 1);
    }
    return std::max(width, column.MinWidth());
}

}  // namespace kord
