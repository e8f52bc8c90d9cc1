#include "memtable/record_pool.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

namespace kord {

void RecordPool::Reset(size_t blockSize) {
    // Blocks stay 8-byte aligned; a record block of no fields still takes a byte.
    const size_t aligned = (std::max<size_t>(blockSize, 1) + 7) & ~size_t{7};
    if (aligned != blockSize_) {
        chunks_.clear();
        blockSize_ = aligned;
    }
    free_.clear();
    currentChunk_ = 0;
    usedInCurrentChunk_ = 0;
}

void RecordPool::AddChunk() {
    const size_t wanted =
        std::min(kFirstChunkBytes << std::min<size_t>(chunks_.size(), 5), kHugeChunkBytes);
    const size_t bytes = std::max(wanted, blockSize_);
    uint8_t* chunk = nullptr;
    if (bytes == kHugeChunkBytes) {
        chunk = static_cast<uint8_t*>(std::aligned_alloc(kHugeChunkBytes, kHugeChunkBytes));
        if (chunk != nullptr) madvise(chunk, kHugeChunkBytes, MADV_HUGEPAGE);
    } else {
        chunk = static_cast<uint8_t*>(std::malloc(bytes));
    }
    if (chunk == nullptr) throw std::bad_alloc();
    chunks_.push_back(Chunk{std::unique_ptr<uint8_t, FreeChunk>(chunk), bytes / blockSize_});
}

uint8_t* RecordPool::Allocate() {
    if (!free_.empty()) {
        uint8_t* block = free_.back();
        free_.pop_back();
        return block;
    }
    if (currentChunk_ < chunks_.size() && usedInCurrentChunk_ == chunks_[currentChunk_].blocks) {
        ++currentChunk_;
        usedInCurrentChunk_ = 0;
    }
    if (currentChunk_ == chunks_.size()) AddChunk();
    return chunks_[currentChunk_].bytes.get() + blockSize_ * usedInCurrentChunk_++;
}

}  // namespace kord
