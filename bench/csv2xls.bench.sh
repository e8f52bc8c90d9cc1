#!/usr/bin/env bash
# csv2xls against xlwt and LibreOffice on a 65,536 × 13 sheet shaped like a subject grid: wall time
# and peak memory of each, side by side, in three rounds (csv2xls the best of three runs in each),
# with the ratio to the faster peer of the same round. Prints figures and ratios; never passes or
# fails on them.
#   bench/csv2xls.bench.sh [BUILD_DIR]     (bench/run.sh passes build-bench/)
set -euo pipefail
KORD_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$KORD_ROOT/scripts/setup.sh"
kord_ensure_packages python3 python3-xlwt time libreoffice-calc-nogui
build=${1:-$KORD_ROOT/build}
python=/usr/bin/python3  # the interpreter that sees Debian's python3-xlwt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rows=65536
"$python" "$KORD_ROOT/bench/make_subject_grid_csv.py" "$rows" "$work/grid.csv"
csv_bytes=$(stat -c %s "$work/grid.csv")
echo "sheet: $rows rows x 13 columns, CSV $(awk -v b="$csv_bytes" 'BEGIN{printf "%.1f", b/1e6}') MB"

# Runs a command, prints its wall seconds and peak resident kilobytes.
measure() {
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>&1
    cat "$work/time"
}

for round in 1 2 3; do
    best_time="" best_rss=""
    for run in 1 2 3; do
        read -r seconds rss < <(measure "$build/bin/csv2xls" "$work/grid.csv" "$work/ours.xls")
        if [[ -z "$best_time" ]] || awk "BEGIN{exit !($seconds < $best_time)}"; then
            best_time=$seconds best_rss=$rss
        fi
    done
    read -r xlwt_time xlwt_rss < <(measure "$python" "$KORD_ROOT/bench/xlwt_sheet.py" \
                                            "$work/grid.csv" "$work/xlwt.xls")
    read -r lo_time lo_rss < <(measure soffice --headless "-env:UserInstallation=file://$work/lo" \
                                        --convert-to 'xls:MS Excel 97' --outdir "$work/lo-out" \
                                        "$work/grid.csv")
    awk -v round="$round" -v load="$(cut -d' ' -f1 /proc/loadavg)" \
        -v t="$best_time" -v m="$best_rss" -v xt="$xlwt_time" -v xm="$xlwt_rss" \
        -v lt="$lo_time" -v lm="$lo_rss" 'BEGIN {
        best = xt < lt ? xt : lt
        printf "round %d (load %s): csv2xls %.3f s %.0f MB, xlwt %.2f s %.0f MB, LibreOffice %.2f s %.0f MB: %.1f x the faster peer\n",
            round, load, t, m / 1024, xt, xm / 1024, lt, lm / 1024, best / t }'
done
echo "file sizes: csv2xls $(stat -c %s "$work/ours.xls"), xlwt $(stat -c %s "$work/xlwt.xls") bytes"
