// Measuring an export against the plainest way to produce its bytes: the time and the peak memory
// of one export, and of writing the file's bytes, as they are, to a file of their own in the same
// run. Ratios, not bare figures, travel between machines.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace kord::bench {

// The process's resident memory, and its high-water mark since the last reset, in bytes.
inline long StatusBytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size())) * 1024;
    return 0;
}
inline void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Run {
    double ms = 0;
    long peakBytes = 0;  // above what the process held before
};

inline Run Measure(const std::function<void()>& work) {
    ResetPeakMemory();
    const long before = StatusBytes("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            std::max(0L, StatusBytes("VmHWM:") - before)};
}

// Runs `exportTo(path)` once per iteration, then writes the bytes it produced to a file of its
// own, and reports both with their ratios. `extension` names the workbook's kind.
inline void MeasureExport(benchmark::State& state,
                          const std::function<void(const std::string&)>& exportTo,
                          const std::string& extension = "xls") {
    const std::string folder = std::filesystem::temp_directory_path() / "kord_export_bench";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/export." + extension;
    const std::string copy = folder + "/copy." + extension;
    Run exported, written;
    int runs = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        const Run one = Measure([&] { exportTo(path); });
        std::ifstream in(path, std::ios::binary);
        const std::vector<char> content{std::istreambuf_iterator<char>(in), {}};
        bytes = content.size();
        const Run plain = Measure([&] {
            std::ofstream out(copy, std::ios::binary | std::ios::trunc);
            out.write(content.data(), static_cast<std::streamsize>(content.size()));
        });
        exported.ms += one.ms;
        exported.peakBytes = std::max(exported.peakBytes, one.peakBytes);
        written.ms += plain.ms;
        written.peakBytes = std::max(written.peakBytes, plain.peakBytes);
        ++runs;
    }
    std::filesystem::remove_all(folder);
    state.counters["export ms"] = exported.ms / runs;
    state.counters["write ms"] = written.ms / runs;
    state.counters["time ratio"] = exported.ms / std::max(written.ms, 1e-6);
    state.counters["file KB"] = static_cast<double>(bytes) / 1024;
    state.counters["peak MB"] = static_cast<double>(exported.peakBytes) / (1024 * 1024);
    state.counters["memory ratio"] =
        static_cast<double>(exported.peakBytes) / static_cast<double>(std::max<size_t>(bytes, 1));
}

}  // namespace kord::bench
