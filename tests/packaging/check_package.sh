#!/usr/bin/env bash
# What the Debian package holds, checked on the build's installation under /usr in a scratch root
# (cmake --install with DESTDIR, as debian/rules installs it): its file list, which
# debian/kord-viewer.install must take whole; the menu entry (desktop-file-validate and its
# lines); the icon's sizes; a compressed manual page per program with a synopsis, every option
# that --help names and the exit status; every program's --help and --version, the viewer's
# without a display; no Qt notice of XDG_RUNTIME_DIR; and the installed viewer starting with the
# tables' library of the installation. Building the package itself (scripts/build_package.sh)
# takes a Release build of its own and is not part of the tests.
#   check_package.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

root=$scratch/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }

programs="csv2xls kord-dump kord-export kord-gen kord-import kord-viewer"
expected_files=$(
    for program in $programs; do
        echo "usr/bin/$program"
        echo "usr/share/man/man1/$program.1.gz"
    done
    for size in 16 22 24 32 48 64 128 256; do
        echo "usr/share/icons/hicolor/${size}x$size/apps/kord-viewer.png"
    done
    echo usr/lib/kord-viewer/libkord-tables.so
    echo usr/share/applications/kord-viewer.desktop
    echo usr/share/doc/kord-viewer/README.md
    echo usr/share/icons/hicolor/scalable/apps/kord-viewer.svg
)
expected_files=$(echo "$expected_files" | LC_ALL=C sort)
actual_files=$(cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort)
[ "$actual_files" = "$expected_files" ] ||
    fail "file list differs:"$'\n'"$(diff <(echo "$expected_files") <(echo "$actual_files"))"

# debhelper takes the files by the install file's lines; one it does not take fails the package.
while read -r file; do
    taken=false
    while read -r pattern; do
        [ -n "$pattern" ] || continue
        # shellcheck disable=SC2053  # the line is a glob or a folder of the install file
        if [[ $file == $pattern || $file == "$pattern"/* ]]; then taken=true; fi
    done <"$source_dir/debian/kord-viewer.install"
    $taken || fail "debian/kord-viewer.install does not take $file"
done <<<"$actual_files"

desktop=$root/usr/share/applications/kord-viewer.desktop
validation=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $validation"
[ -z "$validation" ] || fail "desktop-file-validate: $validation"
for line in "Name=КОРД 2010" "Exec=kord-viewer %f" "Icon=kord-viewer" "Categories=Education;" \
            "StartupWMClass=kord-viewer" "Terminal=false"; do
    grep -qxF "$line" "$desktop" || fail "the menu entry lacks the line $line"
done

python3 - "$root/usr/share/icons/hicolor" <<'PY' || fail "icon sizes"
import struct, sys, pathlib
for folder in sorted(pathlib.Path(sys.argv[1]).glob("*x*")):
    size = int(folder.name.split("x")[0])
    data = (folder / "apps/kord-viewer.png").read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", folder
    width, height = struct.unpack(">II", data[16:24])
    assert (width, height) == (size, size), (folder, width, height)
PY

# Every program as a user runs it: no display, no runtime folder of a login session.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR "$@"; }
versions=""
for program in $programs; do
    binary=$root/usr/bin/$program
    help=$(run "$binary" --help 2>"$scratch/err") || fail "$program --help failed: $(cat "$scratch/err")"
    [[ "$help" == *"$program"* ]] || fail "$program --help does not name the program"
    version=$(run "$binary" --version 2>>"$scratch/err") || fail "$program --version failed"
    [[ "$version" =~ ^$program\ ([0-9]+\.[0-9]+\.[0-9]+(\+git[0-9]+\.[0-9a-f]{7})?)$ ]] ||
        fail "$program --version printed '$version'"
    versions+="${BASH_REMATCH[1]}"$'\n'
    [ ! -s "$scratch/err" ] || fail "$program wrote to stderr: $(cat "$scratch/err")"

    manual=$root/usr/share/man/man1/$program.1.gz
    gzip -t "$manual" || fail "$program.1.gz is not compressed"
    page=$(gzip -dc "$manual")
    for section in "^\.TH ${program^^} 1" "^\.SH SYNOPSIS" "^\.SH OPTIONS" "^\.SH EXIT STATUS"; do
        grep -q "$section" <<<"$page" || fail "the manual page of $program lacks $section"
    done
    # The options --help gives, as the page writes them (roff escapes the hyphens).
    for option in $(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
        grep -qF -- "${option//-/\\-}" <<<"$page" || fail "the manual page of $program lacks $option"
    done
done
[ "$(sort -u <<<"$versions" | grep -c .)" -eq 1 ] || fail "the programs print different versions"

# A window program started without a login session's runtime folder says nothing about it.
run "$root/usr/bin/kord-export" --list >/dev/null 2>"$scratch/err" || fail "kord-export --list"
[ ! -s "$scratch/err" ] || fail "kord-export --list wrote to stderr: $(cat "$scratch/err")"

# The installed viewer starts, with the tables of the installation's library, and keeps running
# until it is stopped.
for program in kord-viewer kord-export; do
    loaded=$(ldd "$root/usr/bin/$program" | sed -n 's/^\s*libkord-tables.so => \(\S*\).*/\1/p')
    [ "$(realpath -m "$loaded")" = "$root/usr/lib/kord-viewer/libkord-tables.so" ] ||
        fail "the installed $program loads the tables from '$loaded'"
done
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/kord-viewer" >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "the installed viewer ended with status $status instead of running"
echo "the installation of $(head -n 1 <<<"$versions") checked"
