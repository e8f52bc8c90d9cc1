// The dialogs' pictures, drawn for the screen's pixel ratio so that they stay sharp when scaled:
// the message kinds' 48 × 48 pictures and the buttons' 16 × 16 ones.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <cstdint>

namespace kord {

enum class TMsgDlgKind : uint8_t;

QPixmap MessageKindPicture(TMsgDlgKind kind, qreal devicePixelRatio);

enum class TButtonGlyph : uint8_t { Check, Cross };

// Carries the picture at 1× and 2×.
QIcon ButtonGlyph(TButtonGlyph glyph);

}  // namespace kord
