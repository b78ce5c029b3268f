#!/usr/bin/env bash
# Checks the Linux release as reproducible-builds.org does: reprotest
# builds and packages the targets given (and runs the x86_64 suite) twice
# on a clone of the checked-out commit, the second time with each of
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

# The build, run by sh: every target configured and built side by side,
# each into a log of its own, shown when it fails; then the x86_64 suite,
# the one that runs natively, once under the same variations (the suites
# of every target are run by CI as they are, and no test writes a byte of
# the archives); then each target packaged. Only the x86_64 build has its
# tests built. Zig keeps the libraries it built for a target in its global
# cache, named here, as the home variation moves HOME where nothing can be
# made.
targets="$*"
build='export CASEGEN_ZIG='"'$CASEGEN_ZIG'"' ZIG_GLOBAL_CACHE_DIR='"'${ZIG_GLOBAL_CACHE_DIR:-$HOME/.cache/zig}'"'
mkdir -p build/logs
preset() { if [ "$1" = armhf ]; then echo musl-arm; else echo "musl-$1"; fi; }
failed() { grep -E -A8 "^(FAIL|BROKEN) " "build/logs/$1"; tail -n 30 "build/logs/$1"; echo "$1 failed"; exit 1; }
for t in '"$targets"'; do
    tests=OFF
    [ "$t" != x86_64 ] || tests=ON
    { cmake --preset "$(preset "$t")" -DBUILD_TESTING=$tests && cmake --build --preset "$(preset "$t")"; } \
        >"build/logs/$t" 2>&1 &
    echo $! >"build/logs/$t.pid"
done
for t in '"$targets"'; do wait "$(cat "build/logs/$t.pid")" || failed "$t"; done
case " '"$targets"' " in *" x86_64 "*)
    ctest --preset musl-x86_64 >build/logs/tests 2>&1 || failed tests
    echo "the x86_64 suite: $(grep "tests passed" build/logs/tests)" ;;
esac
for t in '"$targets"'; do cpack --preset "release-$t" >"build/logs/$t.package" 2>&1 || failed "$t.package"; done'
artifacts='build/dist/*.tar.gz build/dist/*.deb build/dist/SHA256SUMS'
reprotest --vary=-user_group --no-diffoscope -s "$work/casegen" "$build" "$artifacts" >"$work/said" 2>&1
if ! grep -q 'Reproduction successful' "$work/said"; then
    # All it said but its echo of the build script and its warnings.
    grep -v '^Warning: ' "$work/said" | awk '/^Traceback|^Error|failed with status/ { exit } { print }'
    echo "FAIL  reprotest: the release is not reproducible, or could not be built"
    exit 1
fi
grep '^the x86_64 suite: ' "$work/said" || true
sed -n '/Reproduction successful/,$p' "$work/said"
echo "reprotest $targets: ok"
