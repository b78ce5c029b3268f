#!/usr/bin/env bash
# Packages the checked-out commit a second time, in a new clone at another
# path and a later time, and requires an archive byte for byte equal to the
# one given.
#
# usage: reproducible.sh linux|deb|windows ARCHIVE
#   ARCHIVE: the archive or package that the release (linux, deb) or
#   windows workflow made from the same commit.
set -u
[ $# = 2 ] || { echo "usage: reproducible.sh linux|deb|windows ARCHIVE" >&2; exit 2; }
kind=$1 archive=$(realpath "$2")
case $kind in
linux) preset=release generator=TGZ ;;
deb) preset=release generator=DEB ;;
windows) preset=windows generator=ZIP ;;
*) echo "reproducible.sh: no such kind: $kind" >&2; exit 2 ;;
esac
source=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A second of difference at least, so that a file time that leaks shows.
sleep 1
clone=$work/another/path/casegen
git clone -q "$source" "$clone" || { echo "FAIL  cannot clone $source"; exit 1; }
(
    cd "$clone" &&
        cmake --preset "$preset" -DBUILD_TESTING=OFF >/dev/null &&
        cmake --build --preset "$preset" >/dev/null &&
        cd "build/$preset" && cpack -G "$generator" >/dev/null
) || { echo "FAIL  cannot package the clone"; exit 1; }
again=$clone/build/$preset/$(basename "$archive")
echo "first:  $(sha256sum <"$archive" | cut -d' ' -f1)  $(basename "$archive")"
echo "second: $(sha256sum <"$again" | cut -d' ' -f1)  $(basename "$again")"
if ! cmp "$archive" "$again"; then
    echo "FAIL  two packagings of one commit differ"
    exit 1
fi
line() { grep "  $(basename "$archive")\$" "$1/SHA256SUMS"; }
[ "$(line "$(dirname "$archive")")" = "$(line "$(dirname "$again")")" ] ||
    { echo "FAIL  the two SHA256SUMS differ on $(basename "$archive")"; exit 1; }
echo "reproducible $kind: ok"
