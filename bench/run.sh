#!/usr/bin/env bash
# Times casegen, built as users build it (the release preset), against the
# I/O floor (io_floor.cpp: the same files, written with one open, one write
# and one close each, and linked the same way) and measures casegen's peak
# memory; then the same for casegen --check of those files, against
# io_floor --read (each file opened, read once and closed). bench_runs
# (runs.cpp) starts every run directly, in an emptied directory when
# writing; the two programs take turns, and the median of each one's runs
# counts.
#
# usage: bench/run.sh [--full] [N...]
#   default     N = 12 100 1000, 201 runs of each program: about a minute
#   --full      N = 12 100 1000 100000 unless given, 1001 runs of each
#               program up to 10,000 cases and 15 above: well over half
#               an hour
#   BENCH_RUNS  runs of each program, for every N: start-up dominates the
#               small counts, which need many runs to be stable
# Says on standard error what it is timing as it goes. Needs GNU time.
set -euo pipefail
cd "$(dirname "$0")/.."
full=0
if [ "${1:-}" = --full ]; then
    full=1
    shift
fi
if [ $# = 0 ]; then
    if [ "$full" = 1 ]; then set -- 12 100 1000 100000; else set -- 12 100 1000; fi
fi
note() { echo "bench: $*" >&2; }

note "building casegen (release) and the floor"
cmake --preset release >/dev/null
cmake --build --preset release --target casegen >/dev/null
cmake --preset bench >/dev/null
cmake --build --preset bench --target io_floor bench_runs >/dev/null
casegen=$PWD/build/release/casegen
floor=$PWD/build/bench/io_floor
runs_bin=$PWD/build/bench/bench_runs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/d"

echo "cores: $(nproc); file system: $(df -T "$work" | awk 'NR == 2 { print $2 }')"
# Peak resident memory of casegen with the given arguments, in KiB: the
# largest of three runs in the directory (emptied first, when writing).
peak() {
    local rss=0 kib r
    for ((r = 1; r <= 3; r++)); do
        [ $# -gt 0 ] || { rm -rf "$work/d" && mkdir "$work/d"; }
        kib=$(cd "$work/d" && /usr/bin/time -f %M "$casegen" "$@" <"$work/count" 2>&1 >/dev/null)
        ((kib > rss)) && rss=$kib
    done
    echo "$rss"
}

row() {
    printf '%-6s %10d %12.6f %12.6f %8.3f %12d %6d\n' "$1" "$2" "$3" "$4" \
        "$(awk -v a="$3" -v b="$4" 'BEGIN { print a / b }')" "$5" "$6"
}

printf '%-6s %10s %12s %12s %8s %12s %6s\n' what N casegen_s floor_s ratio casegen_KiB runs
for n in "$@"; do
    if [ "$full" = 0 ]; then
        runs=${BENCH_RUNS:-201}
    elif ((n <= 10000)); then
        runs=${BENCH_RUNS:-1001}
    else
        runs=${BENCH_RUNS:-15}
    fi
    echo "$n" >"$work/count"
    note "write $n cases: $runs runs of each program"
    times=$("$runs_bin" "$work/count" "$work/d" "$runs" "$casegen" : "$floor")
    row write "$n" $times "$(peak)" "$runs"
    # The check reads a set written afresh.
    rm -rf "$work/d" && mkdir "$work/d"
    (cd "$work/d" && "$casegen" <"$work/count")
    note "check $n cases: $runs runs of each program"
    times=$("$runs_bin" --keep "$work/count" "$work/d" "$runs" "$casegen" --check : "$floor" --read)
    row check "$n" $times "$(peak --check)" "$runs"
    rm -rf "$work/d" && mkdir "$work/d"
done
