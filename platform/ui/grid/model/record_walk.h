// Reading all records of a data set from a view: the data set keeps one active buffer, so a view
// walks the records with the display updates suspended and returns to the record it started on.
// The visit must only read the records' fields.
#pragma once

#include "platform/db/dataset.h"

namespace kord {

// Calls `visit` once per record, in the data set's order, with that record current. While the
// walk runs `walking` is true: resuming the updates at its end tells every link that the data
// set changed, and the walker's own link recognises that notice by the flag and ignores it.
template <typename Visit>
void WalkRecords(TDataSet& dataSet, bool& walking, Visit&& visit) {
    struct Guard {
        TDataSet& dataSet;
        bool& walking;
        TBookmark start;
        bool inPlace = false;
        ~Guard() {
            // Back on the record it started on, which is copied into the active buffer again.
            if (inPlace) dataSet.EndReadingWalk();
            if (!start.empty() && dataSet.BookmarkValid(start)) dataSet.GotoBookmark(start);
            dataSet.EnableControls();
            walking = false;
        }
    };
    walking = true;
    dataSet.DisableControls();
    Guard guard{dataSet, walking, {}};
    if (!dataSet.IsEmpty()) guard.start = dataSet.GetBookmark();
    // The visit only reads: the records may be read where the data set keeps them.
    guard.inPlace = dataSet.BeginReadingWalk();
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) visit();
}

}  // namespace kord
