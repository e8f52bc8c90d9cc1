#!/usr/bin/env bash
# Builds the benchmarks in build/ and runs them: every build/bin/bench_* program, then every
# bench/*.bench.sh script (those compare with programs outside the project). Pass a name to run
# only the benchmarks whose program or script name contains it.
set -euo pipefail
KORD_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$KORD_ROOT/scripts/setup.sh"
kord_ensure_packages "${KORD_BUILD_PACKAGES[@]}"
kord_configure "$KORD_ROOT/build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$KORD_ROOT/build"
filter=${1:-}
for program in "$KORD_ROOT"/build/bin/bench_*; do
    [[ -x "$program" && "$(basename "$program")" == *"$filter"* ]] || continue
    echo "== $(basename "$program")"
    "$program" --benchmark_counters_tabular=true
done
for script in "$KORD_ROOT"/bench/*.bench.sh; do
    [[ -e "$script" && "$(basename "$script")" == *"$filter"* ]] || continue
    echo "== $(basename "$script")"
    bash "$script" "$KORD_ROOT/build"
done
