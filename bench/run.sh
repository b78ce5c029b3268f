#!/usr/bin/env bash
# Times casegen against the I/O floor (io_floor.cpp: the same files, written
# with one open, one write and one close each) and measures casegen's peak
# memory. Every run starts in a new empty directory; the two programs take
# turns, round after round, and the median of all runs counts.
#
# usage: bench/run.sh [N...]          (default: 1000 100000)
#   BENCH_ROUNDS  rounds of turns (default 5)
#   BENCH_RUNS    runs of each program a round (default 3)
# Needs hyperfine, jq and GNU time.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${BENCH_ROUNDS:-5}
runs=${BENCH_RUNS:-3}
[ $# -gt 0 ] || set -- 1000 100000

cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
bin=$PWD/build/bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { # of the numbers on standard input
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

times() { # median of all runs of the named program in this N's rounds
    jq -r --arg name "$1" '.results[] | select(.command == $name) | .times[]' "$work"/round*.json | median
}

echo "cores: $(nproc); file system: $(df -T "$work" | awk 'NR == 2 { print $2 }')"
printf '%10s %14s %14s %8s %14s\n' N casegen_s floor_s ratio casegen_KiB
for n in "$@"; do
    echo "$n" >"$work/count"
    fresh="rm -rf $work/d && mkdir $work/d"
    casegen="cd $work/d && $bin/casegen <$work/count"
    floor="cd $work/d && $bin/io_floor <$work/count"
    for ((r = 1; r <= rounds; r++)); do
        if ((r % 2)); then order=(casegen floor); else order=(floor casegen); fi
        args=()
        for name in "${order[@]}"; do args+=(-n "$name" "${!name}"); done
        hyperfine --style none --runs "$runs" --prepare "$fresh" \
            --export-json "$work/round$r.json" "${args[@]}" >/dev/null
    done
    t_casegen=$(times casegen)
    t_floor=$(times floor)
    rss=0
    for ((r = 1; r <= 3; r++)); do
        eval "$fresh"
        kib=$(cd "$work/d" && /usr/bin/time -f %M "$bin/casegen" <"$work/count" 2>&1 >/dev/null)
        ((kib > rss)) && rss=$kib
    done
    rm -f "$work"/round*.json
    printf '%10d %14.4f %14.4f %8.3f %14d\n' "$n" "$t_casegen" "$t_floor" \
        "$(awk -v a="$t_casegen" -v b="$t_floor" 'BEGIN { print a / b }')" "$rss"
done
