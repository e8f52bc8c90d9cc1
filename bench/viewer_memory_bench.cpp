// The viewer's resident memory: after the window is shown, and after every subject page of the
// largest region has been shown and painted; then after reading every embedded byte again, which
// is what the window would hold if it kept the streams' pages (streams_mb the difference). Run
// under X11 by bench/viewer_memory.bench.sh (any platform serves).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <fstream>
#include <string>

#include "app/shell/main_form.h"
#include "data/data_module.h"
#include "data/subjects.h"

namespace kord {
namespace {

constexpr const char* kLargestRegion = "1400000000";  // Донецька область: the most districts

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    return 0;
}

void BM_ResidentAfterVisitingAllPages(benchmark::State& state) {
    for (auto _ : state) {
        TDataM dataM;
        TMainForm form(dataM);
        form.resize(1920, 1080);
        form.show();
        QApplication::processEvents();
        state.counters["rss_start_mb"] = ResidentMegabytes();
        form.FocusTerritory(kLargestRegion);
        for (int page = 0; page < static_cast<int>(kSubjectCount); ++page) {
            form.ActivatePage(page);
            form.repaint();
            QApplication::processEvents();
        }
        state.counters["rss_after_mb"] = ResidentMegabytes();
        unsigned sum = 0;
        for (const ResourceEntry& entry : ProgramResources().Entries())
            for (size_t i = 0; i < entry.bytes.size(); i += 64) sum += entry.bytes[i];
        benchmark::DoNotOptimize(sum);
        state.counters["rss_with_streams_mb"] = ResidentMegabytes();
        state.counters["streams_mb"] =
            state.counters["rss_with_streams_mb"] - state.counters["rss_after_mb"];
        TerLevel = 0;
    }
}
BENCHMARK(BM_ResidentAfterVisitingAllPages)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kord
