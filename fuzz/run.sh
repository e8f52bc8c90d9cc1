#!/usr/bin/env bash
# Builds the fuzz targets with clang-14, ASan and UBSan in build-fuzz/ and runs one of them.
#   fuzz/run.sh TARGET [SECONDS]      e.g. fuzz/run.sh fuzz_load_from_stream 600
# The corpus lives in fuzz/corpus-TARGET/ (not committed); seeds come from fuzz/seeds/TARGET/.
set -euo pipefail
KORD_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$KORD_ROOT/scripts/setup.sh"
kord_ensure_packages "${KORD_BUILD_PACKAGES[@]}" clang-14 libclang-rt-14-dev
target=${1:?usage: fuzz/run.sh TARGET [SECONDS]}
seconds=${2:-60}
build="$KORD_ROOT/build-fuzz"
CC=clang-14 CXX=clang++-14 cmake -S "$KORD_ROOT" -B "$build" -G Ninja -DKORD_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target "$target"
corpus="$KORD_ROOT/fuzz/corpus-$target"
mkdir -p "$corpus"
seeds=()
[ -d "$KORD_ROOT/fuzz/seeds/$target" ] && seeds+=("$KORD_ROOT/fuzz/seeds/$target")
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$build/bin/$target" -max_total_time="$seconds" -print_final_stats=1 "$corpus" "${seeds[@]}"
