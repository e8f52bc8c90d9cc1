// Built-in number formats of both workbook formats, by their standard ids; neither workbook
// writes a number format of its own.
#pragma once

#include <cstdint>

namespace kord {

enum class NumberFormat : uint16_t {
    General = 0,
    Date = 14,
    Time = 21,
    DateTime = 22,
    Currency = 7,
};

}  // namespace kord
