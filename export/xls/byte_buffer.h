// Building of record bodies and container sectors: little-endian, as every host of the platform is.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/unaligned.h"

namespace kord {

// Grows a byte sequence field by field, in call order and without padding, so the calls themselves
// define the record layout.
class ByteBuffer {
public:
    ByteBuffer() = default;
    // Sets aside capacity only; the buffer still starts empty.
    explicit ByteBuffer(size_t reserve) { bytes_.reserve(reserve); }

    void U8(uint8_t value) { bytes_.push_back(value); }
    void U16(uint16_t value) { Append(value); }
    void U32(uint32_t value) { Append(value); }
    void F64(double value) { Append(value); }
    void Bytes(std::span<const uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }
    void Utf16(std::u16string_view text) {
        for (const char16_t unit : text) U16(unit);
    }
    void Zeros(size_t count) { bytes_.resize(bytes_.size() + count, 0); }

    // The span points into the buffer, so it is valid only until the next append or the buffer's
    // end.
    std::span<const uint8_t> View() const { return bytes_; }

private:
    // The size of T decides how many bytes are written, which is why the public methods fix the
    // type.
    template <typename T>
    void Append(const T& value) {
        uint8_t raw[sizeof value];
        StoreUnaligned(raw, value);
        bytes_.insert(bytes_.end(), raw, raw + sizeof raw);
    }
    std::vector<uint8_t> bytes_;
};

}  // namespace kord
