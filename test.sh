#!/usr/bin/env bash
# Builds everything in build/ and runs the whole test suite with ctest; widget tests run on Qt's
# offscreen platform, workbook tests read their files back with xlrd and olefile.
set -euo pipefail
KORD_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$KORD_ROOT/scripts/setup.sh"
kord_ensure_packages "${KORD_BUILD_PACKAGES[@]}" python3 python3-xlrd python3-olefile
kord_configure "$KORD_ROOT/build"
cmake --build "$KORD_ROOT/build"
cd "$KORD_ROOT/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "$@"
