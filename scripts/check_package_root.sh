#!/usr/bin/env bash
# Tries the Debian package as a user of a fresh Debian 12 would, in a minimal bookworm root made
# as scripts/fresh_root.sh makes it:
#   1. apt install --no-install-recommends ./FIRST.deb, and what it brought in;
#   2. without a display: every program's --version, an export with kord-export, and what the
#      save dialog and the windows need (Qt's Ukrainian texts, a font);
#   3. under Xvfb: the command of the menu entry's Exec line, its window's class and a screenshot
#      (written to SHOT.png, to be looked at);
#   4. man kord-export;
#   5. with SECOND.deb (a build of a later commit): apt install over the first;
#   6. apt purge kord-viewer and autoremove: no file of the package and no package it brought
#      in is left.
# Not part of CI (it needs root, debootstrap and the Debian archive).
#   scripts/check_package_root.sh SHOT.png FIRST.deb [SECOND.deb]
set -euo pipefail
KORD_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$KORD_ROOT/scripts/fresh_root.sh"
[ "$(id -u)" -eq 0 ] || { echo "check_package_root.sh: run it as root" >&2; exit 1; }
[ $# -ge 2 ] || { echo "usage: check_package_root.sh SHOT.png FIRST.deb [SECOND.deb]" >&2; exit 2; }
shot=$1
first=$2
second=${3:-}
fail() { echo "FAIL: $*" >&2; exit 1; }
root=$(mktemp -d /var/tmp/kord-package-root.XXXXXX)

kord_make_root "$root" ca-certificates || fail "the fresh root"
kord_in_root apt-get update -qq
before=$(kord_packages_in_root)
cp "$first" ${second:+"$second"} "$root/tmp/"

kord_step "apt install --no-install-recommends ./$(basename "$first")"
kord_in_root sh -c "cd /tmp && apt-get install -y -qq --no-install-recommends ./$(basename "$first")" \
    >"$root/tmp/install.log" 2>&1 || { tail -n 30 "$root/tmp/install.log"; fail "apt install"; }
installed=$(kord_packages_in_root)
brought=$(comm -13 <(echo "$before") <(echo "$installed"))
echo "$(echo "$brought" | wc -l) packages installed with it:"
echo "$brought" | paste -sd ' ' | fold -s -w 100
kord_in_root dpkg -s kord-viewer | grep -E '^(Version|Depends|Recommends):'

kord_step "the programs without a display"
for program in kord-viewer kord-export kord-import kord-dump kord-gen csv2xls; do
    kord_in_root "$program" --version || fail "$program --version"
done
kord_in_root kord-export MAT 0510300000 /tmp/maths.xls || fail "kord-export"
kord_in_root sh -c 'test -s /tmp/maths.xls && head -c 8 /tmp/maths.xls | od -An -tx1'
for file in /usr/share/qt6/translations/qtbase_uk.qm /usr/lib/kord-viewer/libkord-tables.so; do
    [ -f "$root$file" ] || fail "$file is missing"
done
kord_in_root dpkg-query -W -f='${Package} ${Status}\n' fonts-dejavu-core fonts-paratype \
    qt6-translations-l10n qt6-qpa-plugins || fail "what the windows load at run time"

kord_step "the menu entry's command under Xvfb"
kord_in_root apt-get install -y -qq --no-install-recommends xvfb x11-utils man-db \
    >"$root/tmp/tools.log" 2>&1 || { tail -n 30 "$root/tmp/tools.log"; fail "the test tools"; }
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/kord-viewer.desktop")
echo "Exec=$exec_line"
kord_in_root sh -c "Xvfb :7 -screen 0 1280x800x24 -fbdir /tmp -nolisten tcp >/tmp/xvfb.log 2>&1 &
    xvfb=\$!; sleep 2; DISPLAY=:7 LANG=uk_UA.UTF-8 $exec_line >/tmp/viewer.log 2>&1 &
    viewer=\$!; sleep 8
    DISPLAY=:7 xwininfo -root -tree | grep -E '\"' | head -n 5
    for id in \$(DISPLAY=:7 xwininfo -root -children | sed -n 's/^ *\\(0x[0-9a-f]*\\) .*/\\1/p'); do
        DISPLAY=:7 xprop -id \$id WM_CLASS _NET_WM_NAME 2>/dev/null | grep -v 'not found'
    done
    cp /tmp/Xvfb_screen0 /tmp/screen.xwd; kill \$viewer \$xvfb; cat /tmp/viewer.log" ||
    fail "the viewer under Xvfb"
convert "xwd:$root/tmp/screen.xwd" "$shot" || fail "the screenshot"
echo "screenshot: $shot"

kord_step "man kord-export"
kord_in_root sh -c 'MANWIDTH=80 man kord-export 2>&1 | head -n 12' || fail "man kord-export"

if [ -n "$second" ]; then
    kord_step "apt install ./$(basename "$second") over it"
    kord_in_root sh -c "cd /tmp && apt-get install -y --no-install-recommends ./$(basename "$second")" \
        2>&1 | grep -E 'Unpacking|Setting up kord|upgraded' || fail "the second package"
    kord_in_root dpkg -s kord-viewer | grep '^Version:'
    kord_in_root kord-viewer --version
fi

kord_step "apt purge kord-viewer, then autoremove"
files=$(kord_in_root dpkg -L kord-viewer)
kord_in_root apt-get purge -y -qq kord-viewer >/dev/null 2>&1 || fail "apt purge"
kord_in_root apt-get autoremove --purge -y -qq >/dev/null 2>&1 || fail "apt autoremove"
kord_in_root apt-get purge -y -qq xvfb x11-utils man-db >/dev/null 2>&1 || true
kord_in_root apt-get autoremove --purge -y -qq >/dev/null 2>&1 || true
left=$(while read -r file; do
    if [ -f "$root$file" ] || [ -L "$root$file" ]; then echo "$file"; fi
done <<<"$files")
[ -z "$left" ] || fail "purge left: $left"
leftover=$(find "$root" -mindepth 1 -xdev \( -path "$root/proc" -o -path "$root/tmp" \) -prune -o \
    -iname '*kord*' -print)
[ -z "$leftover" ] || fail "left behind: $leftover"
# What the test tools brought in may stay (a tool's dependency that another marked as wanted);
# of what the package brought in, nothing.
remaining=$(comm -12 <(echo "$brought") <(kord_packages_in_root))
[ -z "$remaining" ] || fail "packages the package brought in are left: $remaining"
echo "no file of the package and no package it brought in is left"
