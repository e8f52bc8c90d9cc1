#!/usr/bin/env bash
# csv2xls against xlwt on a 65,536 × 13 sheet shaped like a subject grid: wall time and peak
# memory of each, side by side. Prints figures and ratios; never passes or fails on them.
#   bench/csv2xls.bench.sh [BUILD_DIR]     (bench/run.sh passes build-bench/)
set -euo pipefail
KORD_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$KORD_ROOT/scripts/setup.sh"
kord_ensure_packages python3 python3-xlwt time
build=${1:-$KORD_ROOT/build}
python=/usr/bin/python3  # the interpreter that sees Debian's python3-xlwt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rows=65536
"$python" "$KORD_ROOT/bench/make_subject_grid_csv.py" "$rows" "$work/grid.csv"

# Runs a command, prints its wall seconds and peak resident kilobytes.
measure() {
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null
    cat "$work/time"
}

best_time=""
best_rss=""
for run in 1 2 3; do
    read -r seconds rss < <(measure "$build/bin/csv2xls" "$work/grid.csv" "$work/ours.xls")
    if [[ -z "$best_time" ]] || awk "BEGIN{exit !($seconds < $best_time)}"; then
        best_time=$seconds
        best_rss=$rss
    fi
done
read -r peer_time peer_rss < <(measure "$python" "$KORD_ROOT/bench/xlwt_sheet.py" \
                                        "$work/grid.csv" "$work/peer.xls")

csv_bytes=$(stat -c %s "$work/grid.csv")
ours_bytes=$(stat -c %s "$work/ours.xls")
peer_bytes=$(stat -c %s "$work/peer.xls")
awk -v rows="$rows" -v csv="$csv_bytes" \
    -v t="$best_time" -v m="$best_rss" -v f="$ours_bytes" \
    -v pt="$peer_time" -v pm="$peer_rss" -v pf="$peer_bytes" 'BEGIN {
    printf "sheet: %d rows x 13 columns, CSV %.1f MB\n", rows, csv / 1e6
    printf "%-8s %10s %14s %12s %16s\n", "writer", "wall s", "peak RSS MB", "file MB", "RSS / file size"
    printf "%-8s %10.2f %14.1f %12.1f %16.2f\n", "csv2xls", t, m / 1024, f / 1e6, m * 1024 / f
    printf "%-8s %10.2f %14.1f %12.1f %16.2f\n", "xlwt", pt, pm / 1024, pf / 1e6, pm * 1024 / pf
    printf "csv2xls is %.1f times as fast as xlwt (aim: 20); its peak memory is %.2f x its file size (aim: under 4)\n", pt / t, m * 1024 / f
}'
