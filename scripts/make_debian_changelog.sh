#!/usr/bin/env bash
# Writes the Debian changelog made from the git history of the checkout it lies in to standard
# output: one entry per commit of the history built (its first-parent line), newest first, each
# versioned as the programs of that commit print it (1.0.0+git<commits>.<hash>), listing the
# commit's subject and, for a merge, the subjects of the commits it brought in; dated as the
# commit and signed by the package's maintainer (debian/control).
#   scripts/make_debian_changelog.sh > debian/changelog
set -euo pipefail
KORD_ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$KORD_ROOT"
base=$(sed -n 's/^project(kord2010 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
maintainer=$(sed -n 's/^Maintainer: //p' debian/control)
[ -n "$base" ] && [ -n "$maintainer" ] || { echo "no version or maintainer found" >&2; exit 1; }

# One bullet, wrapped at 80 columns with the continuation indented under the text.
bullet() { echo "$1" | fold -s -w 74 | sed -e '1s/^/  * /' -e '2,$s/^/    /' -e 's/ *$//'; }

count=$(git rev-list --count HEAD)
git rev-list --first-parent --parents HEAD | while read -r commit first second _; do
    echo "kord-viewer ($base+git$count.$(git rev-parse --short=7 "$commit")) unstable; urgency=medium"
    echo
    bullet "$(git log -1 --format=%s "$commit")"
    if [ -n "${second:-}" ]; then
        git log --no-merges --format=%s "$first..$second" | while read -r subject; do
            bullet "$subject"
        done
    fi
    echo
    echo " -- $maintainer  $(LC_ALL=C date -u -R -d "@$(git log -1 --format=%ct "$commit")")"
    echo
    # The commit before on this line has as many commits fewer as this one brought in.
    if [ -n "${first:-}" ]; then count=$(git rev-list --count "$first"); fi
done
