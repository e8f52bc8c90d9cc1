// Ordering and grouping of records by ranks. Each sort or group item first ranks the records
// (equal values share a rank, ranks rise with the value); ordering then compares rank tuples, which
// are plain integers however the values compare, and grouping cuts runs of equal ranks.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/variant.h"

namespace kord {

// Ranks by record index (entries of records not listed stay -1).
using TcxRecordRanks = std::vector<int>;

// Ranks by byte-wise order of keys (locale sort keys or plain texts), keys by record index;
// records of one text share a key object. Records whose keys are equal but not one object are
// ordered by `tie` (-1, 0 or 1), which may still call them equal.
TcxRecordRanks RankByKeys(std::span<const int> records, const std::vector<const std::string*>& keys,
                          const std::function<int(int, int)>& tie);
// Ranks by value: null first, then numbers by value, then texts by their bytes.
TcxRecordRanks RankByValues(std::span<const int> records, const std::vector<Variant>& values);

struct TcxOrderKey {
    const TcxRecordRanks* ranks;
    bool descending;
};

// Sorts the records by the keys in turn; ties keep their order in `records`.
void OrderRecords(std::vector<int>& records, std::span<const TcxOrderKey> keys);

// One group: the run [begin, end) of the ordered records whose ranks of the first level + 1
// grouping keys agree, its parent group (-1 at the top) and child groups, in display order.
struct TcxRecordGroup {
    int level = 0;
    int parent = -1;
    int begin = 0;
    int end = 0;
    std::vector<int> children;
};

// Groups of ordered records by the grouping keys' ranks, top level first, depth first: a group is
// followed by its sub-groups before its next sibling.
std::vector<TcxRecordGroup> GroupRecords(std::span<const int> ordered,
                                         std::span<const TcxRecordRanks* const> groupRanks);

}  // namespace kord
