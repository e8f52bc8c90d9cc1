# A fresh Debian bookworm root for the checks that try the project on a new machine
# (check_fresh_root.sh, check_package_root.sh). Sourced, not run, by a script running as root
# under `set -euo pipefail`. Defines:
#   kord_debian_mirror            the first archive of this machine's apt sources serving bookworm
#   kord_make_root ROOT PKG,...   bootstraps a minbase bookworm root with the packages in ROOT,
#                                 gives it this machine's apt sources, acquire settings and name
#                                 server, mounts proc, devpts and a tmpfs on /dev/shm, and
#                                 unmounts them (and removes ROOT unless KORD_KEEP_ROOT=true) when
#                                 the calling script exits
#   kord_in_root COMMAND...       runs a command in the root as root with a clean environment
#   kord_packages_in_root         the names of the packages installed in the root, sorted
#   kord_step TEXT                prints a step's heading with the seconds since the start

kord_root_started=$SECONDS
kord_root_mounts=()

kord_step() { printf '\n=== %s (%ds)\n' "$*" $((SECONDS - kord_root_started)); }

kord_debian_mirror() {
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -e "$file" ] || continue
        awk '/^URIs:/ {uri = $2} /^Suites:/ && / bookworm( |$)/ {print uri; exit}' "$file"
    done
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
        sed -nE 's/^deb +(\[[^]]*\] +)?([a-z]+:\/\/[^ ]+) +bookworm .*/\2/p' || true
}

kord_root_cleanup() {
    local status=$?
    for ((i = ${#kord_root_mounts[@]} - 1; i >= 0; i--)); do
        umount -l "${kord_root_mounts[i]}" 2>/dev/null || true
    done
    if [ "${KORD_KEEP_ROOT:-false}" = true ]; then
        echo "the root stays in $kord_root"
    else
        rm -rf --one-file-system "$kord_root"
    fi
    printf '\n=== %s after %ds\n' "$([ $status -eq 0 ] && echo PASSED || echo FAILED)" \
        $((SECONDS - kord_root_started))
    exit $status
}

kord_make_root() {
    kord_root=$1
    local packages=$2 mirror conf point
    trap kord_root_cleanup EXIT
    command -v debootstrap >/dev/null ||
        { echo "debootstrap is not installed (apt-get install debootstrap)" >&2; return 1; }
    mirror=$(kord_debian_mirror | head -n 1)
    [ -n "$mirror" ] || { echo "no bookworm archive in this machine's apt sources" >&2; return 1; }
    kord_step "debootstrap --variant=minbase bookworm from $mirror into $kord_root"
    mkdir -p "$kord_root"
    chmod 0755 "$kord_root"  # the root's /, which every user of the root must enter (mktemp: 0700)
    debootstrap --variant=minbase ${packages:+--include="$packages"} bookworm "$kord_root" \
        "$mirror" >"$kord_root.debootstrap.log" 2>&1 ||
        { tail -n 30 "$kord_root.debootstrap.log" >&2; rm -f "$kord_root.debootstrap.log"; return 1; }
    rm -f "$kord_root.debootstrap.log"
    rm -f "$kord_root/etc/apt/sources.list"
    cp /etc/apt/sources.list.d/*.sources "$kord_root/etc/apt/sources.list.d/" 2>/dev/null || true
    cp /etc/apt/sources.list "$kord_root/etc/apt/" 2>/dev/null || true
    for conf in /etc/apt/apt.conf.d/*; do
        if grep -q '^Acquire::' "$conf" 2>/dev/null; then cp "$conf" "$kord_root/etc/apt/apt.conf.d/"; fi
    done
    cp /etc/resolv.conf "$kord_root/etc/resolv.conf"
    for point in proc dev/pts dev/shm; do mkdir -p "$kord_root/$point"; done
    mount -t proc proc "$kord_root/proc" && kord_root_mounts+=("$kord_root/proc")
    mount -t devpts -o newinstance,ptmxmode=0666 devpts "$kord_root/dev/pts" &&
        kord_root_mounts+=("$kord_root/dev/pts")
    mount -t tmpfs -o mode=1777 tmpfs "$kord_root/dev/shm" && kord_root_mounts+=("$kord_root/dev/shm")
}

kord_in_root() {
    chroot "$kord_root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-4}" \
        CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-4}" DEBIAN_FRONTEND=noninteractive "$@"
}

kord_packages_in_root() { kord_in_root dpkg-query -W -f='${Package}\n' | LC_ALL=C sort; }
