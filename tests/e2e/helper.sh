#!/usr/bin/env bash
# The helper file itself: a row cannot pass by a mistake in the row, and a
# run that does not end is stopped. Each case is a small script of rows
# run with a stand-in for the program (a shell command, run by bash -c),
# with the exit status and a line of its report that it must give.
set -u
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
passed=0 failed=0 skipped=0
# The stand-in that must not outlive its row sleeps for a time of its own,
# so that pgrep finds it and no other run's.
nap=31.$$
# A stand-in for a wrapper that ends and leaves its program running, and
# one for the program that prints the C library's words.
printf 'sleep %s &\nexit 0\n' "$nap" >"$tmp/leave.sh"
printf '#!/bin/sh\necho ENOSPC No space left on device\n' >"$tmp/reasons" && chmod +x "$tmp/reasons"

while IFS='|' read -r name program want_status want_line rows; do
    if [[ $rows == *with_injection* ]] && ! command -v strace >/dev/null; then
        skipped=$((skipped + 1))
        echo "skip   $name: needs strace"
        continue
    fi
    printf '. %q\n%s\nfinish\n' "$here/lib.sh" "${rows//; /$'\n'}" >"$tmp/rows.sh"
    rm -f "$tmp/ran"
    (cd "$tmp" && LEAVE=$tmp/leave.sh timeout 60 bash rows.sh --reasons "$tmp/reasons" \
        bash -c "$program") >"$tmp/report" 2>&1
    status=$?
    why=''
    [ "$status" = "$want_status" ] || why="exit status $status, wanted $want_status; "
    grep -qxF -- "$want_line" "$tmp/report" || why+="no line '$want_line'; "
    [ ! -e "$tmp/ran" ] || why+='a skipped row ran a fixture; '
    if [ -z "$why" ]; then
        passed=$((passed + 1))
        echo "ok     $name"
    else
        failed=$((failed + 1))
        echo "FAIL   $name: $why"
        sed 's/^/    | /' "$tmp/report"
    fi
done <<EOF_CASES
a row that holds|true|0|ok     r|row r; run_casegen </dev/null; expect_status 0
a fault of the program|true|1|FAIL   r: exit status 0, wanted 1|row r; run_casegen </dev/null; expect_status 1
a misspelt helper|true|99|BROKEN r: its fixture could not be set up: command not found: expect_satus |row r; run_casegen </dev/null; expect_satus 0
a fixture that fails|true|99|BROKEN r: its fixture could not be set up: false|row r; fixture false; run_casegen </dev/null; expect_status 0
a skipped row|true|77|skip   r: not here|row r; skip 'not here'; fixture touch $tmp/ran; run_casegen </dev/null; expect_status 0
a run that does not end|sleep 30|1|FAIL   r: still running after 1 s, and killed|row r; with_time_limit 1; run_casegen </dev/null
a wrapped run that does not end|sleep $nap|1|FAIL   r: still running after 1 s, and killed|row r; with_wrapper timeout 60; with_time_limit 1; run_casegen </dev/null; pgrep -fx 'sleep $nap' >/dev/null && fail 'the program outlived its time limit'
a program left running by its wrapper|bash \$LEAVE|1|FAIL   r: left processes running when the command ended, killed|row r; run_casegen </dev/null; pgrep -fx 'sleep $nap' >/dev/null && fail 'it outlived the row'
the line end of a message|printf 'x\n'|0|ok     r|row r; run_casegen </dev/null; expect_stdout x
a message without its line end|printf 'x'|1|FAIL   r: standard output differs (diff above)|row r; run_casegen </dev/null; expect_stdout x
a message with its line end doubled|printf 'x\n\n'|1|FAIL   r: standard output differs (diff above)|row r; run_casegen </dev/null; expect_stdout x
a run that writes files without end|i=0; while :; do i=\$((i + 1)); : >.\$i.in; done|1|FAIL   r: a runaway: killed once its directory held more than launch.pl lets a row write|row r; run_casegen </dev/null
a run that writes a file without end|yes >.1.in|1|FAIL   r: a runaway: killed once its directory held more than launch.pl lets a row write|row r; run_casegen </dev/null
standard error with no reader|echo x >&2|0|ok     r|row r; with_stderr_gone; run_casegen </dev/null; expect_status $((128 + $(kill -l PIPE)))
a skipped row's expected message, kept for the docs test|true|0|casegen: x|messages=$tmp/m.txt; row r; skip 'not here'; expect_stderr 'casegen: x'; row s; run_casegen </dev/null; cut -f4 $tmp/m.unseen
an injection that never fires|true|99|BROKEN r: its fixture could not be set up: no injection fired: the program made no such call|row r; with_injection -e trace=mkdir -e inject=mkdir:error=EIO; run_casegen </dev/null; expect_status 0
EOF_CASES

echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" = 0 ]
