// The embedded tables as a benchmark's measure: their streams, optionally with more records, and
// the time a plain memcpy of the same bytes takes, which load and start-up figures are compared
// with in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "data/data_module.h"
#include "memtable/table_stream_reader.h"

namespace kord::bench {

// The embedded tables with the records of each stream repeated `factor` times after its
// definitions, for the growth of the load with the data.
class GrownTables {
public:
    explicit GrownTables(int factor) {
        for (const ResourceEntry& entry : ProgramResources().Entries()) {
            TCustomMemoryStream stream(entry.bytes);
            ReadStreamDefinitions(stream);
            const auto records = static_cast<size_t>(stream.Position());
            std::vector<uint8_t>& bytes =
                streams_.emplace_back(entry.bytes.begin(), entry.bytes.begin() + records);
            for (int i = 0; i < factor; ++i)
                bytes.insert(bytes.end(), entry.bytes.begin() + records, entry.bytes.end());
        }
        // The entries view the streams, which stay where they are from here on.
        size_t i = 0;
        for (const ResourceEntry& entry : ProgramResources().Entries()) {
            resources_.Add({entry.name, entry.type, entry.language, streams_[i]});
            bytes_ += streams_[i++].size();
        }
    }
    const ResourceDirectory& Resources() const { return resources_; }
    size_t Bytes() const { return bytes_; }

    // Copies every stream into `destination`; the seconds it took.
    double CopySeconds(std::vector<uint8_t>& destination) const {
        const auto start = std::chrono::steady_clock::now();
        size_t offset = 0;
        for (const std::vector<uint8_t>& stream : streams_) {
            std::memcpy(destination.data() + offset, stream.data(), stream.size());
            offset += stream.size();
        }
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    std::vector<std::vector<uint8_t>> streams_;
    ResourceDirectory resources_;
    size_t bytes_ = 0;
};

// memcpy_ms: the copy's milliseconds per iteration; x_memcpy: `seconds` measured against it.
inline void ReportAgainstMemcpy(benchmark::State& state, double seconds, double copySeconds) {
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["memcpy_ms"] = 1000 * copySeconds / iterations;
    state.counters["x_memcpy"] = seconds / copySeconds;
}

}  // namespace kord::bench
