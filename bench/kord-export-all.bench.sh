#!/usr/bin/env bash
# kord-export --all: every subject page for every region and district (8,668 workbooks) with one
# worker and with one per core, three runs each, beside `cp -r` of the written files in the same
# run; files per second (per core with all cores), bytes and peak memory. With BASE_BUILD set,
# that build's kord-export runs in the same rounds. Prints figures; never passes or fails on them.
#   bench/kord-export-all.bench.sh [BUILD_DIR]     (bench/run.sh passes build-bench/)
set -euo pipefail
KORD_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$KORD_ROOT/scripts/setup.sh"
kord_ensure_packages time
build=${1:-$KORD_ROOT/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cores=$(nproc)

# One batch: prints "files seconds peak_kb".
batch() {  # program jobs
    rm -rf "$work/out"
    /usr/bin/time -f "%e %M" -o "$work/time" "$1" --all "$work/out" --jobs "$2" 2>"$work/log" ||
        { tail -5 "$work/log" >&2; exit 1; }
    read -r seconds rss <"$work/time"
    echo "$(find "$work/out" -type f | wc -l) $seconds $rss"
}
report() {  # label jobs files seconds rss
    awk -v l="$1" -v j="$2" -v f="$3" -v t="$4" -v m="$5" -v c="$cp_rate" 'BEGIN {
        rate = f / (t > 0 ? t : 0.01)
        printf "  %-24s --jobs %2d: %d files in %5.2f s, %6.0f files/s (%5.0f per worker), peak %4.0f MB, cp -r %.0f files/s (x%.3f)\n",
            l, j, f, t, rate, rate / j, m / 1024, c, rate / c }'
}
for round in 1 2 3; do
    echo "round $round (load $(cut -d' ' -f1-3 /proc/loadavg)):"
    for jobs in 1 "$cores"; do
        read -r files seconds rss < <(batch "$build/bin/kord-export" "$jobs")
        rm -rf "$work/copy"
        start=$(date +%s%N)
        cp -r "$work/out" "$work/copy"
        sync -f "$work/copy"
        cp_rate=$(awk -v f="$files" -v ns="$(( $(date +%s%N) - start ))" 'BEGIN { print f / (ns / 1e9) }')
        report "kord-export" "$jobs" "$files" "$seconds" "$rss"
        if [ -n "${BASE_BUILD:-}" ]; then
            read -r files seconds rss < <(batch "$BASE_BUILD/bin/kord-export" "$jobs")
            report "kord-export of base" "$jobs" "$files" "$seconds" "$rss"
        fi
    done
done
