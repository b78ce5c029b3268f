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
# usage: bench/run.sh [N...]          (default: 12 100 1000 100000)
#   BENCH_RUNS  runs of each program (default 1001, or 15 above 10,000
#               cases): start-up dominates the small counts, which need
#               many runs to be stable
# Needs GNU time.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- 12 100 1000 100000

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
    runs=${BENCH_RUNS:-1001}
    ((n <= 10000)) || runs=${BENCH_RUNS:-15}
    echo "$n" >"$work/count"
    times=$("$runs_bin" "$work/count" "$work/d" "$runs" "$casegen" : "$floor")
    row write "$n" $times "$(peak)" "$runs"
    # The check reads a set written afresh.
    rm -rf "$work/d" && mkdir "$work/d"
    (cd "$work/d" && "$casegen" <"$work/count")
    times=$("$runs_bin" --keep "$work/count" "$work/d" "$runs" "$casegen" --check : "$floor" --read)
    row check "$n" $times "$(peak --check)" "$runs"
    rm -rf "$work/d" && mkdir "$work/d"
done
