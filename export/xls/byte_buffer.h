// Little-endian building of record bodies and container sectors.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace kord {

class ByteBuffer {
public:
    ByteBuffer() = default;
    explicit ByteBuffer(size_t reserve) { bytes_.reserve(reserve); }

    void U8(uint8_t value) { bytes_.push_back(value); }
    void U16(uint16_t value) { Unsigned(value, 2); }
    void U32(uint32_t value) { Unsigned(value, 4); }
    void F64(double value);
    void Bytes(std::span<const uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }
    void Utf16(std::u16string_view text) {
        for (const char16_t unit : text)
            U16(unit);
    }
    void Zeros(size_t count) { bytes_.resize(bytes_.size() + count, 0); }

    std::span<const uint8_t> View() const { return bytes_; }

private:
    void Unsigned(uint64_t value, int width) {
        for (int i = 0; i < width; ++i)
            bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    std::vector<uint8_t> bytes_;
};

inline void StoreU16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

inline void StoreU32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

inline void StoreU64(uint8_t* at, uint64_t value) {
    for (int i = 0; i < 8; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

inline uint64_t LoadU64(const uint8_t* at) {
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value |= uint64_t{at[i]} << (8 * i);
    return value;
}

inline uint64_t DoubleBits(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline void ByteBuffer::F64(double value) {
    Unsigned(DoubleBits(value), 8);
}

}  // namespace kord
