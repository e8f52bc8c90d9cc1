#!/usr/bin/env bash
# kord-import --open-data on a made-up year of the public files as 2019 wrote them: 400,000 rows of
# 126 columns in Windows-1251 (bench/make_open_data_csv.py, about 590 MB), the schools in the
# districts of the program's own territory table. Wall time and peak memory of three runs, best
# and worst. Prints figures; never passes or fails on them.
#   bench/kord-import-open-data.bench.sh [BUILD_DIR]     (bench/run.sh passes build-bench/)
set -euo pipefail
KORD_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$KORD_ROOT/scripts/setup.sh"
kord_ensure_packages python3 time
build=${1:-$KORD_ROOT/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rows=${KORD_IMPORT_ROWS:-400000}
"$build/bin/kord-gen" "$work/sample"
"$build/bin/kord-dump" "$work/sample/MDREGIONS" >"$work/territories.csv"
python3 "$KORD_ROOT/bench/make_open_data_csv.py" "$rows" "$work/territories.csv" \
    "$work/OpenData2019.csv"
rm -rf "$work/sample"
bytes=$(stat -c %s "$work/OpenData2019.csv")

for run in 1 2 3; do
    /usr/bin/time -f "%e %M" -o "$work/time.$run" "$build/bin/kord-import" --open-data \
        "$work/OpenData2019.csv" "$work/tables" >"$work/summary" 2>/dev/null
done
head -1 "$work/summary"
cat "$work"/time.* | awk -v rows="$rows" -v bytes="$bytes" '
    { t[NR] = $1; m[NR] = $2 }
    END {
        lo = hi = t[1]; mlo = mhi = m[1]
        for (i = 2; i <= NR; i++) {
            if (t[i] < lo) lo = t[i]; if (t[i] > hi) hi = t[i]
            if (m[i] < mlo) mlo = m[i]; if (m[i] > mhi) mhi = m[i]
        }
        printf "kord-import --open-data: %d rows (%.0f MB, Windows-1251) in %.2f–%.2f s, " \
               "%.0f MB/s, peak %.1f–%.1f MB\n", rows, bytes / 1e6, lo, hi,
               bytes / 1e6 / (lo > 0 ? lo : 0.01), mlo / 1024, mhi / 1024 }'
