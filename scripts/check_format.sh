#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what clang-format makes of it, and names it.
#   scripts/check_format.sh [CLANG_FORMAT]       fix with: CLANG_FORMAT -i FILE...
# The files are those git knows or would add (ignored folders such as build/ are left out); in a
# tree without git, every C++ file outside the build folders.
set -euo pipefail
clang_format=${1:-clang-format-14}
cd "$(dirname "$0")/.."
list_sources() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h'
    else
        find . \( -path './.*' -o -path './build*' \) -prune -o \( -name '*.cpp' -o -name '*.h' \) \
            -type f -print0
    fi
}
list_sources | xargs -0 -r -P "$(nproc)" -n 32 "$clang_format" --dry-run --Werror
