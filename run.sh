#!/usr/bin/env bash
# Builds the programs in build/ (the viewer, the command-line tools and the gallery) and starts the
# viewer with the arguments given.
set -euo pipefail
KORD_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$KORD_ROOT/scripts/setup.sh"
kord_ensure_packages "${KORD_BUILD_PACKAGES[@]}"
kord_configure "$KORD_ROOT/build"
cmake --build "$KORD_ROOT/build" --target kord_programs
exec "$KORD_ROOT/build/bin/kord-viewer" "$@"
