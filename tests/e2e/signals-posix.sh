#!/usr/bin/env bash
# The stop signals that only a POSIX program receives, and how a second
# signal and an ignored one are taken.
. "$(dirname "$0")/lib.sh"
every_row=(linux_only 'Windows sends no such signal, and under Wine it ends Wine itself')
big=1000000000

# Each stop from outside: every signal whose default action ends a program
# and that something else sends (SIGIO is SIGPOLL on Linux), a real-time
# one from the middle of the range among them. The run is held at case 3
# (a FIFO at .3.in) when the signal comes: the case is finished once the
# FIFO is read, and the run ends by the signal right after it. No core
# file: SIGQUIT and SIGXCPU would leave one in the row's directory.
for sig in INT TERM HUP QUIT ALRM USR1 USR2 PIPE XCPU VTALRM PROF IO PWR STKFLT \
    RTMIN RTMIN+5 RTMAX; do
    row "stopped by SIG$sig"
    with_limit --core=0
    fixture mkfifo .3.in
    start_casegen <<<10
    wait_held_at_fifo
    send "$sig"
    read_fifo .3.in "$root/$n.fifo-line"
    wait_casegen
    expect_ended_by "$sig"
    expect_stderr
    expect_files $(cases 3)
    expect_cases_whole 2
    expect_as_written "$root/$n.fifo-line" .3.in
    expect_as_written .3.out .3.out
done

# timeout(1) signals the program and then its whole process group: the
# same stop, twice.
row 'stopped by timeout'
with_wrapper timeout -s TERM 0.3
start_casegen <<<$big
wait_casegen
expect_status 124
expect_stderr
expect_whole_cases

# A signal ignored at start (nohup) stays ignored: sent while the run is
# held at case 3, it does not stop it.
row 'SIGHUP ignored at start'
with_ignored HUP
fixture mkfifo .3.in
start_casegen <<<10
wait_held_at_fifo
send HUP
read_fifo .3.in "$root/$n.fifo-line"
wait_casegen
expect_status 0
expect_stderr
expect_files $(cases 10)
expect_as_written "$root/$n.fifo-line" .3.in
expect_cases_whole 2

# A run ended by a signal leaves a shared standard input, a regular file,
# as a run that ends by itself does: just after the count.
row 'standard input left after a stop'
fixture mkfifo .3.in
fixture printf '10\nthe rest\n' >"$root/$n.input"
{
    start_casegen
    wait_held_at_fifo
    send TERM
    read_fifo .3.in "$root/$n.fifo-line"
    wait_casegen
    cat >"$root/$n.rest"
} <"$root/$n.input"
expect_ended_by TERM
expect_files $(cases 3)
compare_output 'what was left' "$root/$n.rest" 'the rest'

# A case stuck on a FIFO no one reads: the first signal waits for it, and
# so does a second one right after it (the same stop, sent twice); one a
# second later ends the program at once.
row 'second signal ends a stuck case'
fixture mkfifo .3.in
start_casegen <<<10
wait_held_at_fifo
send INT
pause 0.2
send INT
pause 0.2
running || fail 'the program did not wait for the stuck case'
pause 1
send INT
wait_casegen
expect_ended_by INT
expect_files .1.in .1.out .2.in .2.out .3.in
[ -p .3.in ] || fail '.3.in is no longer the FIFO'

finish
