#!/usr/bin/env bash
# The helper file itself: a row cannot pass by a mistake in the row, and a
# run that does not end is stopped. Each case is a small script of rows
# run with a stand-in for the program (a shell command, run by bash -c),
# with the exit status and a line of its report that it must give. Then
# the scripts of rows themselves: each one registered, and none running
# the program but through the launcher.
# usage: helper.sh [SCRIPT...]
#   SCRIPT  the name of each script that tests/CMakeLists.txt registers
#           (input for input.sh): given none, that check is skipped.
set -u
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
passed=0 failed=0 skipped=0
# The stand-in that must not outlive its row sleeps for a time of its own,
# so that pgrep finds it and no other run's.
nap=31.$$
# A stand-in for a wrapper that ends and leaves its program running, and
# one for the program that prints the C library's words (those lib.sh asks
# for as it starts, and no other).
printf 'sleep %s &\nexit 0\n' "$nap" >"$tmp/leave.sh"
printf '%s\n' 'ENOSPC No space left on device' 'EISDIR Is a directory' 'ELOOP Too many levels of symbolic links' \
    'EFBIG File too large' >"$tmp/words"
printf '#!/bin/sh\ncat %q\n' "$tmp/words" >"$tmp/reasons" && chmod +x "$tmp/reasons"

while IFS='|' read -r name program want_status want_line rows; do
    if [[ $rows == *strace* || $rows == *with_injection* ]] && ! command -v strace >/dev/null; then
        skipped=$((skipped + 1))
        echo "skip   $name: needs strace"
        continue
    fi
    printf '. %q\n%s\nfinish\n' "$here/lib.sh" "${rows//; /$'\n'}" >"$tmp/rows.sh"
    rm -f "$tmp/ran"
    (cd "$tmp" && LEAVE=$tmp/leave.sh CASEGEN_MESSAGES=$tmp/messages.txt timeout 60 bash rows.sh \
        --reasons "$tmp/reasons" bash -c "$program") >"$tmp/report" 2>&1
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
a fixture's file that cannot be written|true|99|BROKEN r: its fixture could not be set up: printf x >$tmp/none/f|row r; fixture_to $tmp/none/f printf x; run_casegen </dev/null; expect_status 0
a skipped row's fixture file|true|77|skip   r: not here|row r; skip 'not here'; fixture_to $tmp/ran printf x; run_casegen </dev/null; expect_status 0
a fixture's file opened by the row, and failing|true|99|BROKEN r: its fixture could not be set up: line 3 of rows.sh failed: fixture printf x > $tmp/none/f|row r; fixture printf x >$tmp/none/f; run_casegen </dev/null; expect_status 0
a fixture's file opened by the row|true|99|BROKEN r: its fixture could not be set up: a fixture's output sent elsewhere by the row (fixture_to FILE CMD... writes a file)|row r; fixture printf x >$tmp/f; run_casegen </dev/null; expect_status 0
a reason the reasons program lacks|echo x >&2|99|BROKEN r: its fixture could not be set up: no reason for EBADF (tests/reasons.cpp prints none)|row r; run_casegen </dev/null; expect_stderr "x: \$(reason EBADF)"
standard input closed|! [ /proc/\$\$/fd/0 -ef /dev/null ]|0|ok     r|row r; with_stdin_closed; run_casegen </dev/null; expect_status 0
a reference run that leaves a process running|case \$PWD in */reference-*) bash \$LEAVE ;; esac|1|FAIL   r: a run of 1 cases failed|row r; run_casegen </dev/null; expect_cases_whole 1; pgrep -fx 'sleep $nap' >/dev/null && fail 'it outlived the row'
strace's notes, in a row that broke|echo 'strace: a note' >&2; echo 'casegen: said' >&2|99|ok     s|row r; with_wrapper strace -o /dev/null; start_casegen </dev/null; wait_ended_within 30; framework_failure 'on purpose'; row s; run_casegen </dev/null; grep -q '^strace: ' "\$messages" && fail 'a note of strace kept'; grep -qx 'casegen: said' "\$messages" || fail 'the message lost'
EOF_CASES

# Every script of rows here is registered, or it never runs: each *.sh
# but lib.sh and held.sh (sourced by the scripts) and this one.
if [ $# = 0 ]; then
    skipped=$((skipped + 1))
    echo "skip   every script registered: no names given"
else
    left_out=''
    for script in "$here"/*.sh; do
        name=$(basename "$script" .sh)
        case " lib held helper $* " in
        *" $name "*) ;;
        *) left_out+=" $name.sh" ;;
        esac
    done
    if [ -z "$left_out" ]; then
        passed=$((passed + 1))
        echo "ok     every script registered"
    else
        failed=$((failed + 1))
        echo "FAIL   every script registered: not in e2e_scripts of tests/CMakeLists.txt, so never run:$left_out"
    fi
fi

# The program runs through the launcher alone: every command of the
# scripts (its continued lines joined) that runs the program's command
# runs launch.pl.
around=$(cd "$here" && for script in *.sh; do
    sed -e :a -e '/\\$/N; s/\\\n//; ta' "$script" | grep -F '"${casegen[@]}"' | grep -v -F '"$launch"' |
        sed "s|^ *|$script: |"
done)
if [ -z "$around" ]; then
    passed=$((passed + 1))
    echo "ok     every run through the launcher"
else
    failed=$((failed + 1))
    echo "FAIL   every run through the launcher: these run the program around it:"
    sed 's/^/    | /' <<<"$around"
fi

echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" = 0 ]
