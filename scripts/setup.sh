# Shared set-up of ./run.sh, ./test.sh, bench/run.sh and fuzz/run.sh. Sourced, not run; the caller
# sets KORD_ROOT to the repository first. Defines:
#   KORD_BUILD_PACKAGES           the Debian packages every build needs (an array)
#   KORD_FORMAT_PACKAGES          those of the layout check, clang-format (an array)
#   KORD_CLANG_PACKAGES           those of the sanitized build: clang, its sanitizer and libFuzzer
#                                 runtimes (an array)
#   kord_missing_packages PKG...  prints those of the packages that are not installed
#   kord_ensure_packages PKG...   installs the missing ones as root; as another user prints the
#                                 apt-get line to run and exits
#   kord_configure DIR [ARG...]   configures DIR with CMake and Ninja (RelWithDebInfo unless an
#                                 ARG says otherwise)
#   kord_configure_sanitized DIR [ARG...]
#                                 the same with clang, sanitizers, assertions and the fuzz targets

kord_missing_packages() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    echo "${missing[@]}"
}

kord_ensure_packages() {
    local missing
    missing=$(kord_missing_packages "$@")
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing Debian packages. Install them with:" >&2
        echo "  sudo apt-get install -y $missing" >&2
        exit 1
    fi
    echo "Installing: $missing"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
}

# Packages every build needs: compiler, build tools, the libraries of the platform layer.
# libxlsxwriter-dev writes the Excel 2007+ workbooks and links zlib, whose development files it does
# not pull in itself (zlib1g-dev); librsvg2-bin renders the icon's bitmaps; fonts-paratype carries
# the face drawn where the styles ask for Tahoma (platform/ui/common/screen_faces.h).
KORD_BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libicu-dev qt6-base-dev libgl-dev
                     libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core fonts-paratype
                     qt6-translations-l10n libxlsxwriter-dev zlib1g-dev librsvg2-bin)

KORD_FORMAT_PACKAGES=(clang-format-14)
KORD_CLANG_PACKAGES=(clang-14 libclang-rt-14-dev)

kord_configure() {
    local build_dir=$1; shift
    cmake -S "$KORD_ROOT" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# The sanitized build: clang with ASan and UBSan, assertions and the fuzz targets (cmake/KordChecks).
kord_configure_sanitized() {
    local build_dir=$1; shift
    CC=clang-14 CXX=clang++-14 kord_configure "$build_dir" -DKORD_FUZZ=ON -DKORD_ASSERTIONS=ON \
        -DKORD_WERROR=ON "$@"
}
