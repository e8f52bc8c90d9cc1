// The data module's user-interface components: the toolbar's image list IL and the grids' style
// repository SR with its styles. The data module holds them without knowing their types; the
// user-interface layer builds them once, on the first window over that module.
#pragma once

#include "app/subject_view/grid_styles.h"

namespace kord {

class TDataM;

// Builds IL and SR in `dataM` unless they are there already; returns SR's grid styles.
TGridStyles FillDataModuleComponents(TDataM& dataM);

}  // namespace kord
