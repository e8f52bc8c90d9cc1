#!/usr/bin/env bash
# kord-import on 400,000 made-up candidates of 11 subjects (bench/make_candidates_csv.py): wall
# time and peak memory of the best of three runs. Prints figures; never passes or fails on them.
#   bench/kord-import.bench.sh [BUILD_DIR]     (bench/run.sh passes build-bench/)
set -euo pipefail
KORD_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$KORD_ROOT/scripts/setup.sh"
kord_ensure_packages python3 time
build=${1:-$KORD_ROOT/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rows=${KORD_IMPORT_ROWS:-400000}
python3 "$KORD_ROOT/bench/make_candidates_csv.py" "$rows" "$work"
bytes=$(stat -c %s "$work/candidates.csv")

best_time=""
best_rss=""
for run in 1 2 3; do
    rm -rf "$work/tables"
    /usr/bin/time -f "%e %M" -o "$work/time" "$build/bin/kord-import" "$work/import.conf" \
        "$work/tables" >"$work/summary"
    read -r seconds rss <"$work/time"
    if [[ -z "$best_time" ]] || awk "BEGIN{exit !($seconds < $best_time)}"; then
        best_time=$seconds
        best_rss=$rss
    fi
done
head -1 "$work/summary"
awk -v rows="$rows" -v bytes="$bytes" -v t="$best_time" -v rss="$best_rss" 'BEGIN {
    printf "kord-import: %d rows (%.1f MB) in %.2f s, %.0f rows/s, peak %.1f MB\n",
        rows, bytes / 1e6, t, rows / (t > 0 ? t : 0.01), rss / 1024 }'
