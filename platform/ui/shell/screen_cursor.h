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

// While a modal window shows (a message, the About box, a file dialog), the pointer is the normal
// one whatever wait cursor the program set around it, and that cursor is back afterwards: the
// program waits for the user then, not the user for the program.
class NormalCursorWhileModal {
public:
    NormalCursorWhileModal();
    ~NormalCursorWhileModal();
    NormalCursorWhileModal(const NormalCursorWhileModal&) = delete;
    NormalCursorWhileModal& operator=(const NormalCursorWhileModal&) = delete;

private:
    bool overriding_;
};

}  // namespace kord
