#!/usr/bin/env bash
# Checks a release archive as a user receives it: unpacked into a new
# directory (the Debian package into a scratch root), it holds exactly the
# expected files, with fixed modes, the commit's time and in sorted order;
# its program is stripped, for the archive's machine, and writes the same 12
# cases as the build's own; its manual page renders with every section; its
# notices name every part of another work that the link map shows inside
# the program, and no other, each licence text copied whole from where the
# toolchain keeps it; and lintian finds nothing in the Debian package,
# whose control file and md5sums are in Debian's order and whose
# Installed-Size is dpkg's. And that SHA256SUMS is replaced whole when
# another archive is added beside it.
#
# usage: package.sh linux|deb|windows ARCHIVE BUILD [LAUNCHER...]
#   BUILD is the build directory whose program was packaged (its program,
#   casegen.map and CMakeCache.txt are read); LAUNCHER runs both programs,
#   else the build's CASEGEN_EMULATOR (qemu-user, Wine), if it has one; where
#   the build's programs cannot run here (CASEGEN_CANNOT_RUN: Wine cannot
#   start), they are not run, and it says why.
set -u
[ $# -ge 3 ] || { echo "usage: package.sh linux|deb|windows ARCHIVE BUILD [LAUNCHER...]" >&2; exit 2; }
kind=$1 archive=$(realpath "$2") build=$(realpath "$3")
shift 3
launcher=("$@") cannot_run=
if [ $# = 0 ]; then
    IFS=';' read -ra launcher <<<"$(sed -n 's/^CASEGEN_EMULATOR:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null)"
    cannot_run=$(sed -n 's/^CASEGEN_CANNOT_RUN:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null)
fi
source_dir=$(cd "$(dirname "$0")/.." && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failed=0
fail() {
    echo "FAIL  $*"
    failed=1
}

name=$(basename "$archive")
version=${name#casegen[-_]}
version=${version%%[-_]*}
case $kind in
linux)
    target=${name#casegen-"$version"-}
    target=${target%.tar.gz}
    top=casegen-$version-$target/
    want="${top}bin/casegen ${top}share/doc/casegen/LICENSE ${top}share/doc/casegen/README.md ${top}share/doc/casegen/copyright ${top}share/man/man1/casegen.1 "
    program=${top}bin/casegen page=${top}share/man/man1/casegen.1 built=$build/casegen
    ;;
deb)
    target=$(dpkg-deb -f "$archive" Architecture)
    top=usr/
    want="${top}bin/casegen ${top}share/doc/casegen/README.md ${top}share/doc/casegen/changelog.gz ${top}share/doc/casegen/copyright ${top}share/lintian/overrides/casegen ${top}share/man/man1/casegen.1.gz "
    program=${top}bin/casegen page=${top}share/man/man1/casegen.1.gz built=$build/casegen
    ;;
windows)
    target=win32 top=
    want="LICENSE.txt NOTICES.txt README.txt casegen.exe casegen.txt "
    program=casegen.exe page= built=$build/casegen.exe
    ;;
*) echo "package.sh: no such kind: $kind" >&2; exit 2 ;;
esac
echo "archive: $name ($kind, $target)"

# The checksum file written beside the archive names it and holds its digest.
sums=$(dirname "$archive")/SHA256SUMS
if [ ! -f "$sums" ]; then
    fail "no SHA256SUMS beside the archive"
elif ! grep -q "  $name\$" "$sums" || ! (cd "$(dirname "$archive")" && sha256sum --quiet -c "$sums"); then
    fail "SHA256SUMS does not hold the archive's digest"
fi

# SHA256SUMS is replaced whole when an archive is added, never rewritten in
# place (other targets package while this check reads it): one opened
# before reads what it held, and the new one keeps this archive's line.
mkdir "$root/dist"
cp "$archive" "$sums" "$root/dist/" && echo other >"$root/other.tar.gz" || { echo "FAIL  cannot copy $archive"; exit 1; }
held=$(cat "$root/dist/SHA256SUMS")
exec 3<"$root/dist/SHA256SUMS"
cmake -DCPACK_CASEGEN_DIST_DIR="$root/dist" -DCPACK_PACKAGE_FILES="$root/other.tar.gz" \
    -P "$source_dir/cmake/cpack-sums.cmake" || fail "cmake/cpack-sums.cmake failed"
if [ "$(cat <&3)" != "$held" ]; then
    fail "SHA256SUMS is rewritten in place: one opened before reads another"
elif ! grep -q "  $name\$" "$root/dist/SHA256SUMS" || ! grep -q '  other.tar.gz$' "$root/dist/SHA256SUMS"; then
    fail "SHA256SUMS does not keep the archive's line beside a new one"
fi
exec 3<&-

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
# programs 0755, other files 0644, whatever the builder's umask; and the
# time of the commit, whatever the builder's clock.
case $kind in
linux) members=$(TZ=UTC0 tar --full-time -tvzf "$archive" | awk '{ print $1, $4 "T" $5, $NF }') ;;
deb) members=$(TZ=UTC0 dpkg-deb --fsys-tarfile "$archive" | tar --full-time -tvf - |
    awk '{ print $1, $4 "T" $5, $NF }' | sed 's| \./| |') ;;
windows) members=$(zipinfo -T "$archive" | awk '$1 ~ /^[-d]r[-w][-x]/ { print $1, $7, $NF }') ;;
esac
names=$(cut -d' ' -f3 <<<"$members")
[ "$names" = "$(LC_ALL=C sort <<<"$names")" ] || fail "the members are not in sorted order: $(paste -sd' ' <<<"$names")"
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct)}
if [ "$kind" = windows ]; then
    # DOS times count in steps of two seconds: zip rounds an odd one up.
    when=$(TZ=UTC0 date -d "@$((epoch + epoch % 2))" +%Y%m%d.%H%M%S)
else
    when=$(TZ=UTC0 date -d "@$epoch" +%Y-%m-%dT%H:%M:%S)
fi
while read -r mode time name; do
    case $name in
    */ | '') want_mode=drwxr-xr-x ;;
    */bin/* | bin/* | *.exe) want_mode=-rwxr-xr-x ;;
    *) want_mode=-rw-r--r-- ;;
    esac
    [ "$mode" = "$want_mode" ] || fail "$name has mode $mode, wanted $want_mode"
    [ "$time" = "$when" ] || fail "$name has the time $time, not the commit's, $when"
done <<<"$members"

# 12 cases from each program, each in an empty directory of its own.
if [ -n "$cannot_run" ]; then
    echo "not run: the programs, which cannot run here ($cannot_run)"
else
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
fi

# The program: stripped, of the .comment section too, and for the
# archive's machine.
exe=$root/unpacked/$program
kind_of=$(file -b "$exe")
echo "program: $kind_of"
if [ "$kind" = windows ]; then
    i686-w64-mingw32-objdump -t "$exe" | grep -q 'no symbols' || fail "$program is not stripped"
    for f in README.txt casegen.txt LICENSE.txt NOTICES.txt; do
        ! LC_ALL=C grep -qv $'\r$' "$root/unpacked/$f" || fail "$f has a line not ended by CR LF"
    done
    # The manual page as mandoc renders it, without overstrikes.
    ! LC_ALL=C grep -q $'\b' "$root/unpacked/casegen.txt" || fail "casegen.txt holds overstrikes"
    [ -n "$(command -v mandoc)" ] &&
        cmp -s <(tr -d '\r' <"$root/unpacked/casegen.txt") \
            <(mandoc -T ascii -O width=78 "$source_dir/casegen.1" | sed 's/.\x08//g') ||
        fail "casegen.txt is not the manual page"
else
    case $target in
    linux-x86_64 | amd64) machine='ELF 64-bit LSB executable, x86-64' ;;
    linux-arm64 | arm64) machine='ELF 64-bit LSB executable, ARM aarch64' ;;
    linux-armhf | armhf) machine='ELF 32-bit LSB executable, ARM, EABI5' ;;
    linux-i686 | i386) machine='ELF 32-bit LSB executable, Intel 80386' ;;
    linux-mips) machine='ELF 32-bit MSB executable, MIPS' ;;
    *) machine="a machine this script knows (not $target)" ;;
    esac
    [[ $kind_of == "$machine"* ]] || fail "$program is '$kind_of', wanted $machine"
    [[ $kind_of == *"statically linked"* ]] || fail "$program is not statically linked"
    [[ $kind_of == *", stripped"* ]] || fail "$program is not stripped"
    ! readelf -S "$exe" | grep -q '\.comment' || fail "$program has a .comment section"
    # For every core the README promises: 32-bit ARM as Debian's armhf
    # (ARMv7, VFPv3-D16, no NEON); MIPS soft float, for cores without an FPU.
    attributes=$(readelf -A "$exe" | sed 's/^ *//')
    case $target in
    linux-armhf | armhf) want_attributes=$'Tag_CPU_arch: v7
Tag_FP_arch: VFPv3-D16' ;;
    linux-mips) want_attributes=$'ISA: MIPS32
FP ABI: Soft float' ;;
    *) want_attributes= ;;
    esac
    while IFS= read -r a; do
        [ -z "$a" ] || grep -qxF -- "$a" <<<"$attributes" || fail "$program: readelf -A does not say '$a'"
    done <<<"$want_attributes"
    ! grep -q '^Tag_Advanced_SIMD_arch' <<<"$attributes" || fail "$program needs NEON"
fi

if [ -n "$page" ]; then
    text=$(mandoc -Tutf8 "$root/unpacked/$page" | sed 's/.\x08//g') || fail "mandoc cannot render the manual page"
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" EXAMPLES DIAGNOSTICS \
        "SEE ALSO" CAVEATS; do
        grep -qx "$section" <<<"$text" || fail "the manual page has no $section section"
    done
    tr -s ' \n' '  ' <<<"$text" | grep -q 'Every run writes the same files' ||
        fail "the manual page does not say that every run writes the same files"
fi

# The parts of other works inside the program, read off its link map: the
# input files that contribute to it, by name, each casegen's own or a
# part's; an input of no part fails.
map=$build/casegen.map
[ -s "$map" ] || { echo "FAIL  no link map $map"; exit 1; }
if [ "$kind" = windows ]; then
    inputs=$(sed -n -e 's/^\([^ (]*\.a\)(.*/\1/p' -e 's/^LOAD \([^ ]*\.o\)$/\1/p' "$map")
else
    inputs=$(grep -o '[^ (]*\.[ao]\(([^)]*)\)\?:(' "$map" | sed 's/(.*//; s/:$//')
fi
parts=
for input in $(xargs -r -n1 basename <<<"$inputs" | sort -u); do
    case $input in
    libcasegen_core.a | objects.a | *.cpp.o) continue ;;
    libc.a | crt1.o | rcrt1.o | Scrt1.o | crti.o | crtn.o) part=musl ;;
    libc++.a | libc++abi.a | libunwind.a | libcompiler_rt.a) part=${input%.a} part=${part#lib} ;;
    crt2.o | libmingw32.a | libmingwex.a | libmsvcrt.a | libkernel32.a | libmoldname.a) part=mingw-w64 ;;
    crtbegin.o | crtend.o | libgcc.a | libgcc_eh.a) part=libgcc ;;
    *) fail "the link map shows $input, of no part this script knows"; continue ;;
    esac
    [[ " $parts " == *" $part "* ]] || parts+=" $part"
done
echo "parts linked:$parts"

# A text's paragraphs, each ended by a NUL: runs of empty lines part them.
paragraphs() { awk 'BEGIN { RS = ""; ORS = "\0" } { print }' "$@"; }
# The body of the machine-readable License paragraph named, as its text
# stood: the first line dropped, one space taken off each line, " ." empty.
licence_body() {
    awk -v want="License: $2" 'BEGIN { RS = "" } $0 ~ "^" want "\n" { print; exit }' "$1" |
        sed -e 1d -e 's/^ //' -e 's/^\.$//'
}
# whole_paragraphs SHOWN SOURCE FILE [PARAGRAPH...]: fails unless every
# paragraph of FILE is a whole paragraph of SOURCE, or one of those given,
# which are not copied.
whole_paragraphs() {
    local shown=$1 from=$2 file=$3 p
    shift 3
    local -A known=()
    while IFS= read -r -d '' p; do known[$p]=1; done < <(paragraphs "$from")
    for p in "$@"; do known[$p]=1; done
    while IFS= read -r -d '' p; do
        [ -n "${known[$p]:-}" ] || fail "$shown: a paragraph that is not whole in its source: $(head -n 2 <<<"$p" | paste -sd' ')"
    done < <(paragraphs "$file")
}

case $kind in
linux | deb)
    copyright=$root/unpacked/${top}share/doc/casegen/copyright
    head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "the copyright file is not in Debian's machine-readable format"
    # Its Files paragraphs: every file casegen's own, then the program, by
    # its path below the archive's top directory or in the package.
    covered=bin/casegen
    [ "$kind" = linux ] || covered=usr/bin/casegen
    files=$(sed -n 's/^Files: //p' "$copyright" | paste -sd' ')
    [ "$files" = "* $covered" ] ||
        fail "the copyright file's Files paragraphs name '$files', not '* $covered'"
    files_licence() {
        awk -v want="Files: $1" 'BEGIN { RS = "" } index($0, want "\n") == 1 {
            n = split($0, f, "\n"); for (i = 1; i <= n; i++) if (f[i] ~ /^License: /) { sub(/^License: /, "", f[i]); print f[i] } }' "$copyright"
    }
    [ "$(files_licence '*')" = Expat ] || fail "the copyright file gives no licence for every file"
    zig_home=$(dirname "$(sed -n 's/^ZIG:FILEPATH=//p' "$build/CMakeCache.txt")")
    declare -A texts=([Expat]=$source_dir/LICENSE [MIT-musl]=$zig_home/lib/libc/musl/COPYRIGHT
        [Apache-2.0-with-LLVM-exception]=$zig_home/lib/libcxx/LICENSE.TXT
        [Apache-2.0-with-LLVM-exception-libc++abi]=$zig_home/lib/libcxxabi/LICENSE.TXT
        [Apache-2.0-with-LLVM-exception-libunwind]=$zig_home/lib/libunwind/LICENSE.TXT
        [Expat-Zig]=$zig_home/LICENSE)
    declare -A licence_of=([musl]=MIT-musl [c++]=Apache-2.0-with-LLVM-exception
        [c++abi]=Apache-2.0-with-LLVM-exception-libc++abi [unwind]=Apache-2.0-with-LLVM-exception-libunwind
        [compiler_rt]=Expat-Zig)
    want_licences=Expat
    for part in $parts; do
        [ -n "${licence_of[$part]:-}" ] || { fail "no licence of $part is known for a Linux program"; continue; }
        want_licences+=" ${licence_of[$part]}"
    done
    # The program's paragraph names the licence of every part linked.
    program_licences=$(files_licence "$covered" | sed 's/ and /\n/g' | sort)
    [ "$program_licences" = "$(tr ' ' '\n' <<<"$want_licences" | sort)" ] ||
        fail "the copyright file's paragraph of $covered has the licences '$(paste -sd' ' <<<"$program_licences")', wanted those of what is linked: '$want_licences'"
    got_licences=$(awk 'BEGIN { RS = "" } /^License: / { sub(/\n.*/, ""); sub(/^License: /, ""); print }' "$copyright" | paste -sd' ')
    [ "$(tr ' ' '\n' <<<"$got_licences" | sort)" = "$(tr ' ' '\n' <<<"$want_licences" | sort)" ] ||
        fail "the copyright file has the licences '$got_licences', wanted those of what is linked: '$want_licences'"
    # Each licence text whole; the Debian package's refers to Debian's copy
    # of the Apache License instead of its terms, and the rest stands whole.
    pointer=$'On Debian systems, the full text of the Apache License, Version 2.0 is in\n/usr/share/common-licenses/Apache-2.0.'
    for licence in $got_licences; do
        from=${texts[$licence]:-}
        [ -n "$from" ] || { fail "the copyright file has a licence of no part: $licence"; continue; }
        licence_body "$copyright" "$licence" >"$root/body"
        if [ "$kind" = linux ] || ! grep -qF 'Apache License' "$from"; then
            cmp -s "$root/body" "$from" || fail "the copyright file's $licence is not $from whole"
        else
            # The body: the source's first paragraphs, the pointer, its last
            # ones; what is left out is the Apache License's terms alone.
            mapfile -d '' -t src < <(paragraphs "$from")
            mapfile -d '' -t body < <(paragraphs "$root/body")
            k=0
            while [ "$k" -lt "${#body[@]}" ] && [ "${body[k]}" != "$pointer" ]; do k=$((k + 1)); done
            after=$((${#body[@]} - k - 1)) ok=1
            if [ "$k" = "${#body[@]}" ] || [ $((k + after)) -gt "${#src[@]}" ]; then
                ok=0
            else
                [ "${body[*]:0:k}" = "${src[*]:0:k}" ] || ok=0
                [ "$after" = 0 ] || [ "${body[*]:k+1}" = "${src[*]: -after}" ] || ok=0
                left_out="${src[*]:k:${#src[@]}-k-after}"
                [[ $left_out == *"END OF TERMS AND CONDITIONS"* && $left_out != *"LLVM Exceptions"* ]] || ok=0
            fi
            [ "$ok" = 1 ] || fail "the copyright file's $licence is not $from whole with its Apache terms referred to Debian's copy"
        fi
        echo "licence $licence: whole"
    done
    ;;
windows)
    notices=$root/notices.txt
    tr -d '\r' <"$root/unpacked/NOTICES.txt" >"$notices"
    runtime=/usr/share/doc/mingw-w64-common/copyright gcc=/usr/share/doc/gcc-mingw-w64-base/copyright
    awk '/^==== The mingw-w64 runtime$/ { on = 1; next } /^====/ { on = 0 } on' "$notices" >"$root/runtime"
    awk '/^==== libgcc/ { on = 1; next } /^====/ { on = 0 } on' "$notices" >"$root/libgcc"
    whole_paragraphs "NOTICES.txt's mingw-w64 runtime" "$runtime" "$root/runtime"
    whole_paragraphs "NOTICES.txt's libgcc" "$gcc" "$root/libgcc"
    # The runtime's paragraphs are those that cover the sources of the
    # members the link map shows, as their debugging information names
    # them (an import stub, which names none, is made from its library's
    # .def file): of the paragraphs whose Files match a source, the last.
    mkdir "$root/members"
    sources=$(sed -n -e 's/^\([^ (]*\.a\)(\([^)]*\)).*/\1 \2/p' -e 's/^LOAD \([^ ]*\.o\)$/\1/p' "$map" | sort -u |
        while read -r from member; do
            case $(basename "$from") in
            crt2.o | libmingw32.a | libmingwex.a | libmsvcrt.a | libkernel32.a | libmoldname.a) ;;
            *) continue ;;
            esac
            library=$(basename "$from" .a) object=$from
            if [ -n "$member" ]; then
                mkdir -p "$root/members/$library" &&
                    (cd "$root/members/$library" && i686-w64-mingw32-ar x "$from" "$member") || echo "?$from($member)"
                object=$root/members/$library/$member
            fi
            name=$(i686-w64-mingw32-objdump --dwarf=info "$object" 2>/dev/null |
                sed -n 's/^ *<[0-9a-f]*> *DW_AT_name *: \(([^)]*): \)\{0,1\}//p' | head -n 1)
            if [ -n "$name" ]; then echo "${name#./}"; else echo "mingw-w64-crt/lib32/${library#lib}.def"; fi
        done | sort -u)
    [[ $sources != *'?'* ]] || fail "cannot take the members out of the runtime: $(grep -F '?' <<<"$sources" | paste -sd' ')"
    [[ $sources == *mingw-w64-crt/stdio/mingw_pformat.c* ]] || fail "the link map shows no mingw_pformat: sources $(paste -sd' ' <<<"$sources")"
    mapfile -d '' -t source_paragraphs < <(paragraphs "$runtime")
    declare -A wanted=()
    while read -r source; do
        last=
        for k in "${!source_paragraphs[@]}"; do
            read -ra globs < <(awk '/^Files:/ { on = 1; sub(/^Files:/, ""); printf "%s ", $0; next }
                on && /^[ \t]/ { printf "%s ", $0; next } { on = 0 } END { print "" }' <<<"${source_paragraphs[k]}")
            for glob in "${globs[@]}"; do
                # shellcheck disable=SC2053 # a DEP-5 pattern, "*" matching "/" too
                [[ $source == $glob ]] && last=$k
            done
        done
        if [ -z "$last" ]; then
            fail "$runtime has no paragraph for $source"
        else
            wanted[$last]=1
        fi
    done <<<"$sources"
    mapfile -d '' -t carried < <(paragraphs "$root/runtime")
    for k in "${!source_paragraphs[@]}"; do
        p=${source_paragraphs[k]} has=0
        for c in "${carried[@]}"; do [ "$c" != "$p" ] || has=1; done
        if [ -n "${wanted[$k]:-}" ] && [ "$has" = 0 ]; then
            fail "NOTICES.txt lacks the runtime's paragraph $(head -n 1 <<<"$p"), which covers what is linked"
        elif [ -z "${wanted[$k]:-}" ] && [ "$has" = 1 ]; then
            fail "NOTICES.txt carries the runtime's paragraph $(head -n 1 <<<"$p"), which covers nothing linked"
        elif [ "$has" = 1 ]; then
            echo "runtime paragraph $(head -n 1 <<<"$p"): carried"
        fi
    done
    # The exception whole: from its title to its last sentence, as one run of
    # the source's paragraphs.
    exception=$(paragraphs "$gcc" | awk 'BEGIN { RS = "\0"; ORS = "\n\n" }
        /^GCC RUNTIME LIBRARY EXCEPTION$/ { on = 1 } on { print } /requirements of the license of GCC\.$/ { on = 0 }')
    [ "$(paragraphs "$root/libgcc" | tr '\0' '\1')" = "$(printf '%s' "$exception" | paragraphs | tr '\0' '\1')" ] ||
        fail "NOTICES.txt lacks the GCC Runtime Library Exception, whole"
    release=$(dpkg-query -W -f='${Version}' gcc-mingw-w64-i686-posix-runtime | grep -o '^[0-9.]*')
    for part in $parts; do
        case $part in
        mingw-w64) grep -q '^- the mingw-w64 runtime' "$notices" ;;
        libgcc) grep -q "^- libgcc, the GCC runtime library, from GCC $release:" "$notices" ;;
        *) false ;;
        esac || fail "NOTICES.txt does not name $part"
    done
    ;;
esac

if [ "$kind" = deb ]; then
    # Lintian's findings, pedantic and informational ones included: none.
    lint=$(lintian -I --pedantic --fail-on error,warning,info,pedantic "$archive" 2>&1) ||
        fail "lintian finds faults in the package"
    lint=$(grep -v '^running with root privileges' <<<"$lint")
    [ -z "$lint" ] || fail "lintian says: $lint"
    [ -s "$root/unpacked/usr/share/doc/casegen/changelog.gz" ] || fail "the package has no changelog.gz"
    # dpkg's Installed-Size: 1 for each directory, the top included, and
    # each file's size in KiB, rounded up.
    size=$(cd "$root/unpacked" && { find . -type d -printf 'd\n'; find . -type f -printf '%s\n'; } |
        awk '$1 == "d" { t += 1; next } { t += int(($1 + 1023) / 1024) } END { print t }')
    got=$(dpkg-deb -f "$archive" Installed-Size)
    [ "$got" = "$size" ] || fail "Installed-Size is $got, wanted $size by dpkg's rule"
    # The control file begins with Package; md5sums is sorted by path.
    dpkg-deb -e "$archive" "$root/control"
    [ "$(head -n 1 "$root/control/control")" = "Package: casegen" ] ||
        fail "the control file begins with '$(head -n 1 "$root/control/control")'"
    paths=$(cut -c35- "$root/control/md5sums")
    [ "$paths" = "$(LC_ALL=C sort <<<"$paths")" ] || fail "md5sums is not sorted by path"
    [ -z "$(dpkg-deb -f "$archive" Built-Using)" ] || fail "the package names Built-Using, but nothing of Debian is linked"
    echo "Installed-Size: $size; fields: $(dpkg-deb -f "$archive" | sed -n 's/^\([A-Za-z-]*\):.*/\1/p' | paste -sd' ')"
fi

[ "$failed" = 0 ] && echo "package $kind $target: ok"
exit "$failed"
