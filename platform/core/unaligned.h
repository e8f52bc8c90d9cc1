// Values read from and written to byte buffers at any alignment: record blocks, record buffers and
// stream bytes hold their values packed.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace kord {

template <typename T>
T LoadUnaligned(const uint8_t* bytes) {
    static_assert(std::is_trivially_copyable_v<T>);
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

template <typename T>
void StoreUnaligned(uint8_t* bytes, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(bytes, &value, sizeof value);
}

}  // namespace kord
