#!/usr/bin/env bash
# The viewer's resident memory on X11 (Xvfb), after visiting every subject page of the largest
# region, over three runs: bench_viewer_memory under xvfb-run.
#   bench/viewer_memory.bench.sh [BUILD_DIR]     (bench/run.sh passes build-bench/)
set -euo pipefail
KORD_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$KORD_ROOT/scripts/setup.sh"
kord_ensure_packages xvfb xauth
build=${1:-$KORD_ROOT/build}
for run in 1 2 3; do
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1920x1080x24" "$build/bin/bench_viewer_memory" \
        --benchmark_format=csv 2>/dev/null |
        awk -F, -v run="$run" 'NR == 1 { for (i = 1; i <= NF; ++i) c[$i] = i }
            NR == 2 { printf "run %d: resident %.1f MB at start, %.1f MB after all pages, %.1f MB if the streams were kept (%.1f MB of them)\n",
                      run, $c["\"rss_start_mb\""], $c["\"rss_after_mb\""], $c["\"rss_with_streams_mb\""], $c["\"streams_mb\""] }'
done
