#!/bin/bash
# Starts a session bus, the accessibility bus and kord-gallery's main window on a virtual X
# display, then reads the window over AT-SPI as a screen reader does (at_spi_reader.py).
#   at_spi_reader.sh KORD_GALLERY
set -u
gallery=$1
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${KORD_AT_SPI_SESSION:-}" ]; then
    export KORD_AT_SPI_SESSION=1
    exec timeout 180 xvfb-run -a dbus-run-session -- "$0" "$@"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
# In the sanitized build: the X keyboard library under Qt's xcb platform hands strndup a name
# that ends at the length given, without a terminator, which strict string checks take for an
# overflow; it is not ours, and only this test runs the xcb platform.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0"
log=$(mktemp)
"$gallery" --state district --width 1280 --height 800 >"$log" 2>&1 &
viewer=$!
# The system's Python, which has the GObject bindings of AT-SPI.
/usr/bin/python3 "$here/at_spi_reader.py"
status=$?
[ $status -eq 0 ] || { echo "kord-gallery said:"; tail -n 40 "$log"; }
rm -f "$log"
kill "$viewer" "$launcher" 2>/dev/null
wait "$viewer" 2>/dev/null
exit $status
