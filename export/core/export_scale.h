// Sorted lists of pixel boundaries. The grid side adds every edge of every laid-out rectangle to
// one scale for x and one for y, arranges them, and sheet column (or row) i is then the interval
// from boundary i to boundary i + 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kord {

class TcxExportIntList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    // Element access for 0 <= index < Count(), unchecked like the list it stands for.
    int32_t Items(int index) const { return items_[static_cast<size_t>(index)]; }

protected:
    std::vector<int32_t> items_;
};

class TcxExportScale : public TcxExportIntList {
public:
    void AddBoundary(int32_t value);
    void AddBoundaries(int32_t first, int32_t second);
    int32_t LastBoundary() const;  // EListError on an empty scale

    // Sorts ascending and keeps one of each value.
    void Arrange();

    // Indexes in the arranged scale by binary search; a value that is not there raises EListError
    // with the value in its message.
    int IndexOfBoundary(int32_t value) const;
    void Locate(int32_t first, int32_t second, int& firstIndex, int& secondIndex) const;
    // As Locate, searching only boundaries low ... high (kept inside the scale).
    void LocateIn(int32_t first, int32_t second, int low, int high, int& firstIndex,
                  int& secondIndex) const;

    int IntervalCount() const { return Count() - 1; }
    int32_t IntervalSize(int index) const;  // EListError unless 0 <= index < IntervalCount()

private:
    void ReserveForTwoMore();
    int Search(int32_t value, int low, int high) const;
};

}  // namespace kord
