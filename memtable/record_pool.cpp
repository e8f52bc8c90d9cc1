#include "memtable/record_pool.h"

#include <algorithm>

namespace kord {

void RecordPool::Reset(size_t blockSize) {
    // Blocks stay 8-byte aligned; a record block of no fields still takes a byte.
    const size_t aligned = (std::max<size_t>(blockSize, 1) + 7) & ~size_t{7};
    if (aligned != blockSize_) {
        chunks_.clear();
        blockSize_ = aligned;
        blocksPerChunk_ = std::max<size_t>(kChunkBytes / blockSize_, 1);
    }
    free_.clear();
    currentChunk_ = 0;
    usedInCurrentChunk_ = 0;
}

uint8_t* RecordPool::Allocate() {
    if (!free_.empty()) {
        uint8_t* block = free_.back();
        free_.pop_back();
        return block;
    }
    if (usedInCurrentChunk_ == blocksPerChunk_) {
        ++currentChunk_;
        usedInCurrentChunk_ = 0;
    }
    if (currentChunk_ == chunks_.size()) {
        chunks_.push_back(std::make_unique_for_overwrite<uint8_t[]>(blocksPerChunk_ * blockSize_));
    }
    return chunks_[currentChunk_].get() + blockSize_ * usedInCurrentChunk_++;
}

}  // namespace kord
