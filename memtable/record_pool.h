// The memory behind a table's record blocks: blocks of one size carved from large chunks, so that
// loading 12 000 records costs a handful of allocations. A released block goes on a free list for
// the next one. Resetting the pool to the same block size keeps its chunks for the blocks to come,
// so that reloading a table reuses its memory instead of returning it and faulting it in again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kord {

class RecordPool {
public:
    // Forgets every block and sets the size of the blocks to come.
    void Reset(size_t blockSize);
    // A block of the pool's size whose bytes are unspecified; the caller writes every one of them.
    uint8_t* Allocate();
    void Release(uint8_t* block) { free_.push_back(block); }

private:
    static constexpr size_t kChunkBytes = size_t{1} << 20;

    size_t blockSize_ = 0;
    size_t blocksPerChunk_ = 1;
    size_t currentChunk_ = 0;
    size_t usedInCurrentChunk_ = 0;
    std::vector<std::unique_ptr<uint8_t[]>> chunks_;
    std::vector<uint8_t*> free_;
};

}  // namespace kord
