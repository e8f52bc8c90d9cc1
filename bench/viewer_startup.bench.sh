#!/usr/bin/env bash
# The viewer's start-up as a whole process on X11 (Xvfb with a window manager): from exec to its
# window shown and written as a picture (kord-viewer --shot), beside a bare Qt window of the same
# size doing the same (kord-bench-bare-window), in 20 interleaved pairs. Prints the viewer's own
# part (the difference of each pair) as a distribution: sorted, median, worst, and how many of the
# 20 stay within 60 ms. With BASE_BUILD set, the viewer of that build runs in the same pairs.
#   bench/viewer_startup.bench.sh [BUILD_DIR]     (bench/run.sh passes build-bench/)
set -euo pipefail
KORD_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$KORD_ROOT/scripts/setup.sh"
kord_ensure_packages xvfb xauth openbox
build=${1:-$KORD_ROOT/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/pairs.sh" <<'PAIRS'
set -euo pipefail
build=$1 base=$2 work=$3
openbox >/dev/null 2>&1 &
sleep 1
ms() { local start=$(date +%s%N); "$@" >/dev/null 2>&1; echo $(( ($(date +%s%N) - start) / 1000 )); }
for run in $(seq 20); do
    bare=$(ms "$build/bin/kord-bench-bare-window" "$work/bare.png" 1280x800)
    viewer=$(ms "$build/bin/kord-viewer" --shot "$work/viewer.png" --size 1280x800)
    before=0
    [ -n "$base" ] && before=$(ms "$base/bin/kord-viewer" --shot "$work/base.png" --size 1280x800)
    echo "$bare $viewer $before"
done
PAIRS
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1920x1080x24" \
    bash "$work/pairs.sh" "$build" "${BASE_BUILD:-}" "$work" >"$work/times"

summary() {  # column of $work/times, label
    awk -v c="$1" '{ print ($c - $1) / 1000 }' "$work/times" | sort -n | awk -v label="$2" '
        { v[NR] = $1; if ($1 <= 60) ++within }
        END { printf "%s, own part over the bare window (ms, 20 starts):", label
              for (i = 1; i <= NR; ++i) printf " %.0f", v[i]
              printf "\n  median %.1f, worst %.1f, within 60 ms: %d of %d\n",
                     (v[10] + v[11]) / 2, v[NR], within, NR }'
}
awk '{ print $1 / 1000 }' "$work/times" | sort -n |
    awk '{ v[NR] = $1 } END { printf "bare Qt window: median %.1f ms, worst %.1f ms\n", (v[10] + v[11]) / 2, v[NR] }'
summary 2 "kord-viewer"
[ -n "${BASE_BUILD:-}" ] && summary 3 "kord-viewer of $BASE_BUILD"
exit 0
