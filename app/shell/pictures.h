// The program's own pictures, drawn in code: the toolbar's 16 × 16 exit, spreadsheet and about
// pictures (the data module's image list, in that order) and the window icon.
#pragma once

#include <QIcon>

namespace kord {

class TImageList;

// Appends exit (0), spreadsheet (1) and about (2).
void AddToolbarPictures(TImageList& list);
// Bars of a results chart on a navy tile.
QIcon WindowIcon();

}  // namespace kord
