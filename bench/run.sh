#!/usr/bin/env bash
# Builds the benchmarks optimised in build-bench/ (a folder of their own, so that build/ keeps its
# configuration) and runs them: every build-bench/bin/bench_* program, then every bench/*.bench.sh
# script (those compare with programs outside the project). Pass a name to run only the
# benchmarks whose program or script name contains it.
set -euo pipefail
KORD_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$KORD_ROOT/scripts/setup.sh"
kord_ensure_packages "${KORD_BUILD_PACKAGES[@]}"
BENCH_BUILD="$KORD_ROOT/build-bench"
kord_configure "$BENCH_BUILD" -DCMAKE_BUILD_TYPE=Release -DKORD_BUILD_TESTS=OFF
cmake --build "$BENCH_BUILD"
filter=${1:-}
for program in "$BENCH_BUILD"/bin/bench_*; do
    [[ -x "$program" && "$(basename "$program")" == *"$filter"* ]] || continue
    echo "== $(basename "$program")"
    "$program" --benchmark_counters_tabular=true
done
for script in "$KORD_ROOT"/bench/*.bench.sh; do
    [[ -e "$script" && "$(basename "$script")" == *"$filter"* ]] || continue
    echo "== $(basename "$script")"
    bash "$script" "$BENCH_BUILD"
done
