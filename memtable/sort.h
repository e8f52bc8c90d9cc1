// Ordering a memory table's records by one field: the comparison of two records, the quicksort
// that arranges them, and the binary search through an arrangement. The table sorts its record
// list with these and keeps indexes with them (mem_indexes.h).
//
// In every ordering null values come first, whatever the direction; the values follow in the
// field's order (CompareValues), greatest first with soDesc.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "memtable/mem_fields.h"
#include "memtable/sort_options.h"
#include "platform/db/dataset.h"

namespace kord {

// Where value `a` stands against value `b` in the order of the options: -1 before, 0 together,
// 1 after. A null pointer is a null value.
int CompareInOrder(const TdxMemField& field, const uint8_t* a, const uint8_t* b,
                   TdxSortOptions options);

// The same comparison over the records of a list, with the word-sort keys of text values computed
// once: collation keys order exactly as the collation compares, so a sort of many rows keys
// each text once instead of collating it in every comparison, and only texts whose words are the
// same are compared directly. Records with the same text share one key (code fields repeat a few
// values over thousands of records).
class TdxSortKeys {
public:
    TdxSortKeys(std::span<uint8_t* const> records, const TdxMemField& field,
                TdxSortOptions options);
    // CompareInOrder of records a and b (positions in the list the keys were made from).
    int Compare(int32_t a, int32_t b) const;

private:
    static constexpr uint32_t kNoText = UINT32_MAX;  // the record's value is null

    std::string_view Key(uint32_t text) const {
        return std::string_view(keys_).substr(keyStart_[text],
                                              keyStart_[text + 1] - keyStart_[text]);
    }

    std::span<uint8_t* const> records_;
    const TdxMemField& field_;
    TdxSortOptions options_;
    int direction_;
    bool keyed_ = false;
    // The distinct texts' keys side by side in one string: text t's key is
    // [keyStart_[t], keyStart_[t + 1]); textOfRecord_ gives each record's text, so that a
    // comparison of keyed values reads no record.
    std::string keys_;
    std::vector<uint32_t> keyStart_;
    std::vector<uint32_t> textOfRecord_;
};

// Arranges `items` in the order `compare` gives (negative, zero or positive for two items) with
// the table's quicksort: the middle item of each range is its pivot, items are exchanged from
// both ends towards it, then the two parts are sorted. The same items and comparison always give
// the same arrangement. Ranges go on the stack no deeper than the logarithm of the item count:
// the smaller part is sorted first and the larger one continues in place, which sorts the same
// disjoint parts and so gives the same arrangement.
template <typename Compare>
void QuickSort(std::span<int32_t> items, Compare&& compare) {
    if (items.size() < 2) return;
    auto sortRange = [&](auto& self, int left, int right) -> void {
        while (left < right) {
            int i = left;
            int j = right;
            const int32_t pivot = items[static_cast<size_t>((left + right) / 2)];
            do {
                while (i < right && compare(items[static_cast<size_t>(i)], pivot) < 0) ++i;
                while (j > left && compare(items[static_cast<size_t>(j)], pivot) > 0) --j;
                if (i <= j) {
                    std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (j - left < right - i) {
                self(self, left, j);
                left = i;
            } else {
                self(self, i, right);
                right = j;
            }
        }
    };
    sortRange(sortRange, 0, static_cast<int>(items.size()) - 1);
}

struct TdxSortSearchResult {
    int position = -1;   // the first record not before the key, or the nearest one; -1: none
    bool found = false;  // the record there equals the key (over the whole key and value)
};

// Binary search of an arrangement of records (ordered by `field` with `sortOptions`) for the
// first record whose value is not before `key` (in the field's binary format; none for null).
// With loPartialKey a text key is compared with the first characters of each value only. The
// search keeps to positions lowerBound … upperBound; -1 stands for the first and the last.
TdxSortSearchResult SortSearch(std::span<uint8_t* const> records, const TdxMemField* field,
                               const uint8_t* key, TLocateOptions locateOptions,
                               TdxSortOptions sortOptions, int lowerBound = -1,
                               int upperBound = -1);

// Whether a record's value stands with `key` in an arrangement, as SortSearch compares them.
bool KeyComparesEqual(const TdxMemField& field, const uint8_t* record, const uint8_t* key,
                      TLocateOptions locateOptions, TdxSortOptions sortOptions);

}  // namespace kord
