// The generator's only source of chance: SplitMix64, whose output depends on nothing but the seed,
// so the sample tables come out byte for byte the same on every machine and library version.
#pragma once

#include <cstdint>

namespace kord::gen {

class SplitMix64 {
public:
    explicit SplitMix64(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in 0 … bound - 1 (bound > 0), without the bias of a plain remainder.
    uint32_t Below(uint32_t bound) {
        const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
        uint64_t value = Next();
        while (value >= limit) value = Next();
        return static_cast<uint32_t>(value % bound);
    }

    // Uniform in low … high, both included.
    int Between(int low, int high) {
        return low + static_cast<int>(Below(static_cast<uint32_t>(high - low + 1)));
    }

    // True with the chance of `perMille` in a thousand.
    bool Chance(int perMille) { return static_cast<int>(Below(1000)) < perMille; }

    // An independent stream for one part of the data, so that changing how one table is made
    // leaves the others as they were.
    SplitMix64 Fork(uint64_t salt) { return SplitMix64(Next() ^ (salt * 0xD6E8FEB86659FD93ull)); }

private:
    uint64_t state_;
};

}  // namespace kord::gen
