#!/usr/bin/env bash
# Runs a fuzz target once over each of its seeds (fuzz/seeds/TARGET/, which must not be empty)
# and each crash ever found by it (fuzz/crashes/TARGET/): an input that fails fails the test.
# A crash is added to fuzz/crashes/TARGET/ together with the fix that mends it.
#   fuzz/replay.sh path/to/TARGET
set -euo pipefail
binary=${1:?usage: fuzz/replay.sh path/to/TARGET}
target=$(basename "$binary")
here=$(cd "$(dirname "$0")" && pwd)

inputs_of() {
    [ -d "$here/$1/$target" ] || return 0
    find "$here/$1/$target" -type f ! -name '.*' -print0 | sort -z
}
seeds=()
crashes=()
while IFS= read -r -d '' file; do seeds+=("$file"); done < <(inputs_of seeds)
while IFS= read -r -d '' file; do crashes+=("$file"); done < <(inputs_of crashes)
if [ ${#seeds[@]} -eq 0 ]; then
    echo "No seeds in fuzz/seeds/$target/: add a few small inputs that reach its main paths." >&2
    exit 1
fi
echo "Replaying ${#seeds[@]} seeds and ${#crashes[@]} crashes through $target"
exec "$binary" "${seeds[@]}" "${crashes[@]}"
