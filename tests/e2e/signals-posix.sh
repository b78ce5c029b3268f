#!/usr/bin/env bash
# The stop signals that only a POSIX program receives, and how a second
# signal and an ignored one are taken.
. "$(dirname "$0")/lib.sh"
every_row=(linux_only 'Windows sends no such signal, and under Wine it ends Wine itself')
big=1000000000
# A sanitizer build's leak check cannot run under a tracer (the strace rows).
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0

# Each stop from outside: every signal whose default action ends a program
# and that something else sends (SIGIO is SIGPOLL on Linux), a real-time
# one from the middle of the range among them. The run is held at case 3
# (a FIFO at .3.in) when the signal comes: the case is finished once the
# FIFO is read, and the run ends by the signal right after it. No core
# file: SIGQUIT and SIGXCPU would leave one in the row's directory.
for sig in INT TERM HUP QUIT ALRM USR1 USR2 PIPE XCPU VTALRM PROF IO PWR STKFLT \
    RTMIN RTMIN+5 RTMAX; do
    row "stopped by SIG$sig"
    if [ -z "${words[SIG${sig%%[+-]*}]:-}" ]; then
        skip "the program's C library has no SIG$sig"
    elif [ -z "$(signum "$sig")" ]; then
        skip "qemu-user has no host signal for the program's SIG$sig"
    fi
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
# same stop, twice. With --preserve-status timeout's own status is the
# program's: 143 only if casegen ended by the SIGTERM.
row 'stopped by timeout'
with_wrapper timeout --preserve-status -s TERM 0.3
start_casegen <<<$big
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

# A case stuck on a FIFO that no one reads (.3.in): a stop waits for it a
# moment, then gives it up and ends by that stop, with no second signal
# needed; the FIFO is left as it stands. Alone, under timeout(1), and with
# the stop sent twice at once as timeout sends it, which is one stop: the
# case is not given up before its time, so reading the FIFO at once
# finishes it. Stuck in the open, or in a write into the FIFO whose buffer
# another program has filled (it holds the FIFO open for reading and
# writing, and reads nothing): the FIFO, not a file casegen made, is left.
for stuck in open write; do
    row "a stop gives up a case stuck in its $stuck of a FIFO"
    with_time_limit 10
    fixture mkfifo .3.in
    [ "$stuck" = open ] || hold_with 'the FIFO cannot be filled here' '
        sysopen(my $f, ".3.in", O_RDWR | O_NONBLOCK) or die "$!\n";
        1 while syswrite($f, "x" x 4096); open(my $h, ">", $ARGV[0]); close $h; sleep 30'
    start_casegen <<<10
    if [ "$stuck" = open ]; then wait_held_at_fifo; else wait_held_in 'anon_pipe_write|pipe_write'; fi
    send TERM
    wait_ended_within 3
    if active && [ -n "$took_ms" ]; then
        ((took_ms >= 800 && took_ms < 1800)) || fail "given up $took_ms ms after the stop, not in about 1 s"
    fi
    wait_casegen
    expect_ended_by TERM
    expect_stderr
    expect_files $(cases 2) .3.in
    expect_cases_whole 2
    [ -p .3.in ] || fail '.3.in is no longer the FIFO'
done

row 'timeout around a stuck case'
with_time_limit 10
with_wrapper timeout --preserve-status -s TERM 1
fixture mkfifo .3.in
run_casegen <<<10
expect_status 143
expect_stderr
expect_files $(cases 2) .3.in
expect_cases_whole 2
[ -p .3.in ] || fail '.3.in is no longer the FIFO'

# A second stop sooner than a second after the first is the same stop sent
# twice: at once, as timeout(1) sends it, or half a second later. With
# SIGALRM ignored no give-up comes by itself: the case is not given up, and
# finishes once the FIFO is read.
for gap in 0 0.5; do
    row "a second stop $gap s after the first is the same stop"
    with_ignored ALRM
    fixture mkfifo .3.in
    start_casegen <<<10
    wait_held_at_fifo
    send INT
    pause "$gap"
    send INT
    pause 0.3
    running || fail "the case was given up by a second stop $gap s after the first"
    read_fifo .3.in "$root/$n.fifo-line"
    wait_casegen
    expect_ended_by INT
    expect_files $(cases 3)
    expect_cases_whole 2
    expect_as_written "$root/$n.fifo-line" .3.in
    expect_as_written .3.out .3.out
done

# With SIGALRM ignored at start no give-up comes by itself: the stuck case
# waits past the second, and a second stop a second or more after the first
# gives it up.
row 'SIGALRM ignored at start: a second stop gives up a stuck case'
with_ignored ALRM
fixture mkfifo .3.in
start_casegen <<<10
wait_held_at_fifo
send INT
pause 1.5
running || fail 'the case was given up with SIGALRM ignored'
send INT
wait_casegen
expect_ended_by INT
expect_files $(cases 2) .3.in
[ -p .3.in ] || fail '.3.in is no longer the FIFO'

# Another program holds a read lease on the earlier run's .2.in (as file
# servers take them): the open of it waits for the lease to break. A stop
# gives the case up a second later, and the file whose open never returned
# is left whole. (F_SETLEASE is 1024 on Linux.)
row 'a stop while the open waits for a lease'
set_of 3
hold_with "a lease cannot be taken here (the file's owner or CAP_LEASE)" '$SIG{IO} = "IGNORE";
    open(my $f, "<", ".2.in") or die "$!\n"; fcntl($f, 1024, F_RDLCK) or die "$!\n";
    open(my $h, ">", $ARGV[0]); close $h; sleep 30'
with_time_limit 10
start_casegen <<<3
wait_held_in __break_lease
send TERM
wait_ended_within 3
wait_casegen
expect_ended_by TERM
expect_stderr
expect_files $(cases 3)
expect_cases_whole 3

# The same lease, released once the stop has come: the open then empties
# the earlier file, and strace holds its return past the give-up (the open
# is held at its end each time: once cut short by the stop and restarted,
# once done). The give-up comes as it returns, and removes the file the
# open put on standard output; should another program meanwhile have moved
# it away and put a file of its own at the name, that one is left, and
# casegen's is named.
for meddled in '' replaced; do
    row "a give-up as an open returns that waited for a lease${meddled:+, another program having done this to the file: $meddled}"
    set_of 3
    hold_with "a lease cannot be taken here (the file's owner or CAP_LEASE)" '$SIG{IO} = "IGNORE";
        open(my $f, "<", ".2.in") or die "$!\n"; fcntl($f, 1024, F_RDLCK) or die "$!\n";
        open(my $h, ">", $ARGV[0]); close $h;
        select(undef, undef, undef, 0.01) until -e "$ARGV[0].release";
        fcntl($f, 1024, F_UNLCK) or die "$!\n"; sleep 30'
    with_time_limit 20
    with_injection -P .2.in -P "$dir/.2.in" -P "$dir/moved-away" -e "trace=$opens" \
        -e "inject=$opens:delay_exit=1200000"
    start_casegen <<<3
    wait_held_in __break_lease
    send TERM
    wait_held_by_strace
    wait_held_in __break_lease
    fixture touch "$root/$n.ready.release"
    wait_held_by_strace
    [ -z "$meddled" ] || meddle "$meddled" .2.in
    wait_casegen
    expect_ended_by TERM
    if [ -z "$meddled" ]; then
        expect_stderr
        expect_files $(cases 1) .2.out .3.in .3.out
    else
        expect_stderr "casegen: .2.in: given up, $(meddled_words "$meddled" .2.in)"
        expect_files $(cases 1) .2.out .3.in .3.out $(meddled_files "$meddled" .2.in)
        expect_meddled "$meddled" .2.in
    fi
    expect_cases_whole 1
done

# strace holds the open of .3.in two seconds at its end, and then its write
# at its start; the calls of the kind given (a lookup, a removal), if any,
# fail with the errno given. (moved-away: the file's name once another
# program has moved it.)
hold_case_3() {
    with_injection -P .3.in -P "$dir/.3.in" -P "$dir/moved-away" \
        -e "trace=$opens,$writes${1:+,$1}" \
        -e "inject=$opens:delay_exit=2000000" -e "inject=$writes:delay_enter=2000000" \
        ${1:+-e "inject=$1:error=$2"}
}

# A stop while a regular case file is open (strace holds the open of .3.in
# two seconds at its end, and then the write at its start, so that the
# give-up comes while the line is being written): the case is given up and
# the file removed, not left looking complete. Where its lookup or its
# removal fails, or another program has meanwhile moved it, put something
# at the name or linked it (see meddle), or it had a second name from
# before the run (a snapshot made with cp -al, which its open emptied), the
# file is left, and one line names it before the end by the stop.
while read -r cleanup errno; do
    case $cleanup in
    '') row 'a stuck case file is removed' ;;
    lookup | removal) row "a stuck case file whose $cleanup fails with $errno" ;;
    snapshot) row 'a stuck case file with a second name from before the run' ;;
    *) row "a stuck case file, another program having done this to it: $cleanup" ;;
    esac
    case $cleanup in lookup) cleanups=$stats ;; removal) cleanups=$unlinks ;; *) cleanups='' ;; esac
    with_time_limit 20
    if [ "$cleanup" = snapshot ]; then
        set_of 3
        fixture ln .3.in "$root/$n.snapshot"
    fi
    hold_case_3 "$cleanups" "$errno"
    start_casegen <<<10
    wait_held_by_strace .3.in
    case $cleanup in '' | lookup | removal | snapshot) ;; *) meddle "$cleanup" .3.in ;; esac
    send TERM
    wait_casegen
    expect_ended_by TERM
    case $cleanup in
    '' | removed)
        expect_stderr
        expect_files $(cases 2)
        ;;
    lookup | removal)
        # (The handler knows the words only of the reasons that a lookup or
        # a removal meets: any other by its number.)
        shown=$(reason "$errno")
        [ "$errno" != EXDEV ] || shown="error ${words[NUMBER_EXDEV]}"
        expect_stderr "casegen: .3.in: given up, not removed: $shown"
        expect_files $(cases 2) .3.in
        ;;
    snapshot)
        expect_stderr 'casegen: .3.in: given up, removed, but the file is left under another name'
        expect_files $(cases 2) .3.out
        ;;
    *)
        expect_stderr "casegen: .3.in: given up, $(meddled_words "$cleanup" .3.in)"
        expect_files $(cases 2) $(meddled_files "$cleanup" .3.in)
        expect_meddled "$cleanup" .3.in
        ;;
    esac
    expect_cases_whole 2
done < <(printf '%s\n' '' 'removal EPERM' 'lookup EIO' 'lookup EXDEV' $meddlings snapshot)

# The give-up must name the file it leaves, and standard error is a pipe
# whose reader has gone: the line's write raises SIGPIPE, which must not
# start the give-up again. The run ends by the first stop, whatever its
# number beside SIGPIPE's, a few seconds at most after it. Held as above;
# the file is left as another program moved it away, or as its removal is
# refused.
while read -r sig cleanup; do
    case $cleanup in
    moved) row "a give-up after SIG$sig, its file moved away, standard error with no reader" ;;
    *) row "a give-up after SIG$sig, its file's removal refused, standard error with no reader" ;;
    esac
    [ -n "$(signum "$sig")" ] || skip "qemu-user has no host signal for the program's SIG$sig"
    cleanups=''
    [ "$cleanup" = moved ] || cleanups=$unlinks
    with_time_limit 20
    with_stderr_gone
    hold_case_3 "$cleanups" EPERM
    start_casegen <<<10
    wait_held_by_strace .3.in
    [ "$cleanup" != moved ] || meddle moved .3.in
    send "$sig"
    wait_ended_within 6
    wait_casegen
    expect_ended_by "$sig"
    if [ "$cleanup" = moved ]; then
        expect_files $(cases 2) moved-away
    else
        files_may_be_broken
        expect_files $(cases 2) .3.in
    fi
    expect_cases_whole 2
done <<'EOF_GONE'
TERM moved
RTMIN moved
USR1 moved
TERM refused
EOF_GONE

# A give-up while the file is let go: strace holds the open of .2.in (the
# stop comes then), and then its close, over the second after the stop. The
# close of a file just written, and of one whose write failed: each is
# removed, and the run ends by the stop, with nothing to say.
while read -r write_fault; do
    row "a give-up during a slow close${write_fault:+, after a failed write}"
    with_time_limit 20
    set_of 3
    with_injection -P .2.in -P "$dir/.2.in" -e "trace=$opens,$writes,close" \
        -e "inject=$opens:delay_exit=1500000" -e inject=close:delay_exit=2000000 \
        ${write_fault:+-e "inject=$writes:error=$write_fault"}
    start_casegen <<<3
    wait_traced .2.in
    send TERM
    wait_casegen
    expect_ended_by TERM
    expect_stderr
    expect_files $(cases 1) .2.out .3.in .3.out
    expect_cases_whole 1
done <<'EOF_CLOSES'

ENOSPC
EOF_CLOSES

# A give-up after a failure whose cleanup has left the file (its removal
# refused), while the stream is let go: strace holds the failing write (the
# stop comes then), and then the close, over the second after the stop.
# The file is named before the end by the stop.
row 'a give-up while a failed file that could not be removed is let go'
with_time_limit 20
with_injection -P .2.in -P "$dir/.2.in" -e "trace=$writes,close,$unlinks" \
    -e "inject=$writes:error=ENOSPC:delay_enter=1500000" -e "inject=$unlinks:error=EPERM" \
    -e inject=close:delay_exit=3000000
start_casegen <<<3
wait_held_by_strace .2.in
send TERM
wait_casegen
expect_ended_by TERM
expect_stderr "casegen: .2.in: given up, not removed: $(reason EPERM)"
files_may_be_broken
expect_files $(cases 1) .2.in
expect_cases_whole 1

# A give-up while the line is written through a symbolic link at .3.in (held
# as in the row above): the link and its target, which casegen did not
# make, are left.
row 'a give-up while writing through a symbolic link'
with_time_limit 20
fixture touch "$root/$n.target"
fixture ln -s "$root/$n.target" .3.in
# (strace takes the name, and the target it resolves to, for the write.)
with_injection -P .3.in -e "trace=$opens,$writes" \
    -e "inject=$opens:delay_exit=2000000" -e "inject=$writes:delay_enter=2000000"
start_casegen <<<10
wait_traced .3.in
send TERM
wait_casegen
expect_ended_by TERM
expect_stderr
expect_files $(cases 2) .3.in
expect_cases_whole 2
[ -L .3.in ] || fail 'the link .3.in was removed'
[ -e "$root/$n.target" ] || fail 'the target of .3.in was removed'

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
