/*
 * Collects cell edges as numbers, then answers at which index an edge lies and how wide the gap to
 * the next one is. Add all boundaries first, then call Arrange, then search: the binary search
 * relies on ascending order, which a later add can break.
 */
#include "export/core/export_scale.h"

#include <algorithm>

#include "platform/core/exceptions.h"

namespace kord {

// Every cell edge of a large grid passes through here, so the scale grows by doubling from 1024
// rather than element by element.
void TcxExportScale::ReserveForTwoMore() {
    if (items_.capacity() - items_.size() < 2) {
        items_.reserve(std::max<size_t>(items_.size() * 2, 1024));
    }
}

void TcxExportScale::AddBoundary(int32_t value) {
    ReserveForTwoMore();
    items_.push_back(value);
}

void TcxExportScale::AddBoundaries(int32_t first, int32_t second) {
    ReserveForTwoMore();
    items_.push_back(first);
    items_.push_back(second);
}

// Before Arrange this is the boundary added last; afterwards it is the greatest.
int32_t TcxExportScale::LastBoundary() const {
    if (items_.empty()) throw EListError(-1);
    return items_.back();
}

void TcxExportScale::Arrange() {
    std::sort(items_.begin(), items_.end());
    // std::unique drops only equal neighbours, hence the sort first: 30, 10, 30 becomes 10, 30, 30
    // and then 10, 30.
    items_.erase(std::unique(items_.begin(), items_.end()), items_.end());
}

// Limits are clamped to the list, and an empty scale throws at once. In 0, 10, 30, 70 the search
// for 30 tries index 1, moves low to 2 and finds it there.
int TcxExportScale::Search(int32_t value, int low, int high) const {
    low = std::max(low, 0);
    high = std::min(high, Count() - 1);
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const int32_t item = items_[static_cast<size_t>(middle)];
        if (item < value) {
            low = middle + 1;
        } else if (item == value) {
            return middle;
        } else {
            high = middle - 1;
        }
    }
    throw EListError(value);
}

int TcxExportScale::IndexOfBoundary(int32_t value) const {
    return Search(value, 0, Count() - 1);
}

void TcxExportScale::Locate(int32_t first, int32_t second, int& firstIndex,
                            int& secondIndex) const {
    firstIndex = IndexOfBoundary(first);
    // Starts at the first index, so second must not be less than first; a smaller value throws
    // even if it is listed.
    secondIndex = Search(second, firstIndex, Count() - 1);
}

void TcxExportScale::LocateIn(int32_t first, int32_t second, int low, int high, int& firstIndex,
                              int& secondIndex) const {
    firstIndex = Search(first, low, high);
    secondIndex = Search(second, firstIndex, high);
}

int32_t TcxExportScale::IntervalSize(int index) const {
    // Four boundaries have intervals 0 to 2; in 0, 10, 30, 70 interval 1 is 30 - 10 = 20.
    if (index < 0 || index + 1 >= Count()) throw EListError(index);
    return items_[static_cast<size_t>(index) + 1] - items_[static_cast<size_t>(index)];
}

}  // namespace kord
