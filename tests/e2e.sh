#!/usr/bin/env bash
# End-to-end checks of casegen, run as a user runs it: each row of the table
# below starts the program once, in a new empty directory.
#
# usage: e2e.sh [--windows] COMMAND...
#   COMMAND is the program, with any launcher in front of it.
#   --windows: the program writes CR LF line ends, reasons are the Windows
#   runtime's, and rows that only Linux can set up are skipped.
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
trap 'grep -q " $root/" /proc/mounts 2>/dev/null && umount "$root"/*/ 2>/dev/null; rm -rf "$root"' EXIT
passed=0 failed=0 broken=0 skipped=0 n=0

# The system's reasons for the failures that the rows make.
if [ "$windows" = 1 ]; then
    is_dir='Permission denied' loop='Invalid argument' too_large='Invalid argument'
else
    is_dir='Is a directory' loop='Too many levels of symbolic links' too_large='File too large'
fi

# Rows that fill a device mount a small tmpfs, which needs root and leave to
# mount.
can_mount=0
mkdir "$root/probe"
if mount -t tmpfs -o size=64k casegen-e2e "$root/probe" 2>/dev/null; then
    can_mount=1
    umount "$root/probe"
fi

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

# Cases 1 to N of the current directory, a line a file: NAME: LINE.
listing() {
    local k
    for ((k = 1; k <= $1; k++)); do
        printf '.%d.in: %s\n.%d.out: %s\n' "$k" "$(text ".$k.in")" "$k" "$(text ".$k.out")"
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
# file writes do not stop the message. A fixture may set stdout=closed to
# start the program with standard output closed, and wrap to a command that
# runs the program (strace, say). A fixture that fails leaves DIR.broken.
start() {
    local dir=$1 fixture=$2 input=$3
    (
        cd "$dir" || exit
        stdout=file wrap=
        eval "$fixture" || { touch "$dir.broken"; exit 1; }
        : >"$dir.stdout"
        if [ "$stdout" = closed ]; then
            exec $wrap "${casegen[@]}" <"$input" >&- 2>&3
        else
            exec $wrap "${casegen[@]}" <"$input" >"$dir.stdout" 2>&3
        fi
    ) 3>&1 | cat >"$dir.stderr"
    status=${PIPESTATUS[0]}
}

# Checks, in a row's directory after the run, that it holds exactly the
# complete cases 1 to K for some K >= 1, each as an uninterrupted run of K
# cases writes it. With "failed", the input file of case K+1 may be left
# too, and standard error must name the file that failed after them.
whole_cases() {
    local outs=(.*.out) k
    [ -e "${outs[0]}" ] || return 1
    k=${#outs[@]}
    local want got next=.$((k + 1)).in
    want=$(cases "$k")
    if [ "${1:-}" = failed ] && [ -e "$next" ]; then
        want="$want$next "
        next=.$((k + 1)).out
    fi
    got=$(ls -A | sort -V | tr '\n' ' ')
    [ "$got" = "$want" ] || return 1
    if [ "${1:-}" = failed ]; then
        grep -qF "casegen: $next: " "$dir.stderr" || return 1
    fi
    local ref="$dir.ref"
    mkdir "$ref" && echo "$k" >"$ref.stdin"
    start "$ref" : "$ref.stdin"
    [ "$status" = 0 ] && [ "$(digest "$k")" = "$(cd "$ref" && digest "$k")" ]
}

# Skips the row called name, saying why, when what it needs is not here:
# needs is - for nothing, "a tmpfs" for a tmpfs to mount, or else why
# Windows cannot set the row up.
skips() {
    local name=$1 needs=$2 why=
    if [ "$needs" = "a tmpfs" ]; then
        [ "$can_mount" = 1 ] || why="needs to mount a tmpfs, which this user may not"
    elif [ "$needs" != - ] && [ "$windows" = 1 ]; then
        why="Linux only: $needs"
    fi
    [ -n "$why" ] || return 1
    skipped=$((skipped + 1))
    echo "skip  $name: $why"
}

verdict() {
    local name=$1 why=$2
    if [ "$why" = broken ]; then
        broken=$((broken + 1))
        echo "BROKEN $name: its fixture could not be set up"
    elif [ -z "$why" ]; then
        passed=$((passed + 1))
        echo "ok    $name"
    else
        failed=$((failed + 1))
        echo "FAIL  $name: $why"
    fi
}

# One row: name | needs | fixture | stdin | status | stderr | files | check
#   needs:   what the row needs, as skips takes it
#   fixture: shell run in the empty directory, in the program's own process
#   stdin:   printf %b text; @dir gives a directory as standard input
#   stderr:  extended regular expression for the whole of standard error,
#            empty for none
#   files:   shell words naming every entry left in the directory, or @check
#            when the check looks at them
#   check:   shell run in the directory afterwards; must succeed
row() {
    local name=$1 needs=$2 fixture=$3 input=$4 want=$5 err=$6 files=$7 check=$8
    n=$((n + 1))
    ! skips "$name" "$needs" || return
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
    if [ -e "$dir.broken" ]; then
        why=broken
    elif [ "$status" != "$want" ]; then
        why="exit status $status, wanted $want"
    elif [ -s "$dir.stdout" ]; then
        why="wrote to standard output"
    elif [ -z "$err" ] && [ -n "$got_err" ]; then
        why="unexpected standard error: $got_err"
    elif [ -n "$err" ] && ! [[ $got_err =~ ^$err$ ]]; then
        why="standard error was '$got_err', wanted /$err/"
    elif [ "$files" != @check ] && [ "$got_files" != "$want_files" ]; then
        why="left '$got_files', wanted '$want_files'"
    elif ! (cd "$dir" && well_formed); then
        why="a case file is not well formed"
    elif ! (cd "$dir" && eval "$check"); then
        why="check failed: $check"
    fi
    grep -q " $dir " /proc/mounts 2>/dev/null && umount "$dir"
    verdict "$name" "$why"
}

first='[ "$(text .1.in)" = "1 8 643087035" ] && [ "$(text .1.out)" = 39 ]'
old='printf "old old old$eol" >.1.in; printf "x$eol" >.2.out; printf "1 2 3$eol" >.9.in'
# Fills the directory's own device: a tmpfs of 64 KiB holds only a few cases.
tmpfs='mount -t tmpfs -o size=64k casegen-e2e "$PWD" && cd "$PWD"'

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

# Input without a usable count: each word with the message it gets.
none='standard input: no case count' nan='case count: not a whole number'
range='case count: out of range'
while IFS='|' read -r word message; do
    row "bad input '$word'" - '' "$word" 2 "casegen: ${!message}" '' true
done <<'EOF'
|none
 \n\t\n|none
abc|nan
12abc|nan
3.5|nan
1e3|nan
0x10|nan
1,000|nan
+|nan
-|nan
- 5|nan
9223372036854775808|range
-9223372036854775809|range
99999999999999999999999|range
EOF
row "unreadable input" 'Wine takes no directory as standard input' '' @dir 2 \
    'casegen: standard input: Is a directory' '' true

# A file that cannot be created or written stops the run with the system's
# reason; earlier cases stay, and no empty or partial case file is left.
row "directory as .1.in" - 'mkdir .1.in' '3\n' 1 "casegen: \\.1\\.in: $is_dir" \
    '.1.in' '[ -d .1.in ]'
row "directory as .2.out" - 'mkdir .2.out' '3\n' 1 "casegen: \\.2\\.out: $is_dir" \
    '.1.in .1.out .2.in .2.out' "$first"' && [ -d .2.out ]'
row "directory as .1.in, stdout closed" - 'mkdir .1.in; stdout=closed' '3\n' 1 \
    "casegen: \\.1\\.in: $is_dir" '.1.in' '[ -d .1.in ]'
row "directory as .2.out, stdout closed" - 'mkdir .2.out; stdout=closed' '3\n' 1 \
    "casegen: \\.2\\.out: $is_dir" '.1.in .1.out .2.in .2.out' "$first"' && [ -d .2.out ]'
row "symbolic link loop at .2.in" - 'ln -s .2.in .2.in' '3\n' 1 "casegen: \\.2\\.in: $loop" \
    '.1.in .1.out .2.in' "$first"' && [ -L .2.in ]'
row "full device at .1.in" 'Wine has no /dev/full' 'ln -s /dev/full .1.in' '3\n' 1 \
    'casegen: \.1\.in: No space left on device' '.1.in' '[ -L .1.in ]'
row "full device at .3.out" 'Wine has no /dev/full' 'ln -s /dev/full .3.out' '5\n' 1 \
    'casegen: \.3\.out: No space left on device' '$(cases 2) .3.in .3.out' "$first"' && [ -L .3.out ]'
row "device fills up" "a tmpfs" "$tmpfs" '1000\n' 1 \
    'casegen: \.[0-9]+\.(in|out): No space left on device' @check 'whole_cases failed'
# A file-size limit: the file created but not written is removed. The Linux
# build ignores the signal that the limit sends itself; under Wine the signal
# would kill Wine, so the fixture ignores it first.
row "file size limit" 'its signal kills Wine itself' 'ulimit -f 0' '3\n' 1 \
    'casegen: \.1\.in: File too large' '' true
row "file size limit, signal ignored" - 'trap "" XFSZ; ulimit -f 0' '3\n' 1 \
    "casegen: \\.1\\.in: $too_large" '' true
# strace fails the close of .2.in; a sanitizer build's leak check cannot run
# under a tracer, so it is turned off for this row.
failed_close='export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0
    wrap="strace -o /dev/null -P $PWD/.2.in -e trace=close -e inject=close:error=EIO"'
row "failed close of .2.in" 'the Windows build cannot see a failed close' "$failed_close" '3\n' 1 \
    'casegen: \.2\.in: Input/output error' '$(cases 1)' "$first"

# A signal stops a run between cases: it ends by that signal and leaves
# exactly the whole cases 1 to K, as an uninterrupted run writes them.
# One row: name | needs | fixture | count | action | status | check
#   The program starts in the background in a new directory, after fixture,
#   with SIGINT at its default action (a non-interactive shell starts
#   background jobs with it ignored). Once .2.out is there, action runs with
#   $pid set and must succeed; then the row waits for the program and
#   checks its status, empty output, and check, run in the directory.
signal_row() {
    local name=$1 needs=$2 fixture=$3 count=$4 action=$5 want=$6 check=$7
    n=$((n + 1))
    ! skips "$name" "$needs" || return
    local dir="$root/$n" why="" waited=0 pid
    mkdir "$dir"
    (
        cd "$dir" || exit
        wrap=
        eval "$fixture" || { touch "$dir.broken"; exit 1; }
        exec env --default-signal=INT $wrap "${casegen[@]}" <<<"$count" >"$dir.stdout" 2>"$dir.stderr"
    ) &
    pid=$!
    while [ ! -e "$dir/.2.out" ] && kill -0 "$pid" 2>/dev/null && ((waited++ < 3000)); do
        sleep 0.01
    done
    [ -e "$dir/.$count.out" ] && touch "$dir.broken" # the run ended before the signal
    local acted=0
    eval "$action" || acted=$?
    # (the shell's own report of a job that a signal ended is not wanted)
    { wait "$pid"; } 2>/dev/null
    status=$?
    if [ -e "$dir.broken" ]; then
        why=broken
    elif [ "$acted" != 0 ]; then
        why="the program ended before this was done: $action"
    elif [ "$status" != "$want" ]; then
        why="exit status $status, wanted $want"
    elif [ -s "$dir.stdout" ] || [ -s "$dir.stderr" ]; then
        why="wrote '$(cat "$dir.stdout" "$dir.stderr")'"
    elif ! (cd "$dir" && eval "$check"); then
        why="check failed: $check"
    fi
    verdict "$name" "$why"
}

# How each signal ends a program: by the signal on Linux; the Windows
# runtime's default action for it exits with status 3.
ended_by() {
    if [ "$windows" = 1 ]; then echo 3; else echo $((128 + $(kill -l "$1"))); fi
}
no_term='Windows sends no SIGTERM or SIGHUP, and under Wine they end Wine itself'
big=1000000000

#   name / needs / fixture / count / action / status / check
signal_row "stopped by SIGINT" - '' $big 'kill -INT $pid' "$(ended_by INT)" whole_cases
signal_row "stopped by SIGTERM" "$no_term" '' $big 'kill -TERM $pid' "$(ended_by TERM)" whole_cases
signal_row "stopped by SIGHUP" "$no_term" '' $big 'kill -HUP $pid' "$(ended_by HUP)" whole_cases
# timeout(1) signals the program and then its whole process group: the
# same stop, twice.
signal_row "stopped by timeout" "$no_term" 'wrap="timeout -s TERM 0.3"' $big '' 124 whole_cases
signal_row "SIGHUP ignored at start" "$no_term" "trap '' HUP" 20000 'kill -HUP $pid' 0 \
    '[ "$(ls -A | wc -l)" = 40000 ] && [ -s .20000.out ]'
# A case stuck on a FIFO no one reads: the first signal waits for it, and
# so does a second one right after it (the same stop, sent twice); one a
# second later ends the program at once.
stuck='kill -INT $pid; sleep 0.2; kill -INT $pid; sleep 0.2; kill -0 $pid && sleep 1 && kill -INT $pid'
signal_row "second signal ends a stuck case" 'Wine does not wait on a FIFO' 'mkfifo .3.in' 10 \
    "$stuck" "$(ended_by INT)" '[ "$(ls -A | tr "\n" " ")" = ".1.in .1.out .2.in .2.out .3.in " ] && [ -p .3.in ]'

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
# The first cases in full, so that a change shows what it changed.
first_cases=$(dirname "$0")/first-cases.txt
if (cd "$root/d" && listing 50) >"$root/first-cases.txt" &&
    diff -u "$first_cases" "$root/first-cases.txt"; then
    verdict "first 50 cases as always" ""
else
    verdict "first 50 cases as always" "they differ from $first_cases (diff above)"
fi
why=""
d=$(cd "$root/d" && digest 3000) || why="run of 3000 cases incomplete"
[ -n "$why" ] || [ "$d" = c28ba0bdc72517847550d2767fcc2503fa4a332af1dab9c429e3a7e422989d22 ] || why="3000 cases digest $d"
verdict "3000 cases as always" "$why"

echo "$passed passed, $failed failed, $broken broken, $skipped skipped"
[ "$failed" = 0 ] && [ "$broken" = 0 ]
