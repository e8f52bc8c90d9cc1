#!/usr/bin/env bash
# Builds the Debian package kord-viewer_<version>_<arch>.deb of the committed HEAD, the Debian
# way: a clone of the repository in build-deb/src/kord-viewer, its debian/changelog written from
# the history (scripts/make_debian_changelog.sh), then `dpkg-buildpackage -us -uc -b` there
# (debian/rules: debhelper over CMake, a Release build with Debian's hardening flags in the
# clone's own build-deb/), and lintian on the result. Prints the package's path last.
# Installs debhelper, lintian and the build dependencies as ./run.sh installs its packages.
# Builds with CMAKE_BUILD_PARALLEL_LEVEL jobs (every core unless it says), or as DEB_BUILD_OPTIONS
# says.
#   scripts/build_package.sh
set -euo pipefail
KORD_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$KORD_ROOT/scripts/setup.sh"
kord_ensure_packages debhelper dpkg-dev lintian git "${KORD_BUILD_PACKAGES[@]}"

export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-parallel=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}
work=$KORD_ROOT/build-deb
source_tree=$work/src/kord-viewer
rm -rf "$work/src"
mkdir -p "$work/src"
git clone -q "$KORD_ROOT" "$source_tree"
"$source_tree/scripts/make_debian_changelog.sh" >"$source_tree/debian/changelog"
(cd "$source_tree" && dpkg-checkbuilddeps && dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1 ||
    { tail -n 40 "$work/build.log" >&2; echo "dpkg-buildpackage failed: $work/build.log" >&2; exit 1; }

version=$(dpkg-parsechangelog -l "$source_tree/debian/changelog" -S Version)
deb=$work/src/kord-viewer_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "no package $deb" >&2; exit 1; }
# Errors and warnings fail; informational tags are shown.
lintian --info --display-info --fail-on error,warning "$deb"
echo "$deb"
