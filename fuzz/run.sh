#!/usr/bin/env bash
# Builds one fuzz target in build-fuzz/ (the sanitized clang build of ./test.sh, with the coverage
# that steers the fuzzer in every library) and fuzzes it.
#   fuzz/run.sh TARGET [SECONDS]      e.g. fuzz/run.sh fuzz_load_from_stream 600
# The corpus grows in fuzz/corpus-TARGET/ (not committed) from fuzz/seeds/TARGET/. A crash is
# written to the current folder; it goes into fuzz/crashes/TARGET/ with its fix, and the
# FuzzReplay.TARGET test runs it from then on.
set -euo pipefail
KORD_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$KORD_ROOT/scripts/setup.sh"
kord_ensure_packages "${KORD_BUILD_PACKAGES[@]}" "${KORD_CLANG_PACKAGES[@]}"
target=${1:?usage: fuzz/run.sh TARGET [SECONDS]}
seconds=${2:-60}
build="$KORD_ROOT/build-fuzz"
kord_configure_sanitized "$build" -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
cmake --build "$build" --target "$target"
corpus="$KORD_ROOT/fuzz/corpus-$target"
mkdir -p "$corpus"
"$build/bin/$target" -max_total_time="$seconds" -print_final_stats=1 "$corpus" \
    "$KORD_ROOT/fuzz/seeds/$target"
