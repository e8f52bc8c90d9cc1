#!/usr/bin/env bash
# kord-export --all: every subject page for every region and district (8,668 workbooks) with one
# worker and with one per core; files per second, bytes and peak memory of the coordinator.
# Prints figures; never passes or fails on them.
#   bench/kord-export-all.bench.sh [BUILD_DIR]     (bench/run.sh passes build-bench/)
set -euo pipefail
KORD_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$KORD_ROOT/scripts/setup.sh"
kord_ensure_packages time
build=${1:-$KORD_ROOT/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for jobs in 1 "$(nproc)"; do
    rm -rf "$work/out"
    /usr/bin/time -f "%e %M" -o "$work/time" "$build/bin/kord-export" --all "$work/out" \
        --jobs "$jobs" 2>"$work/log" || { tail -5 "$work/log"; exit 1; }
    read -r seconds rss <"$work/time"
    files=$(find "$work/out" -type f | wc -l)
    bytes=$(du -sb "$work/out" | cut -f1)
    awk -v j="$jobs" -v f="$files" -v b="$bytes" -v t="$seconds" -v m="$rss" 'BEGIN {
        printf "kord-export --all --jobs %d: %d files (%.1f MB) in %.1f s, %.0f files/s, peak %.0f MB\n",
            j, f, b / 1e6, t, f / (t > 0 ? t : 0.01), m / 1024 }'
done
