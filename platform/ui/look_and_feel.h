// The looks of the components: "Office 2003" draws headers with a soft gradient, "ultra-flat"
// draws flat cells with plain lines; the others are kept for declarations and draw as flat.
#pragma once

#include <cstdint>

namespace kord {

enum class TcxLookAndFeelKind : uint8_t { lfFlat, lfStandard, lfUltraFlat, lfOffice11 };

struct TcxLookAndFeel {
    TcxLookAndFeelKind Kind = TcxLookAndFeelKind::lfStandard;
    // Draw with the desktop's own style where it has one (expand buttons, scroll bars).
    bool NativeStyle = false;
};

}  // namespace kord
