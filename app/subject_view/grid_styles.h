// The styles of the subject grids, kept in the data module's style repository SR: even and odd
// rows, the focused row, the incremental-search match, the column and band headers, and the bold
// participants' count.
#pragma once

#include "platform/ui/common/styles.h"

namespace kord {

struct TGridStyles {
    TcxStyle* sEven;
    TcxStyle* sOdd;
    TcxStyle* sSelect;
    TcxStyle* sIncSearch;
    TcxStyle* sHeaderGrid;
    TcxStyle* sTextBold;
};

// Creates the six styles in `repository` under their own names.
TGridStyles CreateGridStyles(TcxStyleRepository& repository);
// The six styles that CreateGridStyles made in `repository`, found by their names.
TGridStyles FindGridStyles(const TcxStyleRepository& repository);

}  // namespace kord
