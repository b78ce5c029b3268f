#!/usr/bin/env bash
# Formatting, clang-tidy and cppcheck over the sources, and a lint of the
# manual page: prints what they find, and the verdict. clang-tidy reads
# the compile database of the ci-clang build, which this configures.
# usage: tools/static-checks.sh
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT
sources=(src/*.cpp src/*.h tests/*.cpp bench/*.cpp fuzz/*.cpp)
clang-format --dry-run --Werror "${sources[@]}" || status=1

cmake --preset ci-clang >/dev/null
# clang-tidy counts the warnings of the headers it leaves out ("N warnings
# generated."): not findings.
clang-tidy -p build/ci-clang --quiet src/*.cpp >"$log" 2>&1 || status=1
grep -v '^[0-9]* warnings\? generated\.$' "$log" || true

cppcheck --enable=warning,style,performance,portability --std=c++17 --language=c++ \
    --error-exitcode=1 --inline-suppr --quiet -Isrc src/ || status=1

mandoc -Tlint -Wwarning casegen.1 || status=1

if [ "$status" = 0 ]; then
    echo "static checks clean"
else
    echo "static checks failed"
fi
exit "$status"
