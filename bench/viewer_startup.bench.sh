#!/usr/bin/env bash
# The viewer's start-up as a whole process on the offscreen platform: from exec to the first
# painted main window, which kord-viewer --shot then writes as a picture and exits. Prints the
# median of 15 runs (picture writing included) beside a memcpy of the 24 tables' bytes measured by
# bench_shell in the same run.
set -euo pipefail
BUILD=${1:-build-bench}
viewer="$BUILD/bin/kord-viewer"
picture=$(mktemp --suffix=.png)
trap 'rm -f "$picture"' EXIT
times=()
for _ in $(seq 15); do
    start=$(date +%s%N)
    QT_QPA_PLATFORM=offscreen "$viewer" --shot "$picture" --size 1280x800 2>/dev/null
    times+=($(( ($(date +%s%N) - start) / 1000 )))
done
median_us=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 8p)
memcpy_ms=$("$BUILD/bin/bench_shell" --benchmark_filter=BM_FormCreate --benchmark_format=csv 2>/dev/null |
    awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) if ($i == "\"memcpy_ms\"" || $i == "memcpy_ms") c = i }
             NR == 2 { print $c }')
awk -v us="$median_us" -v copy="$memcpy_ms" 'BEGIN {
    printf "process start to first painted window: %.1f ms (median of 15), memcpy of the tables %.2f ms, x_memcpy %.0f\n",
           us / 1000, copy, us / 1000 / copy }'
