#!/usr/bin/env bash
# Fuzzes the count reader with libFuzzer for the given time, starting from
# fuzz/corpus. New inputs go to a scratch corpus, never into the repository;
# an input that breaks the contract is saved as fuzz-crash-* in the current
# directory and makes this fail.
# usage: tools/fuzz.sh [SECONDS]        (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
build/fuzz/count_fuzz -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix=fuzz-crash- \
    "$scratch" fuzz/corpus
