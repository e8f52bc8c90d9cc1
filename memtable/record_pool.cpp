#include "memtable/record_pool.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

namespace kord {
namespace {

// `bytes` of fresh, cleared memory aligned to `alignment` (a power of two of at least a page):
// mapped with room to spare, then trimmed at both ends.
uint8_t* MapCleared(size_t bytes, size_t alignment) {
    const size_t mapped = bytes + alignment;
    void* start = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) throw std::bad_alloc();
    const auto address = reinterpret_cast<uintptr_t>(start);
    const uintptr_t aligned = (address + alignment - 1) & ~(uintptr_t{alignment} - 1);
    if (aligned > address) munmap(start, aligned - address);
    if (const uintptr_t end = address + mapped; end > aligned + bytes)
        munmap(reinterpret_cast<void*>(aligned + bytes), end - aligned - bytes);
    return reinterpret_cast<uint8_t*>(aligned);
}

}  // namespace

void RecordPool::Unmap::operator()(uint8_t* chunk) const {
    munmap(chunk, bytes);
}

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

void RecordPool::AddChunk(size_t wanted) {
    const bool huge = wanted >= kHugeChunkBytes;
    // Whole pages, or whole huge pages: the system maps no less.
    const size_t unit = huge ? kHugeChunkBytes : 4096;
    const size_t bytes = (std::max(wanted, blockSize_) + unit - 1) & ~(unit - 1);
    uint8_t* chunk = MapCleared(bytes, unit);
    if (huge) madvise(chunk, bytes, MADV_HUGEPAGE);
    chunks_.push_back(
        Chunk{std::unique_ptr<uint8_t, Unmap>(chunk, Unmap{bytes}), bytes / blockSize_, 0});
}

size_t RecordPool::SpareBlocks() const {
    size_t spare = 0;
    for (size_t i = currentChunk_; i < chunks_.size(); ++i)
        spare += chunks_[i].blocks - (i == currentChunk_ ? usedInCurrentChunk_ : 0);
    return spare;
}

void RecordPool::Reserve(size_t blocks) {
    const size_t spare = SpareBlocks();
    if (blocks <= spare) return;
    // The current chunk is full or nearly so; the next allocation moves on to the new one. The
    // blocks asked for are about to be written: their pages are made present in one call instead
    // of one fault each (older systems refuse, and fault them in as usual).
    const size_t bytes = (blocks - spare) * blockSize_;
    AddChunk(bytes);
    if (makesPagesPresent_)
        madvise(chunks_.back().bytes.get(), (bytes + 4095) & ~size_t{4095}, MADV_POPULATE_WRITE);
}

RecordPool::Block RecordPool::Allocate() {
    if (!free_.empty()) {
        uint8_t* block = free_.back();
        free_.pop_back();
        return {block, false};
    }
    if (currentChunk_ < chunks_.size() && usedInCurrentChunk_ == chunks_[currentChunk_].blocks) {
        ++currentChunk_;
        usedInCurrentChunk_ = 0;
    }
    if (currentChunk_ == chunks_.size())
        AddChunk(
            std::min(kFirstChunkBytes << std::min<size_t>(chunks_.size(), 5), kHugeChunkBytes));
    Chunk& chunk = chunks_[currentChunk_];
    const size_t index = usedInCurrentChunk_++;
    const bool zeroed = index >= chunk.firstNeverUsed;
    chunk.firstNeverUsed = std::max(chunk.firstNeverUsed, index + 1);
    return {chunk.bytes.get() + blockSize_ * index, zeroed};
}

}  // namespace kord
