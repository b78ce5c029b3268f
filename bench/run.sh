#!/usr/bin/env bash
# Times casegen, built as users build it (the release preset), against the
# I/O floor (io_floor.cpp: the same files, written with one open, one write
# and one close each, and linked the same way) and measures casegen's peak
# memory. bench_runs (runs.cpp) starts every run directly in an emptied
# directory, the two programs take turns, and the median of each one's runs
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
printf '%10s %12s %12s %8s %12s %6s\n' N casegen_s floor_s ratio casegen_KiB runs
for n in "$@"; do
    runs=${BENCH_RUNS:-1001}
    ((n <= 10000)) || runs=${BENCH_RUNS:-15}
    echo "$n" >"$work/count"
    times=$("$runs_bin" "$work/count" "$work/d" "$runs" "$casegen" "$floor")
    t_casegen=$(sed -n 1p <<<"$times")
    t_floor=$(sed -n 2p <<<"$times")
    rss=0
    for ((r = 1; r <= 3; r++)); do
        rm -rf "$work/d" && mkdir "$work/d"
        kib=$(cd "$work/d" && /usr/bin/time -f %M "$casegen" <"$work/count" 2>&1 >/dev/null)
        ((kib > rss)) && rss=$kib
    done
    rm -rf "$work/d" && mkdir "$work/d"
    printf '%10d %12.6f %12.6f %8.3f %12d %6d\n' "$n" "$t_casegen" "$t_floor" \
        "$(awk -v a="$t_casegen" -v b="$t_floor" 'BEGIN { print a / b }')" "$rss" "$runs"
done
