#!/usr/bin/env bash
# Builds everything in build/ and runs the whole test suite with ctest, then once more as users in
# Ukraine run the program (LANG=uk_UA.UTF-8, its decimal comma in force); then builds it again in
# build-asan/ with clang, AddressSanitizer, UndefinedBehaviorSanitizer and the fuzz targets, and
# runs it there with the replay of every fuzz seed and crash. Both builds keep assert() and stop
# on any warning; the SourceFormat test checks the layout of every C++ file. Widget tests run on
# Qt's offscreen platform, workbook tests read their files back with xlrd and olefile.
#   ./test.sh [--quick] [CTEST OPTION]...    --quick: build/ only, the developer's quick path
# Builds and tests use every core unless CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL say.
set -euo pipefail
KORD_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$KORD_ROOT/scripts/setup.sh"
quick=false
if [ "${1:-}" = --quick ]; then
    quick=true
    shift
fi
packages=("${KORD_BUILD_PACKAGES[@]}" python3 python3-xlrd python3-olefile python3-openpyxl
          desktop-file-utils dpkg-dev file locales "${KORD_FORMAT_PACKAGES[@]}"
          fonts-wine fonts-dejavu-extra fonts-liberation2 poppler-utils
          xvfb xauth dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0)
$quick || packages+=("${KORD_CLANG_PACKAGES[@]}")
kord_ensure_packages "${packages[@]}"

build_and_test() {
    local build_dir=$1; shift
    cmake --build "$build_dir"
    (cd "$build_dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure \
        -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" "$@")
}

# The suite again under the Ukrainian locale, made from Debian's locale sources into the build
# folder (LOCPATH), so that no setting of the system changes. Its LocaleRun test fails unless the
# decimal comma is really in force.
test_under_ukrainian_locale() {
    local build_dir=$1; shift
    local locales="$build_dir/locale"
    if [ ! -e "$locales/uk_UA.UTF-8" ]; then
        mkdir -p "$locales"
        localedef -i uk_UA -f UTF-8 "$locales/uk_UA.UTF-8"
    fi
    (cd "$build_dir" && LOCPATH="$locales" LANG=uk_UA.UTF-8 LC_ALL=uk_UA.UTF-8 \
        KORD_TEST_DECIMAL_POINT=, QT_QPA_PLATFORM=offscreen ctest --output-on-failure \
        -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" "$@")
}

kord_configure "$KORD_ROOT/build" -DKORD_WERROR=ON -DKORD_ASSERTIONS=ON
build_and_test "$KORD_ROOT/build" "$@"
$quick && exit 0
test_under_ukrainian_locale "$KORD_ROOT/build" "$@"
kord_configure_sanitized "$KORD_ROOT/build-asan"
build_and_test "$KORD_ROOT/build-asan" "$@"
