/*
 * Reduces sort and group keys to integer ranks, then orders and groups records by those integers
 * alone. RankByKeys and RankByValues supply different comparisons to one shared ranking routine.
 * OrderRecords compares the resulting ranks key by key, and GroupRecords cuts the ordered list
 * into nested runs. Grouping expects a list already ordered by the same ranks, in the same
 * sequence of keys.
 */
#include "platform/ui/grid/model/record_order.h"

#include <algorithm>

namespace kord {
namespace {

// Sorts a copy of the record indexes and numbers the distinct values from 0 without gaps. Values
// 7, 3, 7 for records 0, 1, 2 give ranks 1, 0, 1. Record indexes must be below `recordCount`, and
// `equal` must agree with `less`, since only neighbours are compared.
template <typename Less, typename Equal>
TcxRecordRanks Rank(std::span<const int> records, size_t recordCount, Less less, Equal equal) {
    std::vector<int> sorted(records.begin(), records.end());
    std::sort(sorted.begin(), sorted.end(), less);
    TcxRecordRanks ranks(recordCount, -1);
    int rank = -1;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i == 0 || !equal(sorted[i - 1], sorted[i])) ++rank;
        ranks[static_cast<size_t>(sorted[i])] = rank;
    }
    return ranks;
}

// Null, then numbers, then texts; within each, by value.
int ValueClass(const Variant& value) {
    if (value.IsNull() || value.IsEmpty()) return 0;
    return value.IsNumeric() || value.Type() == VarType::Boolean || value.Type() == VarType::Date
               ? 1
               : 2;
}

// The class decides first, so the conversions below are made between values of the same class.
int CompareValues(const Variant& a, const Variant& b) {
    const int classA = ValueClass(a), classB = ValueClass(b);
    if (classA != classB) return classA < classB ? -1 : 1;
    if (classA == 0) return 0;
    if (classA == 1) {
        const double x = a.AsDouble(), y = b.AsDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return a.AsAnsiString().compare(b.AsAnsiString());
}

}  // namespace

TcxRecordRanks RankByKeys(std::span<const int> records, const std::vector<const std::string*>& keys,
                          const std::function<int(int, int)>& tie) {
    const auto order = [&](int a, int b) {
        const std::string* keyA = keys[static_cast<size_t>(a)];
        const std::string* keyB = keys[static_cast<size_t>(b)];
        // Records sharing a key object are equal at once, without comparing bytes or asking `tie`.
        if (keyA == keyB) return 0;
        const int bytes = keyA->compare(*keyB);
        return bytes != 0 ? (bytes < 0 ? -1 : 1) : tie(a, b);
    };
    return Rank(
        records, keys.size(), [&](int a, int b) { return order(a, b) < 0; },
        [&](int a, int b) { return order(a, b) == 0; });
}

TcxRecordRanks RankByValues(std::span<const int> records, const std::vector<Variant>& values) {
    const auto value = [&](int record) -> const Variant& {
        return values[static_cast<size_t>(record)];
    };
    return Rank(
        records, values.size(), [&](int a, int b) { return CompareValues(value(a), value(b)) < 0; },
        [&](int a, int b) { return CompareValues(value(a), value(b)) == 0; });
}

void OrderRecords(std::vector<int>& records, std::span<const TcxOrderKey> keys) {
    if (keys.empty()) return;
    std::stable_sort(records.begin(), records.end(), [&](int a, int b) {
        for (const TcxOrderKey& key : keys) {
            const int rankA = (*key.ranks)[static_cast<size_t>(a)];
            const int rankB = (*key.ranks)[static_cast<size_t>(b)];
            // Descending flips the comparison instead of reversing the result, so tied records
            // keep their incoming order.
            if (rankA != rankB) return key.descending ? rankA > rankB : rankA < rankB;
        }
        return false;
    });
}

namespace {

// Cuts positions [begin, end) into runs of equal rank and splits each run by the next level before
// moving on. With level 0 ranks 0, 0, 1 and level 1 ranks 2, 5, 2, the groups are [0,2), its
// children [0,1) and [1,2), then [2,3) and its child [2,3).
void GroupLevel(std::span<const int> ordered, std::span<const TcxRecordRanks* const> groupRanks,
                int level, int begin, int end, int parent, std::vector<TcxRecordGroup>& groups) {
    const TcxRecordRanks& ranks = *groupRanks[static_cast<size_t>(level)];
    const auto rankAt = [&](int position) {
        return ranks[static_cast<size_t>(ordered[static_cast<size_t>(position)])];
    };
    int runBegin = begin;
    while (runBegin < end) {
        int runEnd = runBegin + 1;
        while (runEnd < end && rankAt(runEnd) == rankAt(runBegin)) ++runEnd;
        const int index = static_cast<int>(groups.size());
        groups.push_back({level, parent, runBegin, runEnd, {}});
        // The parent is reached by index because push_back may reallocate `groups`, which would
        // invalidate a reference.
        if (parent >= 0) groups[static_cast<size_t>(parent)].children.push_back(index);
        if (level + 1 < static_cast<int>(groupRanks.size()))
            GroupLevel(ordered, groupRanks, level + 1, runBegin, runEnd, index, groups);
        runBegin = runEnd;
    }
}

}  // namespace

std::vector<TcxRecordGroup> GroupRecords(std::span<const int> ordered,
                                         std::span<const TcxRecordRanks* const> groupRanks) {
    std::vector<TcxRecordGroup> groups;
    if (!groupRanks.empty())
        GroupLevel(ordered, groupRanks, 0, 0, static_cast<int>(ordered.size()), -1, groups);
    return groups;
}

}  // namespace kord
