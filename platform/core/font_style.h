// Font styles as a set of flags: what a grid style declares for a font and what a cell style of
// the export carries, one definition for both.
#pragma once

#include <cstdint>

#include "platform/core/enum_set.h"

namespace kord {

// Bits of the set: bold 1, italic 2, underline 4, strike-out 8.
enum class TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = EnumSet<TFontStyle>;

}  // namespace kord
