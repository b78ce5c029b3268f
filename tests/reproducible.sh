#!/usr/bin/env bash
# Packages the checked-out commit a second time, as reproducible-builds.org's
# checker would, with everything it varies changed at once, and requires an
# archive byte for byte equal to the one given:
#   - a clone made under umask 002, so that its files are 0664;
#   - at another, deeper path, on a second file system where there is one
#     (/dev/shm, a tmpfs, whose directory order differs from a disk's);
#   - built and packaged under umask 077, in another time zone
#     (Asia/Tokyo), a second or more later.
#
# usage: reproducible.sh PRESET ARCHIVE...
#   PRESET: the configure preset that made the archives (musl-arm64,
#   windows, ...); ARCHIVE: each archive or package it made from the same
#   commit.
set -u
[ $# -ge 2 ] || { echo "usage: reproducible.sh PRESET ARCHIVE..." >&2; exit 2; }
preset=$1
shift
source=$(cd "$(dirname "$0")/.." && pwd)

# The second file system: /dev/shm where it is a tmpfs other than the one
# the source is on, else the usual temporary directory.
base=${TMPDIR:-/tmp}
if [ -d /dev/shm ] && [ -w /dev/shm ] && [ "$(stat -f -c %T /dev/shm)" = tmpfs ] &&
    [ "$(stat -c %d /dev/shm)" != "$(stat -c %d "$source")" ]; then
    base=/dev/shm
    echo "file system: tmpfs (/dev/shm), the source on $(stat -f -c %T "$source")"
else
    echo "file system: the same kind as the source's ($(stat -f -c %T "$base")): no tmpfs to vary it on"
fi
work=$(mktemp -d "$base/reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
zone=Asia/Tokyo
[ -e /usr/share/zoneinfo/$zone ] || zone=JST-9

# A second of difference at least, so that a file time that leaks shows.
sleep 1
clone=$work/another/much/deeper/path/casegen
(umask 002 && git clone -q "$source" "$clone") || { echo "FAIL  cannot clone $source"; exit 1; }
echo "checkout: $(stat -c %a "$clone/README.md") for README.md (umask 002); packaged under umask 077, TZ=$zone, at $clone"
(
    umask 077
    export TZ=$zone
    cd "$clone" &&
        cmake --preset "$preset" -DBUILD_TESTING=OFF >/dev/null &&
        cmake --build --preset "$preset" >/dev/null &&
        cd "build/$preset" && cpack >/dev/null
) || { echo "FAIL  cannot package the clone"; exit 1; }
failed=0
for archive; do
    archive=$(realpath "$archive") name=$(basename "$archive")
    again=$clone/build/dist/$name
    echo "first:  $(sha256sum <"$archive" | cut -d' ' -f1)  $name"
    echo "second: $(sha256sum <"$again" | cut -d' ' -f1)  $name"
    if ! cmp "$archive" "$again"; then
        echo "FAIL  two packagings of one commit differ: $name"
        failed=1
        continue
    fi
    line() { grep "  $name\$" "$1/SHA256SUMS"; }
    [ "$(line "$(dirname "$archive")")" = "$(line "$(dirname "$again")")" ] ||
        { echo "FAIL  the two SHA256SUMS differ on $name"; failed=1; }
done
[ "$failed" = 0 ] && echo "reproducible $preset: ok"
exit "$failed"
