#!/usr/bin/env bash
# The Debian package as a user gets it: made with cpack from the build, unpacked into a scratch
# root with dpkg -x, and checked there: its file list, its menu entry (desktop-file-validate and
# the names), the icon's sizes, the declared dependencies, every tool's --help and the viewer
# starting from the unpacked tree.
#   check_package.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) ||
    { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB failed"; }
shopt -s nullglob
debs=("$scratch"/out/kord-viewer_*_amd64.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one kord-viewer_*_amd64.deb, found ${#debs[@]}"
deb=${debs[0]}
root=$scratch/root
dpkg -x "$deb" "$root"

expected_files="usr/bin/csv2xls
usr/bin/kord-dump
usr/bin/kord-gen
usr/bin/kord-import
usr/bin/kord-viewer
usr/lib/kord-viewer/libkord-tables.so
usr/share/applications/kord-viewer.desktop
usr/share/doc/kord-viewer/README.md
usr/share/icons/hicolor/128x128/apps/kord-viewer.png
usr/share/icons/hicolor/16x16/apps/kord-viewer.png
usr/share/icons/hicolor/22x22/apps/kord-viewer.png
usr/share/icons/hicolor/24x24/apps/kord-viewer.png
usr/share/icons/hicolor/256x256/apps/kord-viewer.png
usr/share/icons/hicolor/32x32/apps/kord-viewer.png
usr/share/icons/hicolor/48x48/apps/kord-viewer.png
usr/share/icons/hicolor/64x64/apps/kord-viewer.png
usr/share/icons/hicolor/scalable/apps/kord-viewer.svg
usr/share/man/man1/kord-viewer.1"
if [ -x "$build/bin/kord-export" ]; then
    expected_files=$(printf '%s\nusr/bin/kord-export' "$expected_files" | LC_ALL=C sort)
fi
actual_files=$(cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort)
[ "$actual_files" = "$expected_files" ] ||
    fail "file list differs:"$'\n'"$(diff <(echo "$expected_files") <(echo "$actual_files"))"

desktop=$root/usr/share/applications/kord-viewer.desktop
validation=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $validation"
echo "$validation" | grep -q "error:" && fail "desktop-file-validate: $validation"
for line in "Name=KORD 2010 Results Viewer" "Name[uk]=КОРД 2010 — перегляд результатів" \
            "Exec=kord-viewer" "Icon=kord-viewer" "Categories=Education;Office;" "Terminal=false"; do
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

depends=$(dpkg-deb -f "$deb" Depends)
for package in qt6-qpa-plugins fonts-paratype libqt6widgets6 libqt6core6 libicu libstdc++6; do
    [[ "$depends" == *"$package"* ]] || fail "Depends lacks $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "section is not education"

tools="kord-import kord-dump kord-gen csv2xls"
[ -x "$build/bin/kord-export" ] && tools="$tools kord-export"
for tool in $tools; do
    help=$("$root/usr/bin/$tool" --help) || fail "$tool --help failed"
    [[ "$help" == *"$tool"* ]] || fail "$tool --help does not name the tool"
done
grep -q '^\.TH KORD-VIEWER 1' "$root/usr/share/man/man1/kord-viewer.1" || fail "no manual page"

# The unpacked viewer starts and keeps running until it is stopped.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/kord-viewer" >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "the unpacked viewer ended with status $status instead of running"
echo "package $(basename "$deb") checked"
