// The faces drawn on screen for the faces the program declares but a Debian desktop lacks.
//
// The styles ask for Tahoma 8 pt, which Debian does not carry. Measured at 11 pixels on the
// grids' own texts (the fourteen school types in the 195 pixels a 200-pixel "Тип" cell leaves for
// its text, the score-band captions in the 54 pixels of a 60-pixel header), PT Sans Narrow is the
// one packaged face that keeps every type on one line in plain and in bold and every band caption
// on two: the compatible Tahoma face itself needs 222 pixels (bold 256) for the longest type,
// DejaVu Sans 258 (283), DejaVu Sans Condensed 233 (254), Liberation Sans 223 (241), Noto Sans
// 239 (257), PT Sans Narrow 169 (176). Its x-height at that size is Tahoma's, 6 pixels, so it
// is drawn at the size asked for. A desktop that has Tahoma itself keeps drawing Tahoma; the
// styles and the workbooks go on naming Tahoma.
#pragma once

namespace kord {

// The face drawn where Tahoma is asked for and not installed (Debian package fonts-paratype).
inline constexpr const char* kTahomaScreenFace = "PT Sans Narrow";

// Registers the replacement faces with Qt's font matching; called once at start.
void InstallScreenFaces();

}  // namespace kord
