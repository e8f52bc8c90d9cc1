// Holds a grid's repainting for a scope: the export walks, expands and reads the records with the
// grid locked, and the grid repaints once when the lock ends.
#pragma once

#include "platform/ui/grid/widget/grid.h"

namespace kord {

class GridUpdateLock {
public:
    explicit GridUpdateLock(TcxGrid& grid) : grid_(grid) { grid_.BeginUpdate(); }
    ~GridUpdateLock() { grid_.EndUpdate(); }
    GridUpdateLock(const GridUpdateLock&) = delete;
    GridUpdateLock& operator=(const GridUpdateLock&) = delete;

private:
    TcxGrid& grid_;
};

}  // namespace kord
