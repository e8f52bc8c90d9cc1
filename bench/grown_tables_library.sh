#!/usr/bin/env bash
# Builds the tables library (libkord-tables.so) over tables FACTOR times as large as the sample
# tables of BUILD_DIR (bench/grow_tables.py), in a folder of its own, and prints the folder that
# holds the library: the programs of BUILD_DIR run on the grown tables with LD_LIBRARY_PATH
# pointing there, which their own library search path yields to.
#   bench/grown_tables_library.sh BUILD_DIR FACTOR WORK_DIR
set -euo pipefail
KORD_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$KORD_ROOT/scripts/setup.sh"
build=$1 factor=$2 work=$3
python3 "$KORD_ROOT/bench/grow_tables.py" "$build/tables" "$work/tables" "$factor"
kord_configure "$work/build" -DCMAKE_BUILD_TYPE=Release -DKORD_BUILD_TESTS=OFF \
    -DKORD_TABLES_DIR="$work/tables"
cmake --build "$work/build" --target kord_table_streams >/dev/null
dirname "$(find "$work/build" -name libkord-tables.so | head -1)"
