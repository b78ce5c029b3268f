#!/usr/bin/env bash
# End-to-end checks of casegen, run as a user runs it: each row of the table
# below starts the program once, in a new empty directory.
#
# usage: e2e.sh [--windows] COMMAND...
#   COMMAND is the program, with any launcher in front of it.
#   --windows: the program writes CR LF line ends, and rows that need a
#   Linux device (/dev/full) or a directory as standard input are skipped.
set -u

windows=0
if [ "${1:-}" = --windows ]; then
    windows=1
    shift
fi
[ $# -ge 1 ] || { echo "usage: e2e.sh [--windows] COMMAND..." >&2; exit 2; }
casegen=("$@")
# Each run starts in its own directory, so a relative program path is made absolute.
if [[ ${casegen[0]} == */* ]]; then
    casegen[0]=$(cd "$(dirname "${casegen[0]}")" && pwd)/$(basename "${casegen[0]}")
fi

eol='\n'
[ "$windows" = 0 ] || eol='\r\n'
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
passed=0 failed=0 skipped=0 n=0

# The names .1.in .1.out ... .N.in .N.out, in that order.
cases() {
    local k
    for ((k = 1; k <= $1; k++)); do printf '.%d.in .%d.out ' "$k" "$k"; done
}

# The text of the given files, one after another, with the platform's line
# ends read as LF; fails if any line ends otherwise than the platform writes
# them.
text() {
    cat -- "$@" >"$root/text" || return 1
    if [ "$windows" = 1 ]; then
        ! LC_ALL=C grep -qv $'\r$' "$root/text" || return 1
        tr -d '\r' <"$root/text"
    else
        ! LC_ALL=C grep -q $'\r' "$root/text" || return 1
        cat "$root/text"
    fi
}

# Every case file in the current directory is one well-formed line: three
# ascending positive numbers within the case ranges, or a step count >= 1.
well_formed() {
    local f line a b c
    for f in .*.in; do
        [ -f "$f" ] || continue
        line=$(text "$f") || return 1
        [ "$(wc -l <"$f")" = 1 ] || return 1
        [[ $line =~ ^([1-9][0-9]*)\ ([1-9][0-9]*)\ ([1-9][0-9]*)$ ]] || return 1
        a=${BASH_REMATCH[1]} b=${BASH_REMATCH[2]} c=${BASH_REMATCH[3]}
        ((a <= b && b <= c && a <= 10 && b <= 100 && c <= 1000000000)) || return 1
    done
    for f in .*.out; do
        [ -f "$f" ] || continue
        line=$(text "$f") || return 1
        [ "$(wc -l <"$f")" = 1 ] && [[ $line =~ ^[1-9][0-9]?$ ]] || return 1
    done
}

# A digest of cases 1 to N of the current directory, in case order.
digest() (
    set -o pipefail
    text $(cases "$1") | sha256sum | cut -d' ' -f1
)

# Runs casegen in directory DIR, after the shell FIXTURE, with standard input
# from file INPUT. Sets $status; output goes to DIR.stdout and DIR.stderr.
# Standard error passes through a pipe, so that limits a fixture sets on
# file writes do not stop the message.
start() {
    local dir=$1 fixture=$2 input=$3
    (cd "$dir" && eval "$fixture" && exec "${casegen[@]}" <"$input" >"$dir.stdout" 2>&3) 3>&1 |
        cat >"$dir.stderr"
    status=${PIPESTATUS[0]}
}

verdict() {
    local name=$1 why=$2
    if [ -z "$why" ]; then
        passed=$((passed + 1))
        echo "ok    $name"
    else
        failed=$((failed + 1))
        echo "FAIL  $name: $why"
    fi
}

# One row: name | needs | fixture | stdin | status | stderr | files | check
#   needs:   for rows that only Linux can set up, what they need; else -
#   fixture: shell run in the empty directory, in the program's own process
#   stdin:   printf %b text; @dir gives a directory as standard input
#   stderr:  extended regular expression for the whole of standard error,
#            empty for none
#   files:   shell words naming every entry left in the directory
#   check:   shell run in the directory afterwards; must succeed
row() {
    local name=$1 needs=$2 fixture=$3 input=$4 want=$5 err=$6 files=$7 check=$8
    n=$((n + 1))
    if [ "$needs" != - ] && [ "$windows" = 1 ]; then
        skipped=$((skipped + 1))
        echo "skip  $name: needs $needs, which Wine does not give"
        return
    fi
    local dir="$root/$n" why=""
    mkdir "$dir"
    if [ "$input" = @dir ]; then
        start "$dir" "$fixture" "$root"
    else
        printf '%b' "$input" >"$dir.stdin"
        start "$dir" "$fixture" "$dir.stdin"
    fi
    local got_files want_files
    got_files=$(cd "$dir" && ls -A | sort -V | tr '\n' ' ')
    want_files=$(cd "$dir" && eval "set -- $files; for w; do echo \"\$w\"; done" | sort -V | tr '\n' ' ')
    local got_err
    got_err=$(tr -d '\r' <"$dir.stderr")
    if [ "$status" != "$want" ]; then
        why="exit status $status, wanted $want"
    elif [ -s "$dir.stdout" ]; then
        why="wrote to standard output"
    elif [ -z "$err" ] && [ -n "$got_err" ]; then
        why="unexpected standard error: $got_err"
    elif [ -n "$err" ] && ! [[ $got_err =~ ^$err$ ]]; then
        why="standard error was '$got_err', wanted /$err/"
    elif [ "$got_files" != "$want_files" ]; then
        why="left '$got_files', wanted '$want_files'"
    elif ! (cd "$dir" && well_formed); then
        why="a case file is not well formed"
    elif ! (cd "$dir" && eval "$check"); then
        why="check failed: $check"
    fi
    verdict "$name" "$why"
}

first='[ "$(text .1.in)" = "1 8 643087035" ] && [ "$(text .1.out)" = 39 ]'
bad_input='casegen: (case count: (not a whole number|out of range)|standard input: no case count)'
old='printf "old old old$eol" >.1.in; printf "x$eol" >.2.out; printf "1 2 3$eol" >.9.in'
reason='[^:]+'

#   name / needs / fixture / stdin / status / stderr / files / check
row "count 0" - '' '0\n' 0 '' '' true
row "negative count" - '' '-7\n' 0 '' '' true
row "smallest count" - '' '-9223372036854775808' 0 '' '' true
row "count 1" - '' '1\n' 0 '' '$(cases 1)' "$first"
row "count 12" - '' '12\n' 0 '' '$(cases 12)' "$first"
row "leading zeros, plus" - '' '+0003' 0 '' '$(cases 3)' "$first"
row "blank lines first" - '' '\n\n \t\r\n  2\n' 0 '' '$(cases 2)' "$first"
row "words after count" - '' '2 abc 99\nmore\n' 0 '' '$(cases 2)' true
row "rerun over old files" - "$old" '2\n' 0 '' '$(cases 2) .9.in' \
    "$first"' && [ "$(text .2.out)" = 35 ] && [ "$(text .9.in)" = "1 2 3" ]'

for word in '' ' \n\t\n' abc 12abc 3.5 1e3 0x10 1,000 + - '- 5' 9223372036854775808 \
    -9223372036854775809 99999999999999999999999; do
    row "bad input '$word'" - '' "$word" 2 "$bad_input" '' true
done
row "unreadable input" 'a directory as standard input' '' @dir 2 \
    "casegen: standard input: $reason" '' true

# A file that cannot be created or written stops the run; earlier cases stay.
row "directory as .1.in" - 'mkdir .1.in' '3\n' 1 "casegen: \\.1\\.in: $reason" \
    '.1.in' '[ -d .1.in ]'
row "directory as .2.out" - 'mkdir .2.out' '3\n' 1 "casegen: \\.2\\.out: $reason" \
    '.1.in .1.out .2.in .2.out' "$first"' && [ -d .2.out ]'
row "full device at .1.in" /dev/full 'ln -s /dev/full .1.in' '3\n' 1 \
    'casegen: \.1\.in: No space left on device' '.1.in' '[ -L .1.in ]'
row "full device at .3.out" /dev/full 'ln -s /dev/full .3.out' '5\n' 1 \
    'casegen: \.3\.out: No space left on device' '$(cases 2) .3.in .3.out' "$first"' && [ -L .3.out ]'
# A regular file that was created but not written is removed.
row "no room for .1.in" 'a file size limit' 'trap "" XFSZ; ulimit -f 0' '3\n' 1 \
    'casegen: \.1\.in: File too large' '' true

# Same count, same files; a larger run begins with a smaller run's cases;
# and the files are the ones this program has always written.
for run in 300:a 300:b 500:c 3000:d; do
    mkdir "$root/${run#*:}"
    echo "${run%:*}" >"$root/${run#*:}.stdin"
    start "$root/${run#*:}" : "$root/${run#*:}.stdin"
    [ "$status" = 0 ] || echo "run of ${run%:*} cases: exit status $status"
done
why=""
a=$(cd "$root/a" && digest 300) || why="first run of 300 cases incomplete"
b=$(cd "$root/b" && digest 300) || why="second run of 300 cases incomplete"
c=$(cd "$root/c" && digest 300) || why="run of 500 cases incomplete"
[ -n "$why" ] || [ "$a" = "$b" ] || why="two runs differ"
[ -n "$why" ] || [ "$a" = "$c" ] || why="a larger run differs"
verdict "runs repeat exactly" "$why"
why=""
d=$(cd "$root/d" && digest 3000) || why="run of 3000 cases incomplete"
[ -n "$why" ] || [ "$d" = c28ba0bdc72517847550d2767fcc2503fa4a332af1dab9c429e3a7e422989d22 ] || why="3000 cases digest $d"
verdict "3000 cases as always" "$why"

echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" = 0 ]
