// The hash that the style pool, the workbook's record lists and the shared strings put in front of
// their byte comparisons: h := rotate-left(h, 5) XOR byte, starting from 0.
#pragma once

#include <bit>
#include <cstdint>
#include <span>

namespace kord {

constexpr uint32_t HashBytes(std::span<const uint8_t> bytes) {
    uint32_t hash = 0;
    for (const uint8_t byte : bytes) hash = std::rotl(hash, 5) ^ byte;
    return hash;
}

}  // namespace kord
