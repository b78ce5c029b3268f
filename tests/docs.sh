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
# --version prints. Beside them, what a reader copies:
#   - every casegen command the docs write (code spans, sessions, tables,
#     the manual's prose and its Windows session) is one the program takes;
#   - every status given in prose, lists and parentheses included, is the
#     table's, or 128 plus the number of a signal named beside it;
#   - each platform's statuses are the same in the README as in the manual;
#   - the packages that the README and HACKING.md install are those that
#     .ci/run installs; the archives they name, those the release makes;
#   - the paths outside the tree and the settings (CASEGEN_..., ZIG_...)
#     they name are used by the tree; each path, preset and -R test in the
#     tree exists;
#   - the lists of release presets, Zig presets, Debian machines and Linux
#     targets (.ci/run's, tests/package.sh's) are those of
#     CMakePresets.json, both ways;
#   - HACKING.md's regeneration script runs, and gives the pinned digest;
#   - the CMake minimum, the version everywhere, .Dd against the
#     changelog, the case ranges, the stops, the cut of a shown word.
# A failure names the file and line of the claim, and what the program
# printed instead; a claim passed over here says why.
#
# usage: docs.sh [--windows] [--scripts 'SCRIPT...'] MESSAGES-DIR COMMAND...
#   MESSAGES-DIR holds what each end-to-end script's rows printed on
#   standard error (SCRIPT.txt) and their exit statuses (SCRIPT.statuses);
#   COMMAND runs the program, with any launcher; the reasons program
#   (tests/reasons) is beside the program.
#   --scripts: the end-to-end scripts (tests/e2e/SCRIPT.sh) whose messages
#   are held. What a script kept is reused while it is newer than the
#   program and every file of tests/e2e, so that an edit of the docs alone
#   is answered in seconds; a script whose messages are missing or older
#   is run here first. A claim that only a failed script's rows could
#   print is passed over, and says so.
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
held_scripts=''
if [ "${1:-}" = --scripts ]; then
    held_scripts=${2:-}
    shift 2
fi
[ $# -ge 2 ] || { echo "usage: docs.sh [--windows] [--scripts 'SCRIPT...'] MESSAGES-DIR COMMAND..." >&2; exit 2; }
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

# The messages of each script: reused while newer than what made them,
# else made here, by the scripts run four at a time as CTest runs them.
stale=() unsure=''
for script in $held_scripts; do
    result=$dir/$script.result
    if [ ! -e "$result" ] ||
        [ -n "$(find "${program[-1]}" "$reasons_program" "$top/tests/e2e" "$top/tests/first-cases.txt" -newer "$result" 2>/dev/null | head -n 1)" ]; then
        stale+=("$script")
    fi
done
if [ ${#stale[@]} -gt 0 ]; then
    echo "running the end-to-end scripts whose messages are missing or older than the program or the scripts: ${stale[*]}"
    e2e_options=(--reasons "$reasons_program")
    [ "$windows" = 0 ] || e2e_options=(--windows "${e2e_options[@]}")
    for script in "${stale[@]}"; do
        while [ "$(jobs -rp | wc -l)" -ge 4 ]; do wait -n; done
        CASEGEN_MESSAGES=$dir/$script.txt bash "$top/tests/e2e/$script.sh" "${e2e_options[@]}" "${program[@]}" \
            >"$dir/$script.log" 2>&1 &
    done
    wait
fi
for script in $held_scripts; do
    verdict=$(cat "$dir/$script.result" 2>/dev/null) || verdict='did not finish'
    case $verdict in
    passed:* | skipped:*) ;;
    *)
        echo "e2e.$script: $verdict: a claim that only its rows print is passed over (see its log${stale[*]:+, $dir/$script.log})"
        unsure+="${unsure:+, }e2e.$script"
        ;;
    esac
done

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
    if [ -n "$unsure" ]; then
        echo "could not check: $1: $2, printed by no row; these scripts did not pass: $unsure"
    elif [ -n "$skipped" ]; then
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
# The line of a document's source at which the Perl regular expression
# first matches, white space and line ends alike: "FILE:LINE" (or "FILE:?").
line_of() {
    local at
    at=$(perl -0777 -ne 'BEGIN { $re = shift } if (/$re/) { print 1 + (() = substr($_, 0, $-[0]) =~ /\n/g) }' \
        "$2" "$top/$1")
    echo "$1:${at:-?}"
}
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
            fail "$(if [ "$table" = README.md ]; then line_of README.md '(?m)^\| status'; else line_of casegen.1 '\.Sh EXIT STATUS'; fi): rows saw exit status $s, which its table of statuses lacks"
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
            fail "$(line_of casegen.1 '\.Sh DIAGNOSTICS'): $(basename "$file" .txt) rows printed '$message', which DIAGNOSTICS lacks"
    done < <(sort -u "$file")
done

# --- usage and version ----------------------------------------------------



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
    fail "$(line_of CMakeLists.txt '(?m)^project\('): the project's VERSION is not $number, which --version prints"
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
            fail "$(line_of "$doc" "\\b$status for\\b|\\(status $status\\)"): gives status $status for $sig, which is $((128 + n))"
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

# The machines the README says each release archive runs on are those its
# preset builds for: each preset that names an archive (CASEGEN_ARCHIVE)
# has its row in the README's table, which says what its target and CPU
# (ZIG_TARGET, ZIG_CPU) run on, in the words below; and each row of the
# table is a preset's archive. A new target or CPU needs its words here.
declare -A runs_on=(
    ['x86_64-linux-musl ']='every x86-64 processor'
    ['x86-linux-musl i686']='i686 (Pentium Pro) and later'
    ['aarch64-linux-musl ']='ARMv8.0 (ARMv8-A) and later'
    ['arm-linux-musleabihf generic+v7a+vfp3d16-neon-d32']='ARMv7-A and later with VFPv3-D16, NEON not needed|not the ARMv6 boards'
    ['mips-linux-musl mips32+soft_float']='MIPS32 releases 1 to 5, with or without an FPU (soft float)|not release 6')
archive_rows=$(grep -nE '^\| `linux-[a-z0-9_]+`' "$top/README.md")
while IFS="|" read -r archive deb target cpu; do
    row=$(grep -E "^[0-9]+:\| \`$archive\`(, \`$deb\`)? \|" <<<"$archive_rows")
    words=${runs_on["$target $cpu"]:-}
    if [ -z "$row" ]; then
        fail "$(line_of README.md '(?m)^\| archive \| runs on'): the table of machines has no row of $archive${deb:+ and $deb}, as its preset makes"
    elif [ -z "$words" ]; then
        fail "tests/docs.sh: no words for what $target${cpu:+ with CPU $cpu} (the $archive preset) runs on"
    else
        flat_row=$(tr -s ' ' <<<"${row#*:}")
        IFS='|' read -ra claims <<<"$words"
        for claim in "${claims[@]}"; do
            grep -qF -- "$claim" <<<"$flat_row" ||
                fail "README.md:${row%%:*}: does not say that $archive runs on '$claim', as its preset builds it for $target${cpu:+ with CPU $cpu}"
        done
        echo "ok    README.md:${row%%:*}: $archive runs on what $target${cpu:+ $cpu} does"
    fi
done < <(perl -MJSON::PP -0777 -ne 'my %p = map { $_->{name} => $_ } @{decode_json($_)->{configurePresets}};
    sub var { my ($p, $v) = @_; return $p->{cacheVariables}{$v} // ""
        if exists $p->{cacheVariables}{$v} || !$p->{inherits};
        for (ref $p->{inherits} ? @{$p->{inherits}} : ($p->{inherits})) { my $x = var($p{$_}, $v); return $x if $x ne "" } "" }
    for my $n (sort keys %p) { my $a = var($p{$n}, "CASEGEN_ARCHIVE"); next if $a eq "";
        print join("|", $a, map { var($p{$n}, $_) } qw(CASEGEN_DEB_ARCH ZIG_TARGET ZIG_CPU)), "\n" }' "$top/CMakePresets.json")
made=$(perl -MJSON::PP -0777 -ne 'print "$_->{cacheVariables}{CASEGEN_ARCHIVE}\n"
    for grep { $_->{cacheVariables}{CASEGEN_ARCHIVE} } @{decode_json($_)->{configurePresets}}' "$top/CMakePresets.json")
while IFS=: read -r at archive; do
    grep -qxF -- "$archive" <<<"$made" || fail "README.md:$at: gives the machines of $archive, which no preset makes"
done < <(sed -E 's/^([0-9]+):\| `([^`]+)`.*/\1:\2/' <<<"$archive_rows")

# The ranges of the numbers in the case files are those that the rows hold
# every case file they write to (tests/e2e/lib.sh).
eval "$(grep -E '^case_max_[a-z]+=[0-9]+$' "$top/tests/e2e/lib.sh")"
[ -n "${case_max_steps:-}" ] || fail "tests/e2e/lib.sh: no case_max_ bounds"
flat_readme=$(tr '\n' ' ' <"$top/README.md" | sed 's/  */ /g')
needs_mandoc "the case ranges the manual's FILES gives" || true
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

# --- what a reader copies ---------------------------------------------------

# Every casegen command that the docs write is taken with its arguments:
# in README.md and HACKING.md each command of a code span or code block
# (sessions and tables included) with the words after casegen up to the
# end of the command, in the manual as rendered each "casegen" followed by
# options. Run so, with a count of 0, in a scratch directory, the program
# refuses none of them (casegen.exe's commands too: the options are the
# same). What only the Windows program takes, /?, is held on its build.
doc_commands() {
    local doc
    for doc in README.md HACKING.md; do
        grep -n '' "$top/$doc" | perl -ne 'chomp; my ($n, $l) = split /:/, $_, 2;
            my @code = $l =~ /^    (.*)/ ? ($1) : ($l =~ /`([^`]+)`/g);
            for (@code) {
                s/^[\$>] //;
                while (/(?:^|[|;&]\s*|(?<![\w\$])\(\s*)(?:\S*\/)?(casegen(?:\.exe)?)(?=\s|$|[|;&)])((?:\s+[^\s|;&()<>`]+)*)/g) {
                    my ($p, $a) = ($1, $2); $a =~ s/^\s+//; print "'"$doc"':$n\t$p\t$a\n";
                }
            }'
    done
    [ "$have_mandoc" = 0 ] || grep -n '' <<<"$manual" | perl -ne 'chomp; my ($n, $l) = split /:/, $_, 2;
        while ($l =~ /(?<![\w.\/-])(casegen(?:\.exe)?)(?=\s|$|[|;&)])((?:\s+(?:-[^\s,.;:)]+|\/\?))*)/g) {
            my ($p, $a) = ($1, $2); $a =~ s/^\s+//; print "casegen.1:$n\t$p\t$a\n" if $a ne "";
        }'
}
mkdir "$work/commands"
needs_mandoc "the casegen commands of the manual, its Windows session's included" || true
declare -A refusal=()
n=0
while IFS=$'\t' read -r at name args; do
    n=$((n + 1))
    if [[ $at == casegen.1:* ]]; then
        # The source line: in a session, or as .Nm and .Fl in prose.
        first=${args%% *}
        at=$(line_of casegen.1 "(?:casegen(?:\\.exe)?|\\.Nm)\\s+(?:\\.(?:Op\\s+)?Fl\\s+)?-?${first#-}")
    fi
    if [ "$windows" = 0 ] && [[ " $args " == *' /? '* ]]; then
        echo "other platform: $at: $name $args"
        continue
    fi
    if [ -z "${refusal[x$args]+set}" ]; then
        read -r -a words <<<"$args"
        refusal[x$args]=$(cd "$work/commands" && timeout 60 "${program[@]}" "${words[@]}" <<<0 2>&1 >/dev/null |
            tr -d '\r' | grep -E '^casegen: (unknown option|unexpected option|unexpected argument) ' | head -n 1)
    fi
    if [ -z "${refusal[x$args]}" ]; then
        echo "ok    $at: $name $args"
    else
        fail "$at: writes the command '$name $args', which casegen refuses: ${refusal[x$args]}"
    fi
done < <(doc_commands)
[ "$n" -ge 5 ] || fail "only $n casegen commands found in the docs"
# An option a README table names is one that --help lists.
help_options=$(sed -n 's/^  \([-/][^ ,]*\(, [-/][^ ,]*\)*\).*/\1/p' <<<"$help" | sed 's/, /\n/g')
while IFS=: read -r at option; do
    grep -qxF -- "$option" <<<"$help_options" || fail "README.md:$at: names option $option, which --help does not list"
done < <(grep -n '^|' "$top/README.md" | perl -ne 'my ($n, $l) = split /:/, $_, 2; print "$n:$1\n" while $l =~ /`(-[^`\s]*)`/g')

# Every exit status given in prose, a list of them ("160, 161 or 162") or
# one in parentheses ("(status 137)") included: one below 128 is one that
# the document's table gives (HACKING.md's: the README's); one above is 128 plus a signal's number,
# of a signal its sentence names, or of the numbers its paragraph gives
# ("32 to 34"), which must then be all of them. The numbers of the
# signals that the C library keeps ("32 and 33 with glibc") are those of
# the build's C library.
rtmin=$(signal_number SIGRTMIN)
for doc in README.md HACKING.md casegen.1; do
    [ "$doc" != casegen.1 ] || needs_mandoc "the statuses listed in the manual's prose" || continue
    if [ "$doc" != casegen.1 ]; then
        # (HACKING.md's, the program's, against the README's table.)
        text=$(grep -v '^|' "$top/$doc" | grep -v '^    ') table=$(readme_statuses)
    else
        text=$(awk '/^EXIT STATUS/ { on = 1; next } /^[A-Z]/ { on = 0 } !on' <<<"$manual") table=$(manual_statuses)
    fi
    given=$(cut -d'|' -f1 <<<"$table")
    while IFS='|' read -r statuses sigs bare before; do
        first=${statuses%%,*}
        # Its line: by the words before it in its sentence, else by itself.
        phrase="(?:status|exits?)(?:\\s+with)?\\s+$first\\b"
        at=$(line_of "$doc" "${before:+${before// /\\W+}\\W+}$phrase")
        [[ $at != *:\? ]] || at=$(line_of "$doc" "$phrase")
        wanted=''
        if [ -n "$bare" ]; then
            for b in ${bare//,/ }; do wanted+="$((128 + b)),"; done
        else
            for sig in ${sigs//,/ }; do
                k=$(signal_number "$sig")
                [ -z "$k" ] || wanted+="$((128 + k)),"
            done
        fi
        high=''
        for s in ${statuses//,/ }; do
            if ((s < 128)); then
                grep -qxF -- "$s" <<<"$given" || fail "$at: gives status $s, which $([ "$doc" = casegen.1 ] && echo "its" || echo "README.md's") table of statuses lacks"
            else
                high+="$s,"
                [[ ,$wanted == *",$s,"* ]] ||
                    fail "$at: gives status $s, which is not 128 plus the number of a signal its sentence names (${sigs:-none}) or its paragraph gives (${bare:-none})"
            fi
        done
        [ -z "$bare" ] || [ -z "$high" ] ||
            [ "$(tr ',' '\n' <<<"$high" | sort -n | paste -sd,)" = "$(tr ',' '\n' <<<"$wanted" | sort -n | paste -sd,)" ] ||
            fail "$at: gives statuses ${high%,}, not all of ${wanted%,}, which its paragraph's signals make"
        echo "ok    $at: status ${statuses//,/, }"
    done < <(awk '{ sub(/^ +/, ""); printf "%s ", $0 } /^$/ { print "" }' <<<"$text" | perl -ne '
        my $p = $_;
        my %bare;
        while ($p =~ /\b(\d+) (and|to) (\d+)\b/g) {
            next if $1 > 64 || $3 > 64 || $1 >= $3;
            if ($2 eq "to") { $bare{$_} = 1 for $1 .. $3 } else { $bare{$1} = $bare{$3} = 1 }
        }
        for my $s (split /(?<=[.!?])\s+(?=[A-Z`])/, $p) {
            my %sigs = map { $_ => 1 } $s =~ /\b(SIG[A-Z0-9]+)\b/g;
            while ($s =~ /(?<![\w-])(?:status(?:es)?|exits?)(?: with)?\s+(\d+(?:(?:,\s*|,?\s+(?:or|and)\s+)\d+)*)\b/g) {
                my $start = $-[0];
                my @n = $1 =~ /(\d+)/g;
                my @before = substr($s, 0, $start) =~ /([A-Za-z]+)\W+([A-Za-z]+)\W+([A-Za-z]+)\W*$/;
                print join(",", @n), "|", join(",", sort keys %sigs), "|", join(",", sort { $a <=> $b } keys %bare), "|@before\n";
            }
        }')
    # The signals the C library keeps below SIGRTMIN.
    while IFS=' ' read -r from how to lib; do
        [ "$lib" = "$libc" ] && [ -n "$rtmin" ] || continue
        if [ "$how" = to ]; then said="$from-$to"; else said="$from,$to"; fi
        if [ "$how" = to ]; then want="32-$((rtmin - 1))"; else want="32,$((rtmin - 1))"; fi
        [ "$said" = "$want" ] ||
            fail "$(line_of "$doc" "$from (?:and|to) $to with $lib"): says $libc keeps $said below SIGRTMIN; this build's SIGRTMIN is $rtmin"
    done < <(perl -ne 'print "$1 $2 $3 $4\n" while /\b(\d+) (and|to) (\d+) with (glibc|musl)\b/g' <<<"$(tr '\n' ' ' <<<"$text")")
done

# Each platform's statuses are the same in the README as in the manual.
if needs_mandoc "the README's statuses against the manual's, each platform's"; then
    both=$(manual_statuses | cut -d'|' -f1,2 | sort)
    while IFS='|' read -r s p at; do
        grep -qxF -- "$s|$p" <<<"$both" ||
            fail "README.md:$at: gives status $s for $p, which the manual's EXIT STATUS gives for $(grep "^$s|" <<<"$both" | cut -d'|' -f2 | paste -sd' ' | sed 's/^$/none/')"
    done < <(readme_statuses)
    while IFS='|' read -r s p; do
        readme_statuses | cut -d'|' -f1,2 | grep -qxF -- "$s|$p" ||
            fail "$(line_of casegen.1 "\\.It $s\\b"): the manual gives status $s for $p, which README.md's table does not"
    done <<<"$both"
fi

# The packages that the README and HACKING.md install lines name (the
# ones after "Debian's", and any named as only a package is, such as
# libgtest-dev or wine32:i386) are ones that .ci/run installs.
ci_packages=$(perl -0777 -ne 'print "$1\n" while /\bpackages\+?=\(([^)]*)\)/g' "$top/.ci/run" | tr -s ' \n' '\n\n' | sed '/^$/d' | sort -u)
for doc in README.md HACKING.md; do
    while IFS=: read -r at package; do
        grep -qxF -- "$package" <<<"$ci_packages" ||
            fail "$doc:$at: names the package $package, which .ci/run does not install"
    done < <(perl -0777 -ne '
        sub at { 1 + (() = substr($_, 0, $_[0]) =~ /\n/g) }
        while (/Debian\x27s\s+([^.;)]*)/g) {
            my $start = $-[1];
            for my $item (split /,\s*|\s+and\s+/, $1) {
                $item =~ s/`//g; $item =~ s/^\s+|\s+$//g;
                print at($start), ":$item\n" if $item =~ /^[a-z0-9][a-z0-9.+:-]*$/;
            }
        }
        while (/(?<![\w.\/+-])([a-z0-9][a-z0-9.+-]*(?:-dev|-multilib|-user-static|:i386)|(?:g\+\+|binutils)-[a-z0-9.+-]*[a-z0-9])(?![\w-])/g) {
            print at($-[1]), ":$1\n";
        }' "$top/$doc" | sort -u -t: -k2,2)
done

# The archives the docs name are those the release makes: for each preset
# that names its archive, casegen-VERSION-ARCHIVE.tar.gz and, with a Debian
# architecture, casegen_VERSION_ARCH.deb (CMakeLists.txt); for the Windows
# one, casegen-VERSION-win32.zip (CPack's name of a 32-bit Windows build).
presets_json() {
    perl -MJSON::PP -0777 -ne 'my $j = decode_json($_); my $what = shift @ARGV;
        for my $p (@{ $j->{configurePresets} }) {
            my $v = $p->{cacheVariables} || {};
            if ($what eq "archives") {
                print "$p->{name}\t$v->{CASEGEN_ARCHIVE}\t", ($v->{CASEGEN_DEB_ARCH} // ""), "\n" if $v->{CASEGEN_ARCHIVE};
            } elsif ($what eq "zig") {
                my @i = ref $p->{inherits} ? @{ $p->{inherits} } : ($p->{inherits} // ());
                print "$p->{name}\n" if grep { $_ eq "zig" } @i;
            }
        }
        if ($what eq "packages") { print "$_->{name}\n" for @{ $j->{packagePresets} } }
        if ($what eq "workflows") { print "$_->{name}\n" for @{ $j->{workflowPresets} } }' \
        "$top/CMakePresets.json" "$1"
}
archives=$(presets_json archives)
release_names=$(while IFS=$'\t' read -r preset archive deb; do
    echo "casegen-$number-$archive.tar.gz"
    [ -z "$deb" ] || echo "casegen_${number}_$deb.deb"
done <<<"$archives"; echo "casegen-$number-win32.zip")
for doc in README.md HACKING.md; do
    while IFS=: read -r at name; do
        named=$(sed -E "s/^casegen([-_])[0-9][0-9.]*[0-9]([-_])/casegen\\1$number\\2/" <<<"$name")
        grep -qxF -- "$named" <<<"$release_names" ||
            fail "$doc:$at: names the archive $name, which the release does not make (it makes $(paste -sd' ' <<<"$release_names"))"
    done < <(grep -noE 'casegen[-_][0-9][0-9.]*[0-9][-_][A-Za-z0-9_.-]*\.(tar\.gz|zip|deb)' "$top/$doc")
done
# The machines the README says have a Debian package are those that have
# one, both ways, and the one it says has none has none.
deb_archs=$(cut -f3 <<<"$archives" | sed '/^$/d' | sort)
said=$(perl -0777 -ne 'if (/machines Debian has\s*\(([^;)]*)/) { print "$_\n" for split /,\s*/, $1 }' "$top/README.md" | sort)
[ "$said" = "$deb_archs" ] ||
    fail "$(line_of README.md 'machines Debian has'): names the Debian machines $(paste -sd' ' <<<"$said"); the presets package for $(paste -sd' ' <<<"$deb_archs")"
count_word=$(grep -oE '(one|two|three|four|five|six|seven|eight|nine) machines Debian has' <<<"$flat_readme" | cut -d' ' -f1)
numbers=(zero one two three four five six seven eight nine)
[ -z "$count_word" ] || [ "$count_word" = "${numbers[$(wc -l <<<"$deb_archs")]:-many}" ] ||
    fail "$(line_of README.md 'machines\s+Debian has'): says $count_word machines Debian has; the presets package for $(wc -l <<<"$deb_archs")"

# The lists of targets and presets, held to CMakePresets.json both ways:
# the README's release-... presets and the release ones HACKING.md names
# are the package presets; HACKING.md's commands for the Zig presets are
# every preset that inherits zig; every workflow preset is in HACKING.md;
# the README's "Built and tested on" names the machine of every release
# archive and of every macOS preset; .ci/run's linux_targets are the
# Linux release archives.
package_presets=$(presets_json packages | sort)
same_set() { # WHERE WHAT LISTED WANTED
    local listed wanted
    listed=$(sed '/^$/d' <<<"$3" | sort -u) wanted=$(sed '/^$/d' <<<"$4" | sort -u)
    [ "$listed" = "$wanted" ] ||
        fail "$1: lists $2 $(paste -sd' ' <<<"$listed"); CMakePresets.json has $(paste -sd' ' <<<"$wanted")"
}
same_set "$(line_of README.md 'release-i686')" "the release presets" \
    "$(grep -oE '`release-[a-z0-9_]+`|--preset release-[a-z0-9_]+' "$top/README.md" | grep -oE 'release-[a-z0-9_]+')" \
    "$(grep '^release-' <<<"$package_presets")"
same_set "$(line_of HACKING.md '\*\*Make a release\.\*\*')" "the presets that package" \
    "$(perl -0777 -ne 'print "$1\n" while /\*\*Make a release\.\*\*(.*?)\n\n/s && $1 =~ /`((?:release-[a-z0-9_]+|windows))`/g' "$top/HACKING.md" |
        tr ' ' '\n' | grep -E '^(release-|windows$)')" "$package_presets"
same_set "$(line_of HACKING.md 'musl Linux and macOS')" "the Zig presets" \
    "$(perl -0777 -ne 'if (/\*\*musl Linux and macOS\*\*.*?\n\n((?:    .*\n)+)/s) { print "$_\n" for $1 =~ /--preset ([a-z0-9_-]+)/g }' "$top/HACKING.md")" \
    "$(presets_json zig)"
while read -r workflow; do
    grep -qE -- "(\`|--preset )$workflow(\`|[^a-z0-9_-]|\$)" "$top/HACKING.md" ||
        fail "$(line_of HACKING.md '(?m)^## Building elsewhere'): names no workflow preset $workflow, which CMakePresets.json has"
done < <(presets_json workflows)
tested=$(awk '/^## Built and tested on/ { on = 1; next } /^## / { on = 0 } on' "$top/README.md")
# (Its list item of the musl programs, the release ones.)
released=$(awk '/^- |^$/ { if (item ~ /musl/) print item; item = "" } /^- |^  / { item = item " " $0 }' <<<"$tested")
while IFS=$'\t' read -r preset archive deb; do
    machine=${archive#linux-}
    grep -qiE "(^|[^a-z0-9_])$machine([^a-z0-9_]|\$)" <<<"$released" ||
        fail "$(line_of README.md '(?m)^- Linux with musl'): does not name $machine, the machine of $preset's archive"
done <<<"$archives"
while read -r preset; do
    [[ $preset == macos-* ]] || continue
    grep -qE "macOS.*${preset#macos-}" <<<"$(tr '\n' ' ' <<<"$tested")" ||
        fail "$(line_of README.md '## Built and tested on'): does not name ${preset#macos-} for macOS ($preset)"
done < <(presets_json zig)
# (tests/package.sh knows the machine of every release archive.)
while IFS=$'\t' read -r preset archive deb; do
    grep -qE "^ *([a-z0-9_-]+ \| )*$archive( \| [a-z0-9_-]+)*\)" "$top/tests/package.sh" ||
        fail "$(line_of tests/package.sh "machine='"): has no machine for $archive, the archive of $preset"
done <<<"$archives"
same_set "$(line_of .ci/run 'linux_targets=\(')" "the Linux release targets" \
    "$(sed -n 's/^linux_targets=(\(.*\))$/\1/p' "$top/.ci/run" | tr ' ' '\n')" \
    "$(cut -f2 <<<"$archives" | grep '^linux-' | sed 's/^linux-//')"

# The paths outside the tree that the README and HACKING.md name in code
# (~/..., /usr/...), and the build settings (CASEGEN_..., ZIG_...), are
# named by the files they are about; a device or a system path exists here.
tree_files=("$top"/src "$top"/tools "$top"/cmake "$top"/tests "$top"/.ci "$top"/bench "$top"/CMakeLists.txt "$top"/CMakePresets.json)
for doc in README.md HACKING.md; do
    while IFS=: read -r at word; do
        case $word in
        '~/'* | '$HOME/'*)
            grep -rqF --exclude=docs.sh -- "${word#*/}" "${tree_files[@]}" ||
                fail "$doc:$at: names $word, which no file of the tree uses"
            ;;
        /*)
            [ -e "$word" ] || grep -rqF --exclude=docs.sh -- "$word" "${tree_files[@]}" ||
                fail "$doc:$at: names $word, which is not here and no file of the tree uses"
            ;;
        *)
            grep -rqwF --exclude=docs.sh -- "$word" "${tree_files[@]}" ||
                fail "$doc:$at: names the setting $word, which no file of the tree uses"
            ;;
        esac
    done < <(grep -n '' "$top/$doc" | perl -ne 'chomp; my ($n, $l) = split /:/, $_, 2;
            my @code = $l =~ /^    (.*)/ ? ($1) : ($l =~ /`([^`]+)`/g);
            for (@code) {
                print "$n:$1\n" while /(?:^|[\s=(])((?:~|\$HOME|\/(?:usr|etc|opt|var|dev))\/[^\s`,;)]*[^\s`,;).])/g;
                print "$n:$1\n" while /\b((?:CASEGEN|ZIG)_[A-Z0-9_]+)\b/g;
            }' | sort -u)
done

# HACKING.md's script that regenerates the pinned references runs as
# written, the build it makes being this one (its cmake commands do
# nothing), and gives the first cases and the digest that the rows hold.
if [ "$windows" = 1 ]; then
    echo "passed over: HACKING.md's regeneration script (run on the POSIX builds; the Windows files end lines with CR LF)"
else
    regen=$(sed -n "/<<'EOF_REGEN'\$/,/^    EOF_REGEN\$/p" "$top/HACKING.md" | sed 's/^    //')
    at=$(line_of HACKING.md "<<'EOF_REGEN'")
    mkdir -p "$work/regen/top/build/test" "$work/regen/top/tests" "$work/regen/bin"
    ln -s "$work/bin/casegen" "$work/regen/top/build/test/casegen"
    printf '#!/bin/sh\nexit 0\n' >"$work/regen/bin/cmake"
    chmod +x "$work/regen/bin/cmake"
    pinned=$(grep -oE '\b[0-9a-f]{64}\b' "$top/tests/e2e/cases.sh" | head -n 1)
    if [ -z "$regen" ]; then
        fail "$at: HACKING.md's regeneration script not found"
    elif ! got=$(cd "$work/regen/top" && PATH=$work/regen/bin:$PATH timeout 120 bash -c "$regen" 2>&1); then
        fail "$at: the regeneration script failed: $(tail -n 3 <<<"$got" | paste -sd' ')"
    elif [ "$(grep -oE '\b[0-9a-f]{64}\b' <<<"$got")" != "$pinned" ]; then
        fail "$at: the regeneration script printed '$got'; tests/e2e/cases.sh holds $pinned"
    elif ! cmp -s "$work/regen/top/tests/first-cases.txt" "$top/tests/first-cases.txt"; then
        fail "$at: the regeneration script wrote another tests/first-cases.txt than the tree's"
    else
        echo "ok    $at: the regeneration script gives the digest and first cases the rows hold"
    fi
fi

# The manual's date is the newest changelog entry's.
dd=$(sed -n 's/^\.Dd //p' "$top/casegen.1")
entry=$(sed -n 's/^ -- .*>  //p' "$top/packaging/changelog" | head -n 1)
[ -n "$dd" ] && [ "$(date -u -d "$dd" +%F 2>/dev/null)" = "$(date -u -d "$entry" +%F 2>/dev/null)" ] ||
    fail "$(line_of casegen.1 '(?m)^\.Dd'): .Dd is '$dd'; the newest entry of packaging/changelog is of '$entry'"

[ "$failed" = 0 ] && echo "docs: ok"
exit "$failed"
