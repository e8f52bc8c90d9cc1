// The looks of the components: "Office 2003" draws headers with a soft gradient, "ultra-flat"
// flat cells with plain lines, the standard and flat looks raised cells with light and dark
// edges.
#pragma once

#include <cstdint>

namespace kord {

enum class TcxLookAndFeelKind : uint8_t { lfFlat, lfStandard, lfUltraFlat, lfOffice11 };

struct TcxLookAndFeel {
    TcxLookAndFeelKind Kind = TcxLookAndFeelKind::lfStandard;
    // Expand buttons in the desktop's own style rather than as boxes with a plus or a minus.
    bool NativeStyle = false;
};

}  // namespace kord
