#!/usr/bin/env bash
# Holds the docs to the program, both ways. What README.md and casegen.1
# quote, the program was seen to print in the end-to-end rows:
#   - every whole message (a line that starts with "casegen: " in a code
#     block or code span of the README, in the manual's DIAGNOSTICS and
#     EXAMPLES), where FILE stands for a case file's name (any case file
#     named stands for any), WORD for a quoted word, REASON for the
#     system's words and N, after "error", for a number;
#   - every word shown as casegen shows it (in quotes, with a \xHH escape);
#   - every reason or verdict quoted in the manual's prose ("File too
#     large");
#   - the exit statuses of the README's table and of the manual's EXIT
#     STATUS: each one some row saw, and each one a row saw in both;
#   - every example session (a "$ " command and the lines under it), run as
#     written in a scratch directory, its output compared exactly.
# And what the program prints is in the docs: every message a row saw has
# its entry in the manual's DIAGNOSTICS. The usage that --help prints is the
# README's and the manual's SYNOPSIS, and the manual names the version that
# --version prints. A failure names the file and line of the claim, and what
# the program printed instead; a claim passed over here says why.
#
# usage: docs.sh [--windows] MESSAGES-DIR COMMAND...
#   MESSAGES-DIR holds what each end-to-end script's rows printed on
#   standard error (SCRIPT.txt) and their exit statuses (SCRIPT.statuses);
#   COMMAND runs the program, with any launcher; the reasons program
#   (tests/reasons) is beside the program.
# Without mandoc, which renders the manual page, the checks of the manual
# as rendered are skipped, each by name, and the others run.
set -u
# The C locale: mandoc's, sed's and sort's output as the test expects it.
export LC_ALL=C
unset LANGUAGE
windows=0
if [ "${1:-}" = --windows ]; then
    windows=1
    shift
fi
[ $# -ge 2 ] || { echo "usage: docs.sh [--windows] MESSAGES-DIR COMMAND..." >&2; exit 2; }
dir=$1
shift
program=("$@")
# The program by its absolute path, as the examples run elsewhere.
[[ ${program[-1]} == /* ]] || program[-1]=$PWD/${program[-1]}
launcher=("${program[@]:0:${#program[@]}-1}")
top=$(cd "$(dirname "$0")/.." && pwd)
failed=0
fail() {
    echo "FAIL  $*"
    failed=1
}
# The checks of the manual as rendered need mandoc; without it they are
# skipped, each by name, and the rest run: needs_mandoc WHAT.
have_mandoc=1
command -v mandoc >/dev/null || have_mandoc=0
needs_mandoc() {
    [ "$have_mandoc" = 1 ] && return 0
    echo "skipped (needs mandoc to render casegen.1): $1"
    return 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The C library's words, from the reasons program of the same build.
reasons_program=$(dirname "${program[-1]}")/tests/reasons
[ "$windows" = 0 ] || reasons_program+=.exe
libc='' reason_words=()
declare -A signal_numbers=()
while read -r name value; do
    value=${value%$'\r'}
    case $name in
    E*) reason_words+=("$value") ;;
    SIG*) signal_numbers[$name]=$value ;;
    LIBC) libc=$value ;;
    esac
done < <("${launcher[@]}" "$reasons_program" 2>/dev/null)
[ ${#reason_words[@]} -gt 0 ] || { echo "FAIL  $reasons_program printed no reasons"; exit 1; }

printed=$(cat "$dir"/*.txt 2>/dev/null | sort -u)
[ -n "$printed" ] || { echo "FAIL  no messages in $dir: run the end-to-end scripts first"; exit 1; }
# The rows skipped here (no strace, not root, ...), which may be the only
# ones to print a message: a claim that no row that ran printed is then
# passed over, and says why.
skipped=$(cat "$dir"/*.skipped 2>/dev/null)
why_skipped=$(cut -f3 <<<"$skipped" | sort | uniq -c | sort -rn | head -n 3 |
    awk '{ n = $1; $1 = ""; sub(/^ /, ""); printf "%s%s (%d rows)", sep, $0, n; sep = "; " }')
# Fails for a claim that no row printed, or passes it over when rows were
# skipped: not_printed LOCATION TEXT WHY-FAILED.
not_printed() {
    if [ -n "$skipped" ]; then
        echo "passed over: $1: $2, printed by no row that ran; skipped here: $why_skipped"
    else
        fail "$1: $3"
    fi
}

# The manual as text, and each of its source lines that a claim can stand
# on rendered alone (in a list, or in a literal display), so that a claim
# found in the text is traced to its line.
render() { if [ "$have_mandoc" = 1 ]; then mandoc -T ascii -O width=250 | sed 's/.\x08//g'; fi; }
manual=$(render <"$top/casegen.1")
# The same on one line, white space folded, for claims that a line break
# may cut.
flat_manual=$(tr '\n' ' ' <<<"$manual" | sed 's/  */ /g')
page() { printf '.Dd x\n.Dt X 1\n.Os x\n.Sh X\n%s\n' "$1" | render | sed -n '/^ /p' | sed 's/^ *//; s/ *$//'; }
declare -A manual_line=()
n=0 literal=0
[ "$have_mandoc" = 1 ] && while IFS= read -r src; do
    n=$((n + 1))
    case $src in
    .Bd\ -literal*) literal=1; continue ;;
    .Ed) literal=0; continue ;;
    esac
    if [ "$literal" = 1 ]; then
        text=$(page ".Bd -literal
$src
.Ed")
    elif [[ $src == .It* ]]; then
        text=$(page ".Bl -tag -width Ds
$src
.El")
    else
        continue
    fi
    [ -n "$text" ] && [ -z "${manual_line[$text]:-}" ] && manual_line[$text]=$n
done <"$top/casegen.1"
# Where in the docs a text stands: README.md:N, or casegen.1:N for a line
# of the manual as rendered (traced as above, or else found in the source
# with the manual's escapes); with "manual", only the manual is looked in.
where() {
    local text=$1 at=''
    [ "${2:-}" = manual ] || at=$(grep -nF -- "$text" "$top/README.md" | head -n 1 | cut -d: -f1)
    [ -z "$at" ] || { echo "README.md:$at"; return; }
    at=${manual_line[$text]:-}
    [ -n "$at" ] || at=$(grep -nF -- "${text//\\/\\e}" "$top/casegen.1" | head -n 1 | cut -d: -f1)
    echo "casegen.1:${at:-?}"
}
# What the program printed that comes nearest to a claim: the printed
# messages that share the longest start with it.
nearest() {
    local claim=$1 i best=''
    for ((i = ${#claim}; i > 9; i--)); do
        best=$(grep -F -- "${claim:0:i}" <<<"$printed" | grep -E "^casegen: " | head -n 2)
        [ -z "$best" ] || break
    done
    echo "${best:-nothing like it}" | awk 'NR > 1 { printf " | " } { printf "%s", $0 } END { print "" }'
}

# What only the other platform's program prints.
if [ "$windows" = 1 ]; then
    elsewhere='differs: CR LF line ends|\((not removed: |removed, but )|given up'
else
    elsewhere='differs: LF line ends'
fi

# --- whole messages -----------------------------------------------------

# A message of the docs as an extended regular expression.
reason_re=$(printf '%s\n' "${reason_words[@]}" | sort -u | sed 's/[][().*+?{}|^$\\]/\\&/g' | paste -sd'|')
pattern() {
    perl -e '
        my ($m, $reason) = @ARGV;
        $m =~ s/([.\[\]()*+?{}|^\$\\])/\\$1/g;
        $m =~ s/\\\.[0-9]+\\\.(in|out)\b/\\.[0-9]+\\.(in|out)/g;
        $m =~ s/FILE/\\.[0-9]+\\.(in|out)/g;
        $m =~ s/WORD/\x27.*\x27(\\.\\.\\.)?/g;
        $m =~ s/REASON/($reason)/g;
        $m =~ s/error N$/error [0-9]+/;
        print "^$m\$\n";' "$1" "$reason_re"
}
quoted() {
    grep -o '`casegen: [^`]*`' "$top/README.md" | sed 's/^`//; s/`$//'
    sed -n 's/^    casegen: /casegen: /p' "$top/README.md"
    sed -n 's/^ *casegen: /casegen: /p' <<<"$manual"
}
n=0
while IFS= read -r message; do
    n=$((n + 1))
    if [[ $message =~ $elsewhere ]]; then
        echo "other platform: $message"
    elif grep -qE -- "$(pattern "$message")" <<<"$printed"; then
        echo "ok    $message"
    else
        not_printed "$(where "$message")" "$message" \
            "quoted, printed by no row: $message; printed: $(nearest "$message")"
    fi
done < <(quoted | sort -u)
[ "$n" -ge $((have_mandoc ? 10 : 3)) ] || fail "only $n messages found in the docs"
needs_mandoc "the messages of the manual's DIAGNOSTICS and EXAMPLES" || true

# --- shown words and reasons in prose --------------------------------------

# A word as casegen shows it, with a byte escaped.
while IFS= read -r word; do
    if grep -qF -- "$word" <<<"$printed"; then
        echo "ok    shown word $word"
    else
        not_printed "$(where "$word")" "$word" \
            "shows $word, which no row printed; printed: $(nearest "casegen: case count: not a whole number: $word")"
    fi
done < <(cat "$top/README.md" - <<<"$manual" | grep -oE "'[^' ]*\\\\x[0-9A-Fa-f]{2}[^' ]*'" | sort -u)

# A reason or a verdict quoted in the manual's prose: the Windows program's
# where "Windows" comes before it in its sentence, else the others' (which
# the Windows program may print too).
needs_mandoc "the reasons and verdicts quoted in the manual's prose" || true
prose=$(awk '/^[A-Z]/ { print ""; next } { sub(/^ +/, ""); printf "%s ", $0 } /^$/ { print "" }' <<<"$manual")
while IFS= read -r quote; do
    text=${quote#\"}
    text=${text%\"}
    # What comes before the quote in its sentence.
    before=$(perl -ne 'BEGIN { $q = shift } if (/([^.]*)\Q$q\E/) { print $1; exit }' "$quote" <<<"$prose")
    platform=0
    [[ $before != *Windows* ]] || platform=1
    if [ "$platform" = 1 ] && [ "$windows" = 0 ]; then
        echo "other platform: \"$text\""
    elif grep -qF -- "$text" <<<"$printed"; then
        echo "ok    \"$text\""
    elif [ "$windows" = 1 ] && [ "$platform" = 0 ]; then
        echo "other platform: \"$text\" (the POSIX programs' words)"
    elif [ "$windows" = 0 ] && [ "$libc" != glibc ]; then
        echo "passed over: \"$text\", in glibc's words, held by the glibc builds"
    else
        not_printed "$(where "$text" manual)" "\"$text\"" \
            "quotes \"$text\", which no row printed; printed: $(nearest "casegen: .1.in: $text")"
    fi
done < <(grep -oE '"[^"]+"' <<<"$prose" | sort -u)

# --- exit statuses ----------------------------------------------------------

# The statuses the rows saw: 0, 1, ..., and 128+N for any N.
seen=$(cat "$dir"/*.statuses 2>/dev/null | awk '{ print ($1 > 128 ? "128 + N" : $1) }' | sort -u)
# The statuses each table gives, as STATUS|PLATFORM|LINE: PLATFORM is
# posix, windows or both.
readme_statuses() {
    awk -F'|' '/^\| *[0-9]/ { s = $2; gsub(/^ +| +$/, "", s)
            print s "|" (s ~ /N/ ? "posix" : "both") "|" NR
            if (match($3, /on Windows: [0-9]+/)) print substr($3, RSTART + 12, RLENGTH - 12) "|windows|" NR }' \
        "$top/README.md"
}
manual_statuses() {
    local s p at
    # A tag wider than the list's indent has its text on the next line.
    awk 'function put(w) { print s "|" (w ~ /^On POSIX/ ? "posix" : w ~ /^On Windows/ ? "windows" : "both"); s = "" }
        /^EXIT STATUS/ { on = 1; next } /^[A-Z]/ { on = 0 }
        on && s != "" { sub(/^ +/, ""); put($0); next }
        on && /^     [0-9]/ { sub(/^ +/, ""); s = $0; sub(/  +.*/, "", s); w = substr($0, length(s) + 1)
            sub(/^ +/, "", w); if (w != "") put(w) }' <<<"$manual" |
        while IFS='|' read -r s p; do
            at=$(grep -n "^\.It ${s%% *}\( \|$\)" "$top/casegen.1" | head -n 1 | cut -d: -f1)
            echo "$s|$p|${at:-?}"
        done
}
mine=$([ "$windows" = 1 ] && echo windows || echo posix)
for table in README.md casegen.1; do
    [ "$table" = README.md ] || needs_mandoc "the manual's EXIT STATUS" || continue
    if [ "$table" = README.md ]; then statuses=$(readme_statuses); else statuses=$(manual_statuses); fi
    [ -n "$statuses" ] || { fail "$table: no exit statuses found"; continue; }
    given=''
    while IFS='|' read -r s p at; do
        [ "$p" = both ] || [ "$p" = "$mine" ] || { echo "other platform: status $s ($table)"; continue; }
        given+="$s"$'\n'
        if grep -qxF -- "$s" <<<"$seen"; then
            echo "ok    status $s ($table)"
        else
            fail "$table:$at: gives exit status $s, which no row saw; rows saw: $(paste -sd, <<<"$seen")"
        fi
    done <<<"$statuses"
    while IFS= read -r s; do
        [ -z "$s" ] || grep -qxF -- "$s" <<<"$given" ||
            fail "$table: rows saw exit status $s, which its table of statuses lacks"
    done <<<"$seen"
done

# --- example sessions -------------------------------------------------------

# Each session of a document: "$ " lines and the lines under them, one
# indented code block of the README or one literal display of the manual,
# as "LINE<TAB>TEXT".
sessions() {
    case $1 in
    README.md) awk '/^    / { print NR "\t" substr($0, 5); next } { print NR "\t" }' "$top/README.md" ;;
    casegen.1)
        awk '/^\.Bd -literal/ { on = 1; next } /^\.Ed/ { on = 0; print NR "\t"; next }
            on { print NR "\t" $0; next } { print NR "\t" }' "$top/casegen.1" |
            sed 's/\\&//g; s/\\e/\\/g'
        ;;
    esac
}
# A casegen on the path: the program, with its launcher.
mkdir "$work/bin" "$work/run"
{
    echo '#!/bin/sh'
    printf 'exec'
    printf ' %q' "${program[@]}"
    echo ' "$@"'
} >"$work/bin/casegen"
chmod +x "$work/bin/casegen"
# Runs the command of DOC:LINE in the scratch directory it was left in,
# and compares what it printed, both streams, with the lines expected.
run_example() {
    local doc=$1 at=$2 command=$3 want=$4 got
    if [ "$windows" = 1 ]; then
        echo "passed over: $doc:$at: \$ $command (a POSIX shell session; held on the POSIX builds)"
        return
    fi
    got=$(cd "$cwd" && PATH=$work/bin:$PATH LC_ALL=C timeout 60 bash -c "$command"'
        pwd >&3' 2>&1 3>"$work/pwd")
    cwd=$(cat "$work/pwd")
    if [ "$got" = "$want" ]; then
        echo "ok    $doc:$at: \$ $command"
    else
        fail "$doc:$at: \$ $command printed instead:"
        diff -u --label "$doc" --label printed <(echo "$want") <(echo "$got") | sed '1,2d; s/^/      /'
    fi
}
for doc in README.md casegen.1; do
    # The sessions of a document run in turn in one scratch directory, as a
    # reader would type them.
    rm -rf "$work/run" && mkdir "$work/run" && cwd=$work/run
    command='' at='' want='' examples=0
    while IFS=$'\t' read -r line text; do
        if [[ $text == '$ '* || ( -z $text && -n $command ) || $text == '> '* ]]; then
            [ -z "$command" ] || { run_example "$doc" "$at" "$command" "${want%$'\n'}"; examples=$((examples + 1)); }
            command='' want=''
        fi
        if [[ $text == '$ '* ]]; then
            command=${text#\$ } at=$line
        elif [[ $text == '> '* ]]; then
            echo "passed over: $doc:$line: $text (a Windows command prompt, not run here)"
        elif [ -n "$command" ]; then
            want+="$text"$'\n'
        fi
    done < <(sessions "$doc"; printf '0\t\n')
    [ "$examples" -ge 3 ] || fail "$doc: only $examples example commands found"
done

# --- the other way: every message printed is documented ---------------------

# The manual's DIAGNOSTICS entries, as patterns.
entries=''
needs_mandoc "every message printed is in the manual's DIAGNOSTICS" &&
entries=$(awk '/^DIAGNOSTICS/ { on = 1; next } /^[A-Z]/ { on = 0 } on && /^     casegen: / { sub(/^ +/, ""); print }' <<<"$manual")
patterns=$(while IFS= read -r entry; do pattern "$entry"; done <<<"$entries")
[ "$have_mandoc" = 0 ] || for file in "$dir"/*.txt; do
    while IFS= read -r message; do
        grep -qE -f <(echo "$patterns") <<<"$message" ||
            fail "$(basename "$file" .txt) rows printed '$message', which casegen.1's DIAGNOSTICS lacks"
    done < <(sort -u "$file")
done

# --- usage and version ----------------------------------------------------

# The line of a document's source at which the Perl regular expression
# first matches, white space and line ends alike: "FILE:LINE" (or "FILE:?").
line_of() {
    local at
    at=$(perl -0777 -ne 'BEGIN { $re = shift } if (/$re/) { print 1 + (() = substr($_, 0, $-[0]) =~ /\n/g) }' \
        "$2" "$top/$1")
    echo "$1:${at:-?}"
}


# The usage: the first lines of --help up to the description, without
# "usage: ", are the SYNOPSIS, and stand as they are in the README.
help=$("${program[@]}" --help | tr -d '\r') || fail "casegen --help failed"
usage=$(sed -n '/^usage: /p; /^       casegen/p' <<<"$help")
synopsis=$(awk '/^SYNOPSIS/ { on = 1; next } /^[A-Z]/ { on = 0 } on && NF' <<<"$manual" |
    sed 's/^ *//')
if needs_mandoc "the manual's SYNOPSIS against --help's usage"; then
    [ "$(sed 's/^usage: //; s/^ *//' <<<"$usage")" = "$synopsis" ] ||
        fail "$(line_of casegen.1 '\.Sh SYNOPSIS'): --help's usage and the manual's SYNOPSIS differ: '$usage' / '$synopsis'"
fi
grep -qxF -- "    $(head -n 1 <<<"$usage")" "$top/README.md" &&
    grep -qxF -- "    $(sed -n 2p <<<"$usage")" "$top/README.md" ||
    fail "$(line_of README.md '(?m)^    usage: '): does not show --help's usage as it prints it: $usage"

# The manual's OPTIONS are the options that --help lists (its lines that
# start with an option), both ways.
listed=$(sed -n 's/^  \(-[^ ,]*\(, [-/][^ ,]*\)*\).*/\1/p' <<<"$help" | tr ',' '\n' | sed 's/^ *//' | grep -v '^/' | sort)
tagged=$(awk '/^OPTIONS/ { on = 1; next } /^[A-Z]/ { on = 0 } on && /^     -/ { sub(/^ +/, ""); print }' <<<"$manual" |
    tr ',' '\n' | sed 's/^ *//; s/ .*//' | sort)
! needs_mandoc "the manual's OPTIONS against --help" || [ "$listed" = "$tagged" ] ||
    fail "$(line_of casegen.1 '\.Sh OPTIONS'): OPTIONS and --help list other options: $(paste -sd' ' <<<"$tagged") / $(paste -sd' ' <<<"$listed")"

# The version stands the same wherever it is given: what --version prints,
# the manual's .Os, the project's VERSION, the Debian changelog's newest
# entry, and every archive the README names.
version=$("${program[@]}" --version | tr -d '\r')
grep -qxF ".Os $version" "$top/casegen.1" || fail "$(line_of casegen.1 '(?m)^\.Os'): .Os does not name '$version'"
number=${version#casegen }
grep -qE "^project\(casegen VERSION $number " "$top/CMakeLists.txt" ||
    fail "CMakeLists.txt: the project's VERSION is not $number, which --version prints"
head -n 1 "$top/packaging/changelog" | grep -qF "casegen ($number)" ||
    fail "packaging/changelog:1: the newest entry is not $number"
while IFS=: read -r at named; do
    [ "$named" = "$number" ] || fail "README.md:$at: names version $named, not $number"
done < <(grep -noE 'casegen[-_][0-9]+\.[0-9]+\.[0-9]+' "$top/README.md" | sed 's/:casegen[-_]/:/')

# The CMake the docs ask for is the one CMakeLists.txt requires.
minimum=$(sed -n 's/^cmake_minimum_required(VERSION \([0-9.]*\)).*/\1/p' "$top/CMakeLists.txt")
while IFS=: read -r doc at named; do
    [ "$named" = "$minimum" ] || fail "$doc:$at: asks for CMake $named; CMakeLists.txt requires $minimum"
done < <(cd "$top" && grep -noE 'CMake [0-9]+\.[0-9]+' README.md HACKING.md | sed 's/CMake //')

# Every path the README and HACKING.md name in code exists (a build
# directory as a preset's), every preset named is one, and every test a
# command picks with -R is one.
presets=$(perl -ne 'print "$1\n" if /"name": "([^"]+)"/' "$top/CMakePresets.json" | sort -u)
tests=$(sed -n 's/.*add_test(NAME \([^ ]*\) .*/\1/p' "$top/tests/CMakeLists.txt" | grep -vF '${script}')
scripts=$(cd "$top/tests/e2e" && ls -- *.sh | sed 's/\.sh$//; /^lib$/d; /^helper$/d')
for doc in README.md HACKING.md; do
    while IFS=: read -r at code; do
        for word in $code; do
            word=${word%[,;:.)]}
            case $word in
            build/*)
                b=${word#build/}
                b=${b%%/*}
                [ -z "$b" ] || [ "$b" = '*' ] || [ "$b" = dist ] || grep -qxF -- "$b" <<<"$presets" ||
                    grep -qF "build/$b" "$top/.ci/run" ||
                    fail "$doc:$at: names $word, and no preset (nor .ci/run) builds into build/$b"
                ;;
            src/* | tests/* | tools/* | bench/* | cmake/* | packaging/* | fuzz/* | .ci/*)
                [[ $word == *'*'* ]] || [ -e "$top/$word" ] || fail "$doc:$at: names $word, which does not exist"
                ;;
            esac
        done
        while read -r p; do
            grep -qxF -- "$p" <<<"$presets" || fail "$doc:$at: names preset $p, which CMakePresets.json lacks"
        done < <(grep -oE -- '--preset [a-z0-9_-]+' <<<"$code" | sed 's/--preset //')
        while read -r t; do
            grep -qE -- "^($(paste -sd'|' <<<"$tests")|e2e\.($(paste -sd'|' <<<"$scripts")|helper))$" <<<"$t" ||
                fail "$doc:$at: picks test $t, which is no test"
        done < <(grep -oE -- '-R [a-z0-9_.-]+' <<<"$code" | sed 's/-R //')
    done < <(grep -n '' "$top/$doc" | perl -ne 'chomp; my ($n, $l) = split /:/, $_, 2;
            if ($l =~ /^    (?!\$ )(.*)/) { print "$n:$1\n" } else { print "$n:$1\n" while $l =~ /`([^`]+)`/g }')
done

# Statuses given in prose: "130 for SIGINT" and "SIGKILL ... (status 137)"
# are 128 plus the platform's number of the signal; a status said of
# --check is one that the document's table gives for --check.
signal_number() {
    local n=${signal_numbers[$1]:-}
    [ -n "$n" ] || n=$(kill -l "${1#SIG}" 2>/dev/null)
    echo "$n"
}
for doc in README.md casegen.1; do
    [ "$doc" = README.md ] || needs_mandoc "the statuses in the manual's prose" || continue
    if [ "$doc" = README.md ]; then text=$(cat "$top/README.md"); else text=$manual; fi
    paragraphs=$(awk '{ sub(/^ +/, ""); printf "%s ", $0 } /^$/ { print "" }' <<<"$text")
    sentences=$(perl -ne 'print "$_\n" for split /(?<=[.!?])\s+(?=[A-Z`])/' <<<"$paragraphs")
    while IFS=' ' read -r status sig; do
        n=$(signal_number "$sig")
        if [ -z "$n" ]; then
            echo "passed over: $doc: status $status for $sig, a signal this platform lacks"
        elif [ "$status" = $((128 + n)) ]; then
            echo "ok    $doc: status $status for $sig"
        else
            fail "$(line_of "$doc" "\\b$status for\\b"): gives status $status for $sig, which is $((128 + n))"
        fi
    done < <(perl -ne 'while (/\b(\d{3}) for (SIG[A-Z0-9]+)/g) { print "$1 $2\n" }
            while (/(SIG[A-Z0-9]+)[^.;:(]*\(status (\d{3})\)/g) { print "$2 $1\n" }' <<<"$sentences")
    if [ "$doc" = README.md ]; then table=$(readme_statuses); else table=$(manual_statuses); fi
    while IFS= read -r paragraph; do
        for s in $(perl -ne 'print "$1\n" while /\b(?:exits?|status) (\d)\b/g' <<<"$paragraph"); do
            line=$(grep -nE "^(\| *$s *\||\.It $s\$)" "$top/$doc" | head -n 1 | cut -d: -f1)
            entry=$(if [ "$doc" = README.md ]; then sed -n "${line}p" "$top/README.md"; else
                sed -n "$line,/^\.It/p" "$top/casegen.1" | sed '1d'; fi)
            grep -q -- 'check' <<<"$entry" ||
                fail "$(line_of "$doc" "\\b(exits?|status)\\s+$s\\b"): says status $s of --check, which its table does not give for --check: ${paragraph:0:160}"
        done
    done < <(grep -- '-check' <<<"$paragraphs")
done

# The stops the manual lists are the signals the program catches, as the
# system shows them (the named ones, and every real-time one from SIGRTMIN
# to SIGRTMAX): read off the program while the first case file, a FIFO,
# holds it.
if ! needs_mandoc "the stops the manual lists"; then
    :
elif [ "$windows" = 1 ] || [ ${#launcher[@]} -gt 0 ] || [ ! -r /proc/self/status ]; then
    echo "passed over: the stops the manual lists (read off a native program on Linux)"
else
    listed=$(grep -oE 'These signals stop a run[^.]*as the C library numbers them' <<<"$flat_manual" |
        grep -oE 'SIG[A-Z0-9]+' | grep -vE '^SIGRT(MIN|MAX)$' | sort -u)
    mkdir "$work/stops" && mkfifo "$work/stops/.1.in"
    # (A sanitizer's runtime would catch the fault signals for itself.)
    no_fault_handlers=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0
    (cd "$work/stops" && ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}$no_fault_handlers \
        UBSAN_OPTIONS=${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}$no_fault_handlers exec "${program[@]}" <<<1) &
    holder=$!
    caught=''
    for _ in $(seq 500); do
        caught=$(awk '$1 == "SigCgt:" { print $2 }' "/proc/$holder/status" 2>/dev/null)
        [ -z "$caught" ] || [ "$caught" = 0000000000000000 ] || break
        sleep 0.01
    done
    kill -KILL "$holder" 2>/dev/null
    wait "$holder" 2>/dev/null
    rtmin=$(signal_number SIGRTMIN) rtmax=$(signal_number SIGRTMAX)
    named='' all_rt=1
    for ((sig = 1; sig <= 64; sig++)); do
        if (((0x$caught >> (sig - 1)) & 1)); then
            if ((sig >= rtmin && sig <= rtmax)); then continue; fi
            name=SIG$(kill -l "$sig")
            [ "$name" != SIGIO ] || name=SIGPOLL
            named+="$name"$'\n'
        elif ((sig >= rtmin && sig <= rtmax)); then
            all_rt=0
        fi
    done
    named=$(sed '/^$/d' <<<"$named" | sort -u)
    [ "$listed" = "$named" ] ||
        fail "$(line_of casegen.1 'These signals stop a run'): the stops listed are not those caught: listed $(paste -sd' ' <<<"$listed"); caught $(paste -sd' ' <<<"$named")"
    [ "$all_rt" = 1 ] || fail "$(line_of casegen.1 'These signals stop a run'): says SIGRTMIN to SIGRTMAX stop a run, and not all are caught"
fi

# The ranges of the numbers in the case files are those that the rows hold
# every case file they write to (tests/e2e/lib.sh).
eval "$(grep -E '^case_max_[a-z]+=[0-9]+$' "$top/tests/e2e/lib.sh")"
[ -n "${case_max_steps:-}" ] || fail "tests/e2e/lib.sh: no case_max_ bounds"
flat_readme=$(tr '\n' ' ' <"$top/README.md" | sed 's/  */ /g')
for claim in "1 <= a <= ${case_max_a:-}" "a <= b <= ${case_max_b:-}" "b <= c <= ${case_max_c:-}" \
    "step count, from 1 to ${case_max_steps:-}"; do
    # (Not a longer number: 10 is not 100.)
    claim_re="$(sed 's/[.]/\\./g' <<<"$claim")([^0-9]|\$)"
    grep -qE -- "$claim_re" <<<"$flat_readme" ||
        fail "$(line_of README.md '\.K\.in`? holds'): does not say '$claim', as the rows hold"
    [ "$have_mandoc" = 0 ] || grep -qE -- "$claim_re" <<<"$flat_manual" ||
        fail "$(line_of casegen.1 '\.Sh FILES'): does not say '$claim', as the rows hold"
done

# The cut of a shown word is where the program cuts.
long=$(printf 'x%.0s' $(seq 100))
cut_at=$(cd "$work" && "${program[@]}" <<<"$long" 2>&1 | tr -d '\r' | grep -oE "'x+'" | tr -d "'" | tr -d '\n' | wc -c)
said=$(tr '\n' ' ' <<<"$manual" | grep -oE 'A word longer than [0-9]+ bytes is cut there' | grep -oE '[0-9]+')
if needs_mandoc "the cut of a shown word"; then
    [ -n "$said" ] && [ "$said" = "$cut_at" ] ||
        fail "$(line_of casegen.1 'longer than'): cuts a shown word at '${said:-nothing}' bytes; the program at $cut_at"
fi

[ "$failed" = 0 ] && echo "docs: ok"
exit "$failed"
