#!/usr/bin/env bash
# Checks a release archive as a user receives it: unpacked into a new
# directory (the Debian package into a scratch root), it holds exactly the
# expected files, with fixed modes and in sorted order, its program writes
# the same 12 cases as the build's own, its manual page renders with every
# section, it carries the notices of what its program is made of, and
# lintian finds no fault in the Debian package, whose Installed-Size is
# dpkg's and whose Built-Using names the C library it was linked with.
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
    want="${top}bin/casegen ${top}share/doc/casegen/LICENSE ${top}share/doc/casegen/README.md ${top}share/doc/casegen/copyright ${top}share/man/man1/casegen.1 "
    program=${top}bin/casegen page=${top}share/man/man1/casegen.1
    ;;
deb)
    top=usr/
    want="${top}bin/casegen ${top}share/doc/casegen/README.md ${top}share/doc/casegen/changelog.gz ${top}share/doc/casegen/copyright ${top}share/lintian/overrides/casegen ${top}share/man/man1/casegen.1.gz "
    program=${top}bin/casegen page=${top}share/man/man1/casegen.1.gz
    ;;
windows)
    top=
    want="LICENSE.txt NOTICES.txt README.txt casegen.exe casegen.txt "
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

# Every member in sorted order, with its mode fixed: directories and
# programs 0755, other files 0644, whatever the builder's umask.
case $kind in
linux) members=$(tar tvzf "$archive" | awk '{ print $1, $NF }') ;;
deb) members=$(dpkg-deb -c "$archive" | awk '{ print $1, $NF }' | sed 's| \./| |') ;;
windows) members=$(zipinfo "$archive" | awk '$1 ~ /^[-d]r[-w][-x]/ { print $1, $NF }') ;;
esac
names=$(cut -d' ' -f2 <<<"$members")
[ "$names" = "$(LC_ALL=C sort <<<"$names")" ] || fail "the members are not in sorted order: $(paste -sd' ' <<<"$names")"
while read -r mode name; do
    case $name in
    */ | '') want_mode=drwxr-xr-x ;;
    */bin/* | bin/* | *.exe) want_mode=-rwxr-xr-x ;;
    *) want_mode=-rw-r--r-- ;;
    esac
    [ "$mode" = "$want_mode" ] || fail "$name has mode $mode, wanted $want_mode"
done <<<"$members"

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
    for f in README.txt casegen.txt LICENSE.txt NOTICES.txt; do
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

# The notices of what the program is made of: for Linux, Debian's
# machine-readable copyright, casegen's licence for every file and a
# paragraph for each part linked into the program with its licence; for
# Windows, the mingw-w64 runtime's and libgcc's.
case $kind in
linux | deb)
    copyright=$root/unpacked/${top}share/doc/casegen/copyright
    [ -s "$copyright" ] || fail "no copyright file"
    head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "the copyright file is not in Debian's machine-readable format"
    grep -qxF 'Files: *' "$copyright" && grep -qx 'License: Expat' "$copyright" ||
        fail "the copyright file gives no licence for every file"
    for part in 'LGPL-2.1+' 'GPL-3+ with GCC-exception-3.1 exception'; do
        grep -qxF "License: $part" "$copyright" || fail "the copyright file has no paragraph for $part"
    done
    grep -qF "$(sed -n 5p "$(dirname "$0")/../LICENSE")" "$copyright" || fail "the copyright file lacks the licence"
    ;;
windows)
    for part in 'License: ZPL-2.1' 'License: Lucent' 'GCC Runtime Library Exception'; do
        grep -qF "$part" "$root/unpacked/NOTICES.txt" || fail "NOTICES.txt lacks $part"
    done
    ;;
esac

if [ "$kind" = deb ]; then
    # Lintian's findings, pedantic ones included, errors and warnings
    # failing; it warns of running as root, which is not the package's.
    lint=$(lintian --pedantic --fail-on error,warning "$archive" 2>&1) || fail "lintian finds faults in the package"
    grep -v '^running with root privileges' <<<"$lint"
    [ -s "$root/unpacked/usr/share/doc/casegen/changelog.gz" ] || fail "the package has no changelog.gz"
    # dpkg's Installed-Size: 1 for each directory, the top included, and
    # each file's size in KiB, rounded up.
    size=$(cd "$root/unpacked" && { find . -type d -printf 'd\n'; find . -type f -printf '%s\n'; } |
        awk '$1 == "d" { t += 1; next } { t += int(($1 + 1023) / 1024) } END { print t }')
    got=$(dpkg-deb -f "$archive" Installed-Size)
    [ "$got" = "$size" ] || fail "Installed-Size is $got, wanted $size by dpkg's rule"
    # Built-Using: the C library the program was linked with.
    libc=$(dpkg-query -W -f='${source:Package} (= ${source:Version})' "libc6-dev:$(dpkg --print-architecture)")
    got=$(dpkg-deb -f "$archive" Built-Using)
    [ "$got" = "$libc" ] || fail "Built-Using is '$got', wanted '$libc'"
    echo "Installed-Size: $size; Built-Using: $got"
fi

[ "$failed" = 0 ] && echo "package $kind: ok"
exit "$failed"
