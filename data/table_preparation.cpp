#include "data/table_preparation.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "memtable/prepared_records.h"

namespace kord {
namespace {

// Beyond this the largest table alone sets the time.
constexpr unsigned kMostThreads = 8;

}  // namespace

void PrepareTablesInParallel(std::span<const TTableLoad> loads,
                             const ResourceDirectory& resources) {
    struct Work {
        const TTableLoad* load;
        std::span<const uint8_t> bytes;
        std::unique_ptr<TdxPreparedRecords> prepared;
    };
    std::vector<Work> work;
    for (const TTableLoad& load : loads) {
        if (const ResourceEntry* entry = resources.Find(load.resource, RT_RCDATA))
            work.push_back({&load, entry->bytes, nullptr});
    }
    // The largest first, so that no thread is left with a large one at the end.
    std::sort(work.begin(), work.end(),
              [](const Work& a, const Work& b) { return a.bytes.size() > b.bytes.size(); });
    std::atomic<size_t> next{0};
    const auto decode = [&] {
        for (size_t i; (i = next.fetch_add(1)) < work.size();) {
            try {
                work[i].prepared = TdxPreparedRecords::Prepare(*work[i].load->table, work[i].bytes);
            } catch (const std::exception&) {
                // Left to the load itself, which meets the same failure and reports it.
            }
        }
    };
    const unsigned threads = std::min<unsigned>({std::max(1u, std::thread::hardware_concurrency()),
                                                 kMostThreads, static_cast<unsigned>(work.size())});
    {
        std::vector<std::jthread> helpers;
        for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(decode);
        decode();
    }
    for (Work& item : work) item.load->table->OfferPreparedRecords(std::move(item.prepared));
}

}  // namespace kord
