// The entry of the benchmarks that lay out or paint widgets: one application object on the
// offscreen platform (unless the caller names another), with the program's screen metrics.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "platform/ui/common/platform_metrics.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    kord::ApplyPlatformMetrics(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
