#!/usr/bin/env bash
# What a user sees is unchanged against another build of the programs (the same code before a
# change, built in a folder of its own): every workbook of kord-export --all, and csv2xls's
# workbook of a 65,536-row subject grid, byte for byte. Exit 0 when all are identical.
#   bench/same_output_as.sh BASE_BUILD [BUILD_DIR]
set -euo pipefail
KORD_ROOT=$(cd "$(dirname "$0")/.." && pwd)
base=$1
build=${2:-$KORD_ROOT/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for side in base ours; do
    program=$([ "$side" = base ] && echo "$base" || echo "$build")/bin
    "$program/kord-export" --all "$work/$side" --jobs "$(nproc)" 2>/dev/null
done
files=$(find "$work/ours" -type f | wc -l)
if diff -r -q "$work/base" "$work/ours" >"$work/differences"; then
    echo "kord-export --all: $files workbooks, every one identical byte for byte"
else
    echo "kord-export --all: $(wc -l <"$work/differences") differences:"; head "$work/differences"
    exit 1
fi
/usr/bin/python3 "$KORD_ROOT/bench/make_subject_grid_csv.py" 65536 "$work/grid.csv"
# The sheet is named after the file: both write grid.xls, each in a folder of its own.
"$base/bin/csv2xls" "$work/grid.csv" "$work/base/grid.xls" 2>/dev/null
"$build/bin/csv2xls" "$work/grid.csv" "$work/ours/grid.xls" 2>/dev/null
cmp "$work/base/grid.xls" "$work/ours/grid.xls"
echo "csv2xls: a 65,536 x 13 sheet, $(stat -c %s "$work/ours/grid.xls") bytes, identical byte for byte"
