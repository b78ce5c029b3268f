#!/usr/bin/env bash
# Checks the Linux release as reproducible-builds.org does: reprotest runs
# the release workflows of the targets given (build, every test, package)
# twice on a clone of the checked-out commit, the second time with each of
# its default variations (environment, build path, kernel, ASLR, number of
# CPUs, clock, file ordering, domain and host, home, locales, PATH, time
# zone, umask; user_group aside, as it needs a second user set up for it),
# and requires every archive and SHA256SUMS the same bytes.
#
# usage: reprotest.sh TARGET...    (x86_64 i686 arm64 armhf mips)
#   CASEGEN_ZIG: the Zig toolchain (tools/zig.sh prints it)
set -u
[ $# -ge 1 ] || { echo "usage: reprotest.sh TARGET..." >&2; exit 2; }
[ -n "${CASEGEN_ZIG:-}" ] || { echo "reprotest.sh: needs CASEGEN_ZIG (tools/zig.sh prints it)" >&2; exit 2; }
source=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q "$source" "$work/casegen"

# The workflows one after another, each into a log of its own, shown when
# it fails: their rows wait on other programs, and side by side on the one
# CPU that the control build is given they starve. Zig keeps the libraries it built for
# a target in its global cache, named here, as the home variation moves
# HOME where nothing can be made.
targets="$*"
build='export CASEGEN_ZIG='"'$CASEGEN_ZIG'"' ZIG_GLOBAL_CACHE_DIR='"'${ZIG_GLOBAL_CACHE_DIR:-$HOME/.cache/zig}'"'
mkdir -p build/logs
for t in '"$targets"'; do
    cmake --workflow --preset "release-$t" >"build/logs/$t" 2>&1 ||
        { grep -E -A8 "^(FAIL|BROKEN) " "build/logs/$t"; tail -n 30 "build/logs/$t"; echo "release-$t failed"; exit 1; }
done'
artifacts='build/dist/*.tar.gz build/dist/*.deb build/dist/SHA256SUMS'
reprotest --vary=-user_group --no-diffoscope -s "$work/casegen" "$build" "$artifacts" >"$work/said" 2>&1
if ! grep -q 'Reproduction successful' "$work/said"; then
    # All it said but its echo of the build script and its warnings.
    grep -v '^Warning: ' "$work/said" | awk '/^Traceback|^Error|failed with status/ { exit } { print }'
    echo "FAIL  reprotest: the release is not reproducible, or could not be built"
    exit 1
fi
sed -n '/Reproduction successful/,$p' "$work/said"
echo "reprotest $targets: ok"
