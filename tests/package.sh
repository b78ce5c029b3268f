#!/usr/bin/env bash
# Checks a release archive as a user receives it: unpacked into a new
# directory (the Debian package into a scratch root), it holds exactly the
# expected files, its program writes the same 12 cases as the build's own,
# its manual page renders with every section, and lintian finds no fault
# in the Debian package.
#
# usage: package.sh linux|deb|windows ARCHIVE PROGRAM [LAUNCHER...]
#   PROGRAM is the build's program, to compare with; LAUNCHER (wine, with
#   its environment) runs both programs.
set -u
[ $# -ge 3 ] || { echo "usage: package.sh linux|deb|windows ARCHIVE PROGRAM [LAUNCHER...]" >&2; exit 2; }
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
version=${version#casegen[-_]}
version=${version%%[-_]*}
case $kind in
linux)
    top=casegen-$version-Linux/
    want="${top}bin/casegen ${top}share/doc/casegen/LICENSE ${top}share/doc/casegen/README.md ${top}share/man/man1/casegen.1 "
    program=${top}bin/casegen page=${top}share/man/man1/casegen.1
    ;;
deb)
    top=usr/
    want="${top}bin/casegen ${top}share/doc/casegen/README.md ${top}share/doc/casegen/changelog.gz ${top}share/doc/casegen/copyright ${top}share/lintian/overrides/casegen ${top}share/man/man1/casegen.1.gz "
    program=${top}bin/casegen page=${top}share/man/man1/casegen.1.gz
    ;;
windows)
    top=
    want="LICENSE.txt README.txt casegen.exe casegen.txt "
    program=casegen.exe page=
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
if [ "$kind" = deb ]; then
    dpkg-deb -x "$archive" "$root/unpacked"
else
    (cd "$root/unpacked" && cmake -E tar xf "$archive")
fi || { echo "FAIL  cannot unpack $archive"; exit 1; }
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
    for f in README.txt casegen.txt LICENSE.txt; do
        ! LC_ALL=C grep -qv $'\r$' "$root/unpacked/$f" || fail "$f has a line not ended by CR LF"
    done
    # The manual page as mandoc renders it, without overstrikes.
    ! LC_ALL=C grep -q $'\b' "$root/unpacked/casegen.txt" || fail "casegen.txt holds overstrikes"
    [ -n "$(command -v mandoc)" ] &&
        cmp -s <(tr -d '\r' <"$root/unpacked/casegen.txt") \
            <(mandoc -T ascii -O width=78 "$(dirname "$0")/../casegen.1" | sed 's/.\x08//g') ||
        fail "casegen.txt is not the manual page"
else
    objdump=objdump
fi
"$objdump" -t "$root/unpacked/$program" | grep -q 'no symbols' || fail "$program is not stripped"

if [ -n "$page" ]; then
    text=$(mandoc -Tutf8 "$root/unpacked/$page" | sed 's/.\x08//g') || fail "mandoc cannot render the manual page"
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" EXAMPLES DIAGNOSTICS \
        "SEE ALSO" CAVEATS; do
        grep -qx "$section" <<<"$text" || fail "the manual page has no $section section"
    done
    tr -s ' \n' '  ' <<<"$text" | grep -q 'Every run writes the same files' ||
        fail "the manual page does not say that every run writes the same files"
fi

if [ "$kind" = deb ]; then
    # Lintian's findings, errors and warnings failing; it warns of running
    # as root, which is not the package's.
    lint=$(lintian --fail-on error,warning "$archive" 2>&1) || fail "lintian finds faults in the package"
    grep -v '^running with root privileges' <<<"$lint"
    for f in copyright changelog.gz; do
        [ -s "$root/unpacked/usr/share/doc/casegen/$f" ] || fail "the package has no $f"
    done
    cmp -s <(tr -d '\r' <"$(dirname "$0")/../LICENSE") "$root/unpacked/usr/share/doc/casegen/copyright" ||
        fail "the package's copyright file is not the licence"
fi

[ "$failed" = 0 ] && echo "package $kind: ok"
exit "$failed"
