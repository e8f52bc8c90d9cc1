// The memory behind a table's record blocks: blocks of one size carved from chunks, so that loading
// 12 000 records costs a handful of allocations. Chunks double from 64 KB up to 2 MB; the 2 MB ones
// are aligned for the system's huge pages, because a filter pass touches one line of every record
// and would otherwise spend much of its time on page-table walks. Chunks are mapped from the
// system, which hands them out cleared: a block never used since is known to be all zeros, and the
// loader does not clear it again. A released block goes on a free list for the next one. Resetting
// the pool to the same block size keeps its chunks for the blocks to come, so that reloading a
// table reuses its memory instead of faulting it in again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kord {

class RecordPool {
public:
    struct Block {
        uint8_t* bytes;
        bool zeroed;  // every byte is zero; otherwise the bytes are unspecified
    };

    // Forgets every block and sets the size of the blocks to come.
    void Reset(size_t blockSize);
    // A block of the pool's size; the caller writes every byte it needs.
    Block Allocate();
    void Release(uint8_t* block) { free_.push_back(block); }
    // Makes room for `blocks` more blocks in as few chunks as possible: a loader that can tell how
    // many records follow takes them from one mapping on huge pages instead of the doubling chunks.
    void Reserve(size_t blocks);
    // Whether Reserve makes the pages present at once (the default). Pools filled on several
    // threads at a time leave it to the page faults: making pages present holds the process's
    // map lock, and every other thread's mapping waits for it.
    void SetMakesPagesPresent(bool present) { makesPagesPresent_ = present; }
    bool MakesPagesPresent() const { return makesPagesPresent_; }

private:
    static constexpr size_t kFirstChunkBytes = size_t{64} << 10;
    static constexpr size_t kHugeChunkBytes = size_t{2} << 20;

    struct Unmap {
        size_t bytes;
        void operator()(uint8_t* chunk) const;
    };
    struct Chunk {
        std::unique_ptr<uint8_t, Unmap> bytes;
        size_t blocks = 0;
        size_t firstNeverUsed = 0;  // blocks from this one on were never handed out: all zeros
    };
    void AddChunk(size_t bytes);
    // Blocks the chunks can still hand out, free ones not counted.
    size_t SpareBlocks() const;

    size_t blockSize_ = 0;
    size_t currentChunk_ = 0;
    size_t usedInCurrentChunk_ = 0;
    std::vector<Chunk> chunks_;
    std::vector<uint8_t*> free_;
    bool makesPagesPresent_ = true;
};

}  // namespace kord
