// The screen cursor as the program sets it: the SQL-wait cursor while it loads or re-filters, the
// default cursor otherwise. Setting a cursor replaces the one set before; it is not a stack.
#pragma once

#include <cstdint>

namespace kord {

using TCursor = int16_t;

inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crSQLWait = -17;

TCursor ScreenCursor();
void SetScreenCursor(TCursor cursor);

}  // namespace kord
