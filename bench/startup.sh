#!/usr/bin/env bash
# Start-up: times the Linux programs on x86_64 at counts of 1 and 12 (where
# starting dominates) against the floor (io_floor.cpp, linked as each is),
# their runs taking turns, the median of each counting:
#   glibc      the release preset, as casegen is built from source
#   musl       the musl-x86_64 preset, as casegen is released
#   musl-nossp the same without its stack protector
#   musl-pie   the same as a static PIE
# so that what each choice costs shows beside the floor.
#
# usage: bench/startup.sh [RUNS]   (default 1001 runs of each program)
#   CASEGEN_ZIG: the Zig toolchain (tools/zig.sh prints it)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-1001}
[ -n "${CASEGEN_ZIG:-}" ] || { echo "startup.sh: needs CASEGEN_ZIG (tools/zig.sh prints it)" >&2; exit 2; }
note() { echo "bench: $*" >&2; }

note "building the glibc programs (release, bench) and the musl ones"
cmake --preset release >/dev/null && cmake --build --preset release --target casegen >/dev/null
cmake --preset bench >/dev/null && cmake --build --preset bench --target io_floor bench_runs >/dev/null
variant() {
    local dir=build/startup-$1
    shift
    cmake --preset musl-x86_64 -B "$dir" -DBUILD_TESTING=OFF -DCASEGEN_BENCH=ON "$@" >/dev/null
    cmake --build "$dir" --target casegen io_floor >/dev/null
}
variant musl
variant musl-nossp -DCASEGEN_STACK_PROTECTOR=OFF
variant musl-pie -DCMAKE_CXX_FLAGS=-fPIE
file -b build/startup-musl-pie/casegen | grep -q 'static-pie linked' || { echo "startup.sh: no static PIE" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/d"
names=(floor-glibc glibc floor-musl musl musl-nossp musl-pie)
programs=(build/bench/io_floor build/release/casegen build/startup-musl/io_floor build/startup-musl/casegen
    build/startup-musl-nossp/casegen build/startup-musl-pie/casegen)
echo "cores: $(nproc); runs: $runs of each; median wall time in ms"
printf '%-6s' count
printf ' %11s' "${names[@]}"
echo
for n in 1 12; do
    echo "$n" >"$work/count"
    args=()
    for p in "${programs[@]}"; do args+=("$PWD/$p" :); done
    unset 'args[${#args[@]}-1]'
    note "$runs runs of each at $n cases"
    mapfile -t times < <(build/bench/bench_runs "$work/count" "$work/d" "$runs" "${args[@]}")
    printf '%-6s' "$n"
    for t in "${times[@]}"; do printf ' %11.4f' "$(awk -v t="$t" 'BEGIN { print t * 1000 }')"; done
    echo
done
