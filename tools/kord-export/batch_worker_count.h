// How many workers a batch runs when the command line does not say: one per core, but no more
// than the memory available holds, since every worker loads the tables for itself.
#pragma once

#include <cstdint>
#include <cstdio>

namespace kord {

// What one worker takes at most: the streams being decoded and the decoded tables (two and a half
// times the streams' bytes together) and the window with its grids.
int64_t WorkerMemoryEstimate(int64_t tableBytes);

// One per core, capped by `availableBytes` (none known: 0, no cap) over the estimate, at least one.
// A cap is said on `notes`.
int DefaultWorkerCount(int cores, int64_t availableBytes, int64_t tableBytes, std::FILE* notes);

// MemAvailable of /proc/meminfo in bytes, or 0 when the system does not say.
int64_t AvailableMemoryBytes();

}  // namespace kord
