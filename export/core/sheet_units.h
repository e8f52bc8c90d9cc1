// How the grid's pixels become a workbook's column widths and row heights, the same for both
// workbook formats so that one grid's two workbooks line up. Pixels are screen pixels, brought
// back to 96 dots per inch by the screen's scale (never below 1).
#pragma once

#include <cstdint>

namespace kord {

// The screen's scale against 96 dots per inch, at least 1.
double ScreenScale();

// Halves go to the even neighbour, as the file's widths and heights have always been rounded;
// the result lies between 0 and `maximum`.
double RoundToField(double value, double maximum);

// A row of `pixels` in twips (1/20 of a point), as the workbook keeps a row's height.
uint16_t RowHeightTwips(int pixels, double screenScale);

}  // namespace kord
