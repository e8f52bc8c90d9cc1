// The memory behind a table's record blocks: blocks of one size carved from chunks, so that loading
// 12 000 records costs a handful of allocations. Chunks double from 64 KB up to 2 MB; the 2 MB ones
// are aligned for the system's huge pages, because a filter pass touches one line of every record
// and would otherwise spend much of its time on page-table walks. A released block goes on a free
// list for the next one. Resetting the pool to the same block size keeps its chunks for the blocks
// to come, so that reloading a table reuses its memory instead of faulting it in again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
    static constexpr size_t kFirstChunkBytes = size_t{64} << 10;
    static constexpr size_t kHugeChunkBytes = size_t{2} << 20;

    struct FreeChunk {
        void operator()(uint8_t* chunk) const { std::free(chunk); }
    };
    struct Chunk {
        std::unique_ptr<uint8_t, FreeChunk> bytes;
        size_t blocks = 0;
    };
    void AddChunk();

    size_t blockSize_ = 0;
    size_t currentChunk_ = 0;
    size_t usedInCurrentChunk_ = 0;
    std::vector<Chunk> chunks_;
    std::vector<uint8_t*> free_;
};

}  // namespace kord
