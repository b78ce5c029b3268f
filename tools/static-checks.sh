#!/usr/bin/env bash
# Formatting, clang-tidy and cppcheck over the sources, and a lint of the
# manual page. clang-tidy reads the
# compile database of the ci-clang build, which this configures.
# usage: tools/static-checks.sh
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
sources=(src/*.cpp src/*.h tests/*.cpp bench/*.cpp fuzz/*.cpp)
echo "clang-format: ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}" || status=1

cmake --preset ci-clang >/dev/null
echo "clang-tidy: src/"
clang-tidy -p build/ci-clang --quiet src/*.cpp || status=1

echo "cppcheck: src/"
cppcheck --enable=warning,style,performance,portability --std=c++17 --language=c++ \
    --error-exitcode=1 --inline-suppr --quiet -Isrc src/ || status=1

echo "mandoc: casegen.1"
mandoc -Tlint -Wwarning casegen.1 || status=1

[ "$status" = 0 ] && echo "static checks clean"
exit "$status"
