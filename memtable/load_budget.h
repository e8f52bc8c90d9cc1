// The memory a stream may make its table take while it loads. A record costs its table's full
// record width whatever the stream gave it, so a stream of tiny records for wide fields could
// claim a thousand times its own size; loading stops at a small multiple of it instead.
#pragma once

#include <cstdint>

namespace kord {

class TdxLoadBudget {
public:
    static constexpr int64_t kStreamSizeFactor = 16;
    // Tables that are small in absolute terms load whatever their width.
    static constexpr int64_t kAllowance = int64_t{64} << 20;

    TdxLoadBudget(int64_t recordSize, int64_t streamSize);

    // EdxException naming the record, its width and the stream's size when one more record than
    // `loaded` would take more than the budget.
    void AdmitRecord(int64_t loaded) const;

private:
    int64_t recordSize_;
    int64_t streamSize_;
    int64_t maxRecords_;
};

}  // namespace kord
