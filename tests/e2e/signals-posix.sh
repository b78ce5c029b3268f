#!/usr/bin/env bash
# The stop signals that only a POSIX program receives, sent from outside
# between two cases, and a signal ignored at start.
. "$(dirname "$0")/lib.sh"
every_row=(linux_only 'Windows sends no such signal, and under Wine it ends Wine itself')
big=1000000000

# Each stop from outside: every signal whose default action ends a program
# and that something else sends (SIGIO is SIGPOLL on Linux), a real-time
# one from the middle of the range among them. The run is held at case 3
# (a FIFO at .3.in) when the signal comes: the case is finished once the
# FIFO is read, and the run ends by the signal right after it. No core
# file: SIGQUIT and SIGXCPU would leave one in the row's directory. With no
# room for a queued signal (RLIMIT_SIGPENDING 0, as when the user's other
# processes hold the queue full), the kernel refuses a real-time signal that
# a program raises at itself: casegen still ends by the stop.
while read -r sig queue; do
    row "stopped by SIG$sig${queue:+, the queue of signals $queue}"
    if [ -z "${words[SIG${sig%%[+-]*}]:-}" ]; then
        skip "the program's C library has no SIG$sig"
    elif [ -z "$(signum "$sig")" ]; then
        skip "qemu-user has no host signal for the program's SIG$sig"
    fi
    with_limit --core=0 ${queue:+--sigpending=0}
    fixture mkfifo .3.in
    start_casegen <<<10
    wait_held_at_fifo
    send_and_read "$sig" .3.in "$root/$n.fifo-line"
    wait_casegen
    expect_ended_by "$sig"
    expect_stderr
    expect_files $(cases 3)
    expect_cases_whole 2
    expect_as_written "$root/$n.fifo-line" .3.in
    expect_as_written .3.out .3.out
done <<'EOF_STOPS'
INT
TERM
HUP
QUIT
ALRM
USR1
USR2
PIPE
XCPU
VTALRM
PROF
IO
PWR
STKFLT
RTMIN
RTMIN+5
RTMAX
RTMIN+3 full
TERM full
EOF_STOPS

# timeout(1) signals the program and then its whole process group: the
# same stop, twice. With --preserve-status timeout's own status is the
# program's: 143 only if casegen ended by the SIGTERM. (timeout times out
# once the run is writing cases.)
row 'stopped by timeout'
with_wrapper timeout --preserve-status -s TERM 600
start_casegen <<<$big
wait_for_file .2.out
time_out
wait_casegen
expect_status 143
expect_stderr
expect_whole_cases

# A signal ignored at start (nohup) stays ignored: sent while the run is
# held at case 3, it does not stop it.
row 'SIGHUP ignored at start'
with_ignored HUP
fixture mkfifo .3.in
start_casegen <<<10
wait_held_at_fifo
send_and_read HUP .3.in "$root/$n.fifo-line"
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
fixture_to "$root/$n.input" printf '10\nthe rest\n'
{
    start_casegen
    wait_held_at_fifo
    send_and_read TERM .3.in "$root/$n.fifo-line"
    wait_casegen
    cat >"$root/$n.rest"
} <"$root/$n.input"
expect_ended_by TERM
expect_files $(cases 3)
compare_output 'what was left' "$root/$n.rest" 'the rest'

# As the first process of a PID namespace (a container started without an
# init; here unshare --fork --pid, as root), which the kernel lets no signal
# of default action that it sends itself end, every stop still ends casegen,
# with the status a shell gives for the end by it: while the count is
# awaited (standard input a FIFO that the program itself holds open),
# between cases (the run held at a FIFO at .3.in, read once the stop has
# come), in a case stuck at that FIFO, no one reading it (given up a second
# later), and in a check held writing its verdict (standard error a full
# pipe).
while read -r sig at; do
    row "as the first process of a PID namespace, SIG$sig $at"
    not_emulated 'the emulator would be the first process of the namespace'
    if active && ! { command -v unshare >/dev/null && unshare --fork --pid true 2>/dev/null; }; then
        skip 'needs root and unshare (util-linux) to start a PID namespace'
    fi
    with_time_limit 20
    with_wrapper unshare --fork --pid
    case $at in
    'while the count is awaited')
        fixture mkfifo "$root/$n.fifo"
        start_casegen <>"$root/$n.fifo"
        wait_held_in 'anon_pipe_read|pipe_read'
        send "$sig"
        ;;
    'between cases' | 'in a stuck case')
        fixture mkfifo .3.in
        start_casegen <<<10
        wait_held_at_fifo
        if [ "$at" = 'between cases' ]; then send_and_read "$sig" .3.in "$root/$n.fifo-line"; else send "$sig"; fi
        ;;
    'in a check')
        with_stderr_full
        start_casegen --check <<<1
        wait_held_in 'anon_pipe_write|pipe_write'
        send "$sig"
        ;;
    esac
    wait_casegen
    [ "$ended" = "exit $((128 + $(signum "$sig")))" ] ||
        fail "ended by '$ended', wanted 'exit $((128 + $(signum "$sig")))'"
    case $at in
    'between cases')
        expect_stderr
        expect_files $(cases 3)
        expect_cases_whole 2
        expect_as_written "$root/$n.fifo-line" .3.in
        ;;
    'in a stuck case')
        expect_stderr
        expect_files $(cases 2) .3.in
        expect_cases_whole 2
        [ -p .3.in ] || fail '.3.in is no longer the FIFO'
        ;;
    *) expect_files ;;
    esac
done <<'EOF_PID1'
INT while the count is awaited
TERM between cases
TERM in a stuck case
HUP in a check
EOF_PID1

# A signal ignored at start that comes while the handlers are being set
# (strace delivers it right after the call that sets its handler, which is
# found in a first run) stays ignored: the run goes on to its end.
row 'SIGHUP ignored at start, sent while the handlers are set'
needs_strace
not_emulated 'the emulator sets the handlers with calls of its own'
with_ignored HUP
with_wrapper "${strace[@]}" -o "$root/$n.calls" -e trace=rt_sigaction
run_casegen <<<10
at=''
if active; then
    at=$(grep -n '^rt_sigaction(SIGHUP, {sa_handler=0x' "$root/$n.calls" | head -n 1 | cut -d: -f1)
    [ -n "$at" ] || framework_failure 'the call that sets the handler of SIGHUP was not seen'
fi
# (strace marks no call whose signal it delivered: the row holds that the
# call it was aimed at was made again.)
with_wrapper "${strace[@]}" -o "$root/$n.calls-2" -e trace=rt_sigaction -e "inject=rt_sigaction:signal=SIGHUP:when=$at"
run_casegen <<<10
if active; then
    sed -n "${at}p" "$root/$n.calls-2" | grep -q '^rt_sigaction(SIGHUP, {sa_handler=0x' ||
        framework_failure 'the signal was not aimed at the call that sets the handler of SIGHUP'
fi
expect_status 0
expect_stderr
expect_files $(cases 10)
expect_cases_whole 10

finish
