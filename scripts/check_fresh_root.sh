#!/usr/bin/env bash
# Tries the two commands as a newcomer would, on a fresh Debian 12: bootstraps a minimal bookworm
# root from this machine's own apt sources with only the compiler, cmake, git, python3, gtest,
# gmock, benchmark and sudo, clones the project's committed HEAD into it and runs there
#   1. as root, in /root (a folder of mode 0700):  ./run.sh --shot (a painted main window)
#   2. as the user kord, in its home:              ./run.sh --shot
#   3. as that user:                               bash .ci/run, which prints the apt-get line of
#                                                  what is missing; the user runs it with sudo,
#                                                  then bash .ci/run again, which must pass
#   4. as root:                                    bash .ci/run
# and prints what the scripts installed and how long each step took. It stops at the first step
# that fails. Not part of CI (it takes long and needs root, debootstrap and the network to the
# Debian archive).
#   scripts/check_fresh_root.sh [--keep] [ROOT]
# ROOT is a new folder (default: a fresh one under /var/tmp); it is removed at the end unless
# --keep is given. Builds use CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL (default 4).
# The root is made as scripts/fresh_root.sh makes it.
set -euo pipefail
KORD_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$KORD_ROOT/scripts/fresh_root.sh"
if [ "${1:-}" = --keep ]; then
    KORD_KEEP_ROOT=true
    shift
fi
[ "$(id -u)" -eq 0 ] || { echo "check_fresh_root.sh: run it as root" >&2; exit 1; }
root=${1:-$(mktemp -d /var/tmp/kord-fresh-root.XXXXXX)}
jobs_build=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
jobs_test=${CTEST_PARALLEL_LEVEL:-4}
# What a minimal machine of a developer has, as the newcomer's report lists it.
base_packages=build-essential,cmake,git,python3,libgtest-dev,libgmock-dev,libbenchmark-dev
base_packages+=,ca-certificates,sudo

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { kord_step "$@"; }
in_root() { kord_in_root "$@"; }
# A login of the user kord, as a newcomer works (sudo keeps no variable of root's).
as_user() { in_root runuser -l kord -c "export CMAKE_BUILD_PARALLEL_LEVEL=$jobs_build \
    CTEST_PARALLEL_LEVEL=$jobs_test LANG=C.UTF-8; $*"; }
installed_packages() { kord_packages_in_root; }

kord_make_root "$root" "$base_packages" || fail "the fresh root"

in_root useradd --create-home --shell /bin/bash kord
echo 'kord ALL=(ALL) NOPASSWD: ALL' >"$root/etc/sudoers.d/kord"
chmod 0440 "$root/etc/sudoers.d/kord"
base=$(installed_packages)
echo "$(echo "$base" | wc -l) packages in the fresh root"

git clone -q "$KORD_ROOT" "$root/root/kord2010"
git clone -q "$KORD_ROOT" "$root/home/kord/kord2010"
in_root chown -R kord:kord /home/kord/kord2010
chmod 0700 "$root/root" "$root/home/kord"
echo "project at $(git -C "$KORD_ROOT" rev-parse --short HEAD), cloned to /root/kord2010 and /home/kord/kord2010"

shot_check() {  # the picture a run wrote: a PNG of the main window's size
    python3 - "$1" <<'PY' || fail "no painted window in $1"
import struct, sys
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
width, height = struct.unpack(">II", data[16:24])
assert (width, height) == (1280, 800), (width, height)
print(f"{sys.argv[1]}: a {width}x{height} picture of the main window, {len(data)} bytes")
PY
}

step "root: ./run.sh --shot in /root/kord2010"
in_root sh -c 'cd /root/kord2010 && QT_QPA_PLATFORM=offscreen ./run.sh --shot /tmp/root-shot.png \
    --territory 0510300000 --page 2' || fail "./run.sh as root"
shot_check "$root/tmp/root-shot.png"

step "kord: ./run.sh --shot in /home/kord/kord2010"
as_user 'cd ~/kord2010 && QT_QPA_PLATFORM=offscreen ./run.sh --shot /tmp/user-shot.png \
    --territory 0510300000 --page 2' || fail "./run.sh as the user"
shot_check "$root/tmp/user-shot.png"

step "kord: bash .ci/run, which names what is missing"
status=0
output=$(as_user 'cd ~/kord2010 && bash .ci/run' 2>&1) || status=$?
echo "$output" | tail -n 5
line=$(echo "$output" | sed -n 's/^ *\(sudo apt-get install -y .*\)$/\1/p' | head -n 1)
if [ -n "$line" ]; then
    [ "$status" -ne 0 ] || fail ".ci/run printed the apt-get line but went on"
    step "kord: $line"
    as_user "$line" >/dev/null || fail "the printed apt-get line"
    step "kord: bash .ci/run"
    as_user 'cd ~/kord2010 && bash .ci/run' >"$root.user-ci.log" 2>&1 ||
        { tail -n 60 "$root.user-ci.log" >&2; fail ".ci/run as the user"; }
    tail -n 3 "$root.user-ci.log"
else
    [ "$status" -eq 0 ] || { echo "$output" | tail -n 60 >&2; fail ".ci/run as the user"; }
fi
rm -f "$root.user-ci.log"

step "root: bash .ci/run in /root/kord2010"
in_root sh -c 'cd /root/kord2010 && bash .ci/run' >"$root.root-ci.log" 2>&1 ||
    { tail -n 60 "$root.root-ci.log" >&2; fail ".ci/run as root"; }
tail -n 3 "$root.root-ci.log"
rm -f "$root.root-ci.log"

step "packages the scripts installed"
added=$(comm -13 <(echo "$base") <(installed_packages))
echo "$(echo "$added" | wc -l) packages:"
echo "$added" | paste -sd ' ' | fold -s -w 100
