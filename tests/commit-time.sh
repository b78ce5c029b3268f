#!/usr/bin/env bash
# Where the archives take the commit's time from, when no SOURCE_DATE_EPOCH
# is set: packages the checked-out commit as a user receives its source,
# and requires the archive given, byte for byte, or a stop that says why.
#   - an export (git archive | tar -x), no repository: the time that git
#     archive wrote into packaging/commit-time;
#   - the same export with that file as it stands in the repository: no
#     time, so packaging stops and says how to set one;
#   - a clone that another user owns, which git refuses to read (as root,
#     where the machine has another user): packaging stops with git's
#     reason, and with SOURCE_DATE_EPOCH set gives the archive again.
#
# usage: commit-time.sh PRESET ARCHIVE
#   ARCHIVE: one that PRESET made from the same commit.
set -u
[ $# = 2 ] || { echo "usage: commit-time.sh PRESET ARCHIVE" >&2; exit 2; }
preset=$1 archive=$(realpath "$2") name=$(basename "$2")
source=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL  $*"
    failed=1
}
unset SOURCE_DATE_EPOCH

# Configures, builds and packages the tree given, without tests, into
# $work/said what cpack said; fails as cpack did.
package() {
    (cd "$1" && cmake --preset "$preset" -DBUILD_TESTING=OFF >/dev/null &&
        cmake --build --preset "$preset" >/dev/null && cd "build/$preset" && cpack) >"$work/said" 2>&1
}

mkdir "$work/export"
git -C "$source" archive HEAD | tar -x -C "$work/export"
echo "export: packaging/commit-time holds $(cat "$work/export/packaging/commit-time")"
if ! package "$work/export"; then
    fail "cannot package the export: $(grep -m1 -A3 'Error' "$work/said")"
elif ! cmp -s "$archive" "$work/export/build/dist/$name"; then
    fail "the export's $name is not the clone's"
else
    echo "export: $name the same bytes"
fi

cp "$source/packaging/commit-time" "$work/export/packaging/commit-time"
rm -rf "$work/export/build"
if package "$work/export"; then
    fail "an export without a time was packaged"
else
    said=$(tr -s ' \n' '  ' <"$work/said" | grep -o 'casegen: no time for the archives.*source with git archive\.')
    [ -n "$said" ] || fail "an export without a time stops without saying why: $(cat "$work/said")"
    echo "export without a time: stops: $said"
fi

if [ "$(id -u)" = 0 ] && id nobody >/dev/null 2>&1; then
    git clone -q "$source" "$work/owned"
    chown -R nobody "$work/owned"
    if package "$work/owned"; then
        fail "a checkout that git refuses to read was packaged"
    else
        said=$(tr -s ' \n' '  ' <"$work/said" | grep -o 'casegen: no time for the archives.*source with git archive\.')
        [[ $said == *"git cannot tell the commit's time (fatal: detected dubious ownership"* ]] ||
            fail "a checkout that git refuses stops without git's reason: $(cat "$work/said")"
        echo "another user's checkout: stops: ${said:0:160}..."
    fi
    rm -rf "$work/owned/build"
    if ! SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct) package "$work/owned"; then
        fail "another user's checkout with SOURCE_DATE_EPOCH cannot be packaged: $(cat "$work/said")"
    elif ! cmp -s "$archive" "$work/owned/build/dist/$name"; then
        fail "another user's checkout with SOURCE_DATE_EPOCH gives another $name"
    else
        echo "another user's checkout with SOURCE_DATE_EPOCH: $name the same bytes"
    fi
else
    echo "skipped: another user's checkout (needs root and the user nobody)"
fi

[ "$failed" = 0 ] && echo "commit time: ok"
exit "$failed"
