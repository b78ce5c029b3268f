#!/usr/bin/env bash
# Checks a release archive as a user receives it: unpacked into a new
# directory, it holds exactly the expected files, its program writes the
# same 12 cases as the build's own, and (Linux) its manual page renders with
# every section.
#
# usage: package.sh linux|windows ARCHIVE PROGRAM [LAUNCHER...]
#   PROGRAM is the build's program, to compare with; LAUNCHER (wine, with
#   its environment) runs both programs.
set -u
[ $# -ge 3 ] || { echo "usage: package.sh linux|windows ARCHIVE PROGRAM [LAUNCHER...]" >&2; exit 2; }
kind=$1 archive=$(realpath "$2") built=$(realpath "$3")
shift 3
launcher=("$@")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failed=0
fail() {
    echo "FAIL  $*"
    failed=1
}

version=$(basename "$archive")
version=${version#casegen-}
version=${version%%-*}
case $kind in
linux)
    top=casegen-$version-Linux/
    want="${top}bin/casegen ${top}share/doc/casegen/README.md ${top}share/man/man1/casegen.1 "
    program=${top}bin/casegen
    ;;
windows)
    top=
    want="README.txt casegen.exe "
    program=casegen.exe
    ;;
*) echo "package.sh: no such kind: $kind" >&2; exit 2 ;;
esac

# The checksum file written beside the archive names it and holds its digest.
sums=$(dirname "$archive")/SHA256SUMS
if [ ! -f "$sums" ]; then
    fail "no SHA256SUMS beside the archive"
elif ! grep -q "  $(basename "$archive")\$" "$sums" ||
    ! (cd "$(dirname "$archive")" && sha256sum --quiet -c "$sums"); then
    fail "SHA256SUMS does not hold the archive's digest"
fi

mkdir "$root/unpacked"
(cd "$root/unpacked" && cmake -E tar xf "$archive") || { echo "FAIL  cannot unpack $archive"; exit 1; }
got=$(cd "$root/unpacked" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')
echo "files: $got"
[ "$got" = "$want" ] || fail "the archive holds '$got', wanted '$want'"

# 12 cases from each program, each in an empty directory of its own.
for who in unpacked built; do
    exe=$built
    [ "$who" = built ] || exe=$root/unpacked/$program
    mkdir "$root/$who.cases"
    (cd "$root/$who.cases" && echo 12 | "${launcher[@]}" "$exe" >"$root/$who.out" 2>&1) ||
        fail "the $who program failed: $(cat "$root/$who.out")"
done
diff -r "$root/built.cases" "$root/unpacked.cases" >/dev/null ||
    fail "the unpacked program writes other files than the build's"
[ "$(ls -A "$root/unpacked.cases" | wc -l)" = 24 ] || fail "the unpacked program did not write 12 cases"

# Stripped, so that the archive carries no symbol tables.
if [ "$kind" = windows ]; then
    objdump=i686-w64-mingw32-objdump
    ! LC_ALL=C grep -qv $'\r$' "$root/unpacked/README.txt" || fail "README.txt has a line not ended by CR LF"
else
    objdump=objdump
fi
"$objdump" -t "$root/unpacked/$program" | grep -q 'no symbols' || fail "$program is not stripped"

if [ "$kind" = linux ]; then
    page=$root/unpacked/${top}share/man/man1/casegen.1
    text=$(mandoc -Tutf8 "$page" | sed 's/.\x08//g') || fail "mandoc cannot render the manual page"
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" EXAMPLES DIAGNOSTICS; do
        grep -qx "$section" <<<"$text" || fail "the manual page has no $section section"
    done
    tr -s ' \n' '  ' <<<"$text" | grep -q 'every run, on every platform, writes the same files' ||
        fail "the manual page does not say that every run writes the same files"
fi

[ "$failed" = 0 ] && echo "package $kind: ok"
exit "$failed"
