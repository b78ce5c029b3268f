#!/usr/bin/env bash
# The stop signals that only a POSIX program receives, and how a second
# signal and an ignored one are taken.
. "$(dirname "$0")/lib.sh"
every_row=(linux_only 'Windows sends no such signal, and under Wine it ends Wine itself')
big=1000000000

# Each signal from outside whose default action ends a program (SIGIO is
# SIGPOLL on Linux). No core file: SIGQUIT and SIGXCPU would leave one in
# the row's directory.
for sig in TERM HUP QUIT ALRM USR1 USR2 PIPE XCPU VTALRM PROF IO; do
    row "stopped by SIG$sig"
    with_limit -c 0
    start_casegen <<<$big
    wait_for_file .2.out
    send $sig
    wait_casegen
    expect_ended_by $sig
    expect_stderr
    expect_whole_cases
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

# A signal ignored at start (nohup) stays ignored.
row 'SIGHUP ignored at start'
with_ignored HUP
start_casegen <<<20000
wait_for_file .2.out
send HUP
wait_casegen
expect_status 0
expect_stderr
[ "$(ls -A | wc -l)" = 40000 ] && [ -s .20000.out ] || fail 'not all 20000 cases were written'

# A case file that is a FIFO holds the run at case 3 while the signal comes:
# the case is finished once the FIFO is read, and the run stops right after
# it.
row 'stop at the case boundary'
mkfifo .3.in || framework_failure mkfifo
start_casegen <<<10
wait_for_file .2.out
pause 0.3
send TERM
read_fifo .3.in "$root/$n.fifo-line"
wait_casegen
expect_ended_by TERM
expect_stderr
expect_files .1.in .1.out .2.in .2.out .3.in .3.out
ref=$(reference 3) || framework_failure 'a run of 3 cases'
cmp -s "$root/$n.fifo-line" "$ref/.3.in" && cmp -s .3.out "$ref/.3.out" || fail 'case 3 is not whole'

# A case stuck on a FIFO no one reads: the first signal waits for it, and
# so does a second one right after it (the same stop, sent twice); one a
# second later ends the program at once.
row 'second signal ends a stuck case'
mkfifo .3.in || framework_failure mkfifo
start_casegen <<<10
wait_for_file .2.out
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
