#include "tools/kord-export/batch_worker_count.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>

namespace kord {
namespace {

// The window, its eleven grids and the libraries, measured with the sample tables.
constexpr int64_t kWorkerBaseBytes = int64_t{64} << 20;

}  // namespace

int64_t WorkerMemoryEstimate(int64_t tableBytes) {
    // Measured: 142 MB a worker over 44.5 MB of tables, 1,064 MB over 445 MB (the streams' pages
    // are still held while they are decoded).
    return kWorkerBaseBytes + tableBytes * 5 / 2;
}

int DefaultWorkerCount(int cores, int64_t availableBytes, int64_t tableBytes, std::FILE* notes) {
    const int perCore = std::max(1, cores);
    if (availableBytes <= 0) return perCore;
    const int64_t each = WorkerMemoryEstimate(tableBytes);
    const int fits = static_cast<int>(std::max<int64_t>(1, availableBytes / each));
    if (fits >= perCore) return perCore;
    std::fprintf(notes,
                 "kord-export: процесів %d замість %d: кожен тримає таблиці (близько %lld МБ), "
                 "а вільної пам'яті %lld МБ\n",
                 fits, perCore, static_cast<long long>(each >> 20),
                 static_cast<long long>(availableBytes >> 20));
    return fits;
}

int64_t AvailableMemoryBytes() {
    std::ifstream meminfo("/proc/meminfo");
    constexpr std::string_view kKey = "MemAvailable:";
    for (std::string line; std::getline(meminfo, line);) {
        if (!line.starts_with(kKey)) continue;
        try {
            return std::stoll(line.substr(kKey.size())) * 1024;  // "MemAvailable:  123 kB"
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

}  // namespace kord
