// A set of enumerators held as bits: the option sets of the data and export layers
// (locate options, sort options, font styles) are small sets of this kind.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace kord {

template <typename Enum>
class EnumSet {
    static_assert(std::is_enum_v<Enum>);

public:
    constexpr EnumSet() = default;
    constexpr EnumSet(std::initializer_list<Enum> members) {
        for (Enum member : members) bits_ |= Bit(member);
    }

    constexpr bool Contains(Enum member) const { return (bits_ & Bit(member)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr void Include(Enum member) { bits_ |= Bit(member); }
    constexpr void Exclude(Enum member) { bits_ &= ~Bit(member); }
    constexpr uint32_t Bits() const { return bits_; }

    friend constexpr bool operator==(EnumSet, EnumSet) = default;
    friend constexpr EnumSet operator|(EnumSet a, EnumSet b) { return FromBits(a.bits_ | b.bits_); }

    static constexpr EnumSet FromBits(uint32_t bits) {
        EnumSet set;
        set.bits_ = bits;
        return set;
    }

private:
    static constexpr uint32_t Bit(Enum member) {
        return uint32_t{1} << static_cast<unsigned>(member);
    }
    uint32_t bits_ = 0;
};

}  // namespace kord
