// Forward reading of a stream for the table reader. Memory-backed streams (the embedded tables)
// are read in place, without a virtual call per value; any other stream goes through TStream.
// Every read tells whether all requested bytes arrived; skips move forward only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "platform/core/streams.h"

namespace kord {

class StreamSource {
public:
    explicit StreamSource(TStream& stream)
        : stream_(stream), memory_(stream.ContiguousBytes()), size_(stream.Size()) {
        position_ = stream.Position();
    }
    // The stream's own position follows what was read.
    ~StreamSource() {
        if (!memory_.empty()) stream_.SetPosition(position_);
    }
    StreamSource(const StreamSource&) = delete;
    StreamSource& operator=(const StreamSource&) = delete;

    int64_t Size() const { return size_; }
    // The stream's bytes when it holds them in memory (then reads may go to them directly and
    // come back with ReturnTo), else none.
    std::span<const uint8_t> Memory() const {
        return memory_.first(
            std::min(memory_.size(), static_cast<size_t>(std::max<int64_t>(size_, 0))));
    }
    int64_t Position() const { return position_; }
    bool BeforeEnd() const { return position_ < size_; }
    bool PastEnd() const { return position_ > size_; }

    // Reads `count` bytes; false when fewer arrived (those that did are consumed).
    bool Read(void* destination, int64_t count) {
        if (count <= 0) return count == 0;
        if (memory_.empty()) {
            const int64_t n = stream_.Read(destination, count);
            position_ += std::max<int64_t>(n, 0);
            return n == count;
        }
        const int64_t available = std::clamp<int64_t>(size_ - position_, 0, count);
        std::memcpy(destination, memory_.data() + position_, static_cast<size_t>(available));
        position_ += available;
        return available == count;
    }

    // A value of fixed size; in memory a copy of constant size, which the compiler inlines.
    template <typename T>
    bool ReadValue(T& value) {
        if (!memory_.empty() && position_ >= 0 &&
            size_ - position_ >= static_cast<int64_t>(sizeof value)) {
            std::memcpy(&value, memory_.data() + position_, sizeof value);
            position_ += static_cast<int64_t>(sizeof value);
            return true;
        }
        return Read(&value, sizeof value);
    }

    // Moves `count` bytes forward; false when that goes past the end of the stream.
    bool Skip(int64_t count) {
        if (count < 0) return false;
        position_ = count > size_ - position_ ? size_ + 1 : position_ + count;
        if (memory_.empty()) stream_.Seek(std::min(position_, size_), SeekOrigin::Beginning);
        return !PastEnd();
    }

    // The backward moves of the reader: back to the start, for a stream without signature, and
    // back to the end of the last whole record when a record is cut short.
    void Rewind() { ReturnTo(0); }
    void ReturnTo(int64_t position) {
        position_ = position;
        if (memory_.empty()) stream_.SetPosition(position);
    }

private:
    TStream& stream_;
    std::span<const uint8_t> memory_;
    int64_t size_;
    int64_t position_ = 0;
};

}  // namespace kord
