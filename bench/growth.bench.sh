#!/usr/bin/env bash
# The process-level figures over the sample tables and over tables 10 times as large (each result
# table's records repeated, bench/grown_tables_library.sh): the viewer's start-up, its resident
# memory after all pages of the largest region, and a batch of one region with one worker and of
# everything with one worker per core; the growth of each from 1x to 10x. The in-process figures
# at 10x are bench_data's (/10). Prints figures; never passes or fails on them.
#   bench/growth.bench.sh [BUILD_DIR]     (bench/run.sh passes build-bench/)
set -euo pipefail
KORD_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$KORD_ROOT/scripts/setup.sh"
kord_ensure_packages time xvfb xauth openbox
build=$(cd "${1:-$KORD_ROOT/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
grown=$(bash "$KORD_ROOT/bench/grown_tables_library.sh" "$build" 10 "$work/grown")

batch_seconds() {  # jobs [--region ID]
    rm -rf "$work/out"
    /usr/bin/time -f "%e %M" -o "$work/time" "$build/bin/kord-export" --all "$work/out" \
        --jobs "$@" 2>/dev/null
    echo "$(cut -d' ' -f1 "$work/time") $(find "$work/out" -type f | wc -l) $(cut -d' ' -f2 "$work/time")"
}
for factor in 1 10; do
    library=""
    [ "$factor" = 10 ] && library=$grown
    echo "== tables x$factor (load $(cut -d' ' -f1-3 /proc/loadavg))"
    LD_LIBRARY_PATH=$library bash "$KORD_ROOT/bench/viewer_startup.bench.sh" "$build" | sed 's/^/  /'
    LD_LIBRARY_PATH=$library bash "$KORD_ROOT/bench/viewer_memory.bench.sh" "$build" | sed 's/^/  /'
    read -r s f m < <(LD_LIBRARY_PATH=$library batch_seconds 1 --region 1400000000)
    echo "  batch of one region, one worker: $f files in $s s, $(awk -v f="$f" -v s="$s" 'BEGIN{printf "%.0f", f/s}') files/s, peak $((m / 1024)) MB"
    read -r s f m < <(LD_LIBRARY_PATH=$library batch_seconds "$(nproc)")
    echo "  batch of all, $(nproc) workers: $f files in $s s, $(awk -v f="$f" -v s="$s" 'BEGIN{printf "%.0f", f/s}') files/s, peak $((m / 1024)) MB per worker"
done
