// A subject grid as the viewer declares it: three bands (name and type, participants, the ten
// score-band percentages), sixteen columns, the program's styles and view settings.
#pragma once

#include "platform/db/data_source.h"
#include "platform/ui/common/styles.h"
#include "platform/ui/grid/view/banded_table_view.h"

namespace kord::gallery {

struct ResultStyles {
    TcxStyle* even;
    TcxStyle* odd;
    TcxStyle* select;
    TcxStyle* incSearch;
    TcxStyle* header;
    TcxStyle* textBold;
};

ResultStyles CreateResultStyles(TcxStyleRepository& repository);

// A view in `grid` on its single level; `nameGrouping` lets the name column be grouped by.
TcxGridDBBandedTableView& CreateResultView(TcxGrid& grid, const ResultStyles& styles,
                                           TDataSource& schoolTypes, bool nameGrouping);

}  // namespace kord::gallery
