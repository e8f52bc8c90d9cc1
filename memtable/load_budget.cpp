/*
 * Turns a stream's size and a table's record width into a fixed record limit, against which the
 * number of records loaded so far is checked.
 */
#include "memtable/load_budget.h"

#include <algorithm>
#include <string>

#include "platform/core/exceptions.h"

namespace kord {
namespace {

// Besides its block, a record costs its entry in the table's record list.
constexpr int64_t kRecordOverhead = 16;

}  // namespace

TdxLoadBudget::TdxLoadBudget(int64_t recordSize, int64_t streamSize)
    : recordSize_(recordSize), streamSize_(std::max<int64_t>(streamSize, 0)) {
    const int64_t budget = kAllowance + kStreamSizeFactor * streamSize_;
    // Records of 1000 bytes from a 1 MiB stream give 83886080 / 1016 = 82565 records. The overhead
    // also keeps the divisor above zero when the width is zero.
    maxRecords_ = budget / (std::max<int64_t>(recordSize_, 0) + kRecordOverhead);
}

void TdxLoadBudget::AdmitRecord(int64_t loaded) const {
    if (loaded < maxRecords_) return;
    throw EdxException("Loading stopped at record " + std::to_string(loaded + 1) + ": records of " +
                       std::to_string(recordSize_) + " bytes each would take more than " +
                       std::to_string(kStreamSizeFactor) + " times the stream's " +
                       std::to_string(streamSize_) + " bytes");
}

}  // namespace kord
