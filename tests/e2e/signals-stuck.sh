#!/usr/bin/env bash
# A stop while a case is stuck (on a FIFO no one reads, or on an open that
# waits for another program's lease): the give-up a second later, and how a
# second stop is taken meanwhile.
. "$(dirname "$0")/lib.sh"
every_row=(linux_only 'Windows sends no such signal, and under Wine it ends Wine itself')

# A case stuck on a FIFO that no one reads (.3.in): a stop waits for it a
# moment, then gives it up and ends by that stop, with no second signal
# needed; the FIFO is left as it stands. Alone, under timeout(1), and with
# the stop sent twice at once as timeout sends it, which is one stop: the
# case is not given up before its time, so reading the FIFO at once
# finishes it. Stuck in the open, or in a write into the FIFO whose buffer
# another program has filled (it holds the FIFO open for reading and
# writing, and reads nothing): the FIFO, not a file casegen made, is left.
# A real-time stop with no room for a queued signal (RLIMIT_SIGPENDING 0,
# as when the user's other processes hold the queue full) gives up alike:
# the kernel would refuse the stop that casegen raised at itself.
while read -r stuck sig queue; do
    row "a stop gives up a case stuck in its $stuck of a FIFO${queue:+, SIG$sig, the queue of signals $queue}"
    [ -n "$(signum "$sig")" ] || skip "qemu-user has no host signal for the program's SIG$sig"
    with_time_limit 20
    [ -z "$queue" ] || with_limit --sigpending=0
    fixture mkfifo .3.in
    [ "$stuck" = open ] || hold_with 'the FIFO cannot be filled here' '
        sysopen(my $f, ".3.in", O_RDWR | O_NONBLOCK) or die "$!\n";
        1 while syswrite($f, "x" x 4096); open(my $h, ">", $ARGV[0]); close $h; sleep'
    start_casegen <<<10
    if [ "$stuck" = open ]; then wait_held_at_fifo; else wait_held_in 'anon_pipe_write|pipe_write'; fi
    send "$sig"
    wait_ended_within 10
    if active && [ -n "$took_ms" ]; then
        ((took_ms >= 800 && took_ms < 1800)) || fail "given up $took_ms ms after the stop, not in about 1 s"
    fi
    wait_casegen
    expect_ended_by "$sig"
    expect_stderr
    expect_files $(cases 2) .3.in
    expect_cases_whole 2
    [ -p .3.in ] || fail '.3.in is no longer the FIFO'
done <<'EOF_STUCK'
open TERM
write TERM
open RTMIN+3 full
EOF_STUCK

# A storm of other stops after the first: another program queues SIGRTMIN
# at casegen without end (rt_sigqueueinfo, as sigqueue(3) does), each a
# stop taken before the first, SIGRTMIN+10, whenever both are pending. The
# give-up still comes a second after the first stop (by its alarm, or with
# SIGALRM ignored by the first of the storm a second on), and casegen ends
# by that stop while the storm goes on. The run's own queue of signals is
# kept small (RLIMIT_SIGPENDING), so that the storm holds little of the
# user's; it starts once casegen has taken the first stop, so that the
# first stays first.
for unheeded in '' ALRM; do
    row "a storm of lower real-time stops after the first${unheeded:+, SIG$unheeded ignored}"
    first=$(signum RTMIN+10) storm=$(signum RTMIN)
    [ -n "$first" ] && [ -n "$storm" ] || skip "qemu-user has no host signal for the program's SIGRTMIN+10"
    with_time_limit 30
    with_limit --sigpending=1000
    [ -z "$unheeded" ] || with_ignored "$unheeded"
    fixture mkfifo .3.in
    start_casegen <<<10
    wait_held_at_fifo
    hold_with 'no signal can be queued from perl here' 'require "syscall.ph";
        my ($pid, $sig) = ('"$(program_pid), ${storm:-0}"');
        my $info = pack("iii", $sig, -1, -1) . ("\0" x 116);
        open(my $h, ">", $ARGV[0]); close $h;
        select(undef, undef, undef, 0.01) until -e "$ARGV[0].go";
        until (syscall(&SYS_rt_sigqueueinfo, $pid, $sig, $info) == 0) {}
        open($h, ">", "$ARGV[0].gone"); close $h;
        syscall(&SYS_rt_sigqueueinfo, $pid, $sig, $info) while 1'
    send RTMIN+10
    wait_taken RTMIN+10
    let_holder_go
    wait_casegen
    expect_ended_by RTMIN+10
    expect_stderr
    expect_files $(cases 2) .3.in
    expect_cases_whole 2
done

# Should the kernel refuse even the stop that the give-up sends casegen
# itself (strace fails that kill), casegen ends at once with the status a
# shell gives for the end by it.
row 'a give-up whose stop sent to itself is refused'
needs_strace
with_time_limit 20
fixture mkfifo .3.in
with_injection -e trace=kill -e inject=kill:error=EPERM
start_casegen <<<10
wait_held_at_fifo
send TERM
wait_ended_within 10
wait_casegen
[ "$ended" = "exit $((128 + $(signum TERM)))" ] || fail "ended by '$ended', wanted 'exit $((128 + $(signum TERM)))'"
expect_stderr
expect_files $(cases 2) .3.in
expect_cases_whole 2

# (timeout times out once the run is held at .3.in.)
row 'timeout around a stuck case'
with_time_limit 20
with_wrapper timeout --preserve-status -s TERM 600
fixture mkfifo .3.in
start_casegen <<<10
wait_held_at_fifo
time_out
wait_casegen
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
    send_twice INT "$gap"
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
# waits past the second (its alarm, ignored, has come and gone), and a
# second stop a second or more after the first (half a second more, for an
# emulator's delay) gives it up.
row 'SIGALRM ignored at start: a second stop gives up a stuck case'
with_ignored ALRM
fixture mkfifo .3.in
start_casegen <<<10
wait_held_at_fifo
send INT
wait_taken INT
wait_past 1.5
wait_taken ALRM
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
    open(my $h, ">", $ARGV[0]); close $h; sleep'
with_time_limit 20
start_casegen <<<3
wait_held_in __break_lease
send TERM
wait_ended_within 10
wait_casegen
expect_ended_by TERM
expect_stderr
expect_files $(cases 3)
expect_cases_whole 3

# The same lease, let go once the stop has come: the open then empties the
# earlier file. strace holds the run right after each open of .2.in: once
# cut short as it waits for the lease (the stop comes then, and the lease is
# let go), once done, until the give-up's alarm has come. The give-up comes
# as the open returns, and removes the file the open put on standard
# output; should another program meanwhile have moved it away and put a
# file of its own at the name, that one is left, and casegen's is named.
for meddled in '' replaced; do
    row "a give-up as an open returns that waited for a lease${meddled:+, another program having done this to the file: $meddled}"
    set_of 3
    hold_with "a lease cannot be taken here (the file's owner or CAP_LEASE)" '$SIG{IO} = "IGNORE";
        open(my $f, "<", ".2.in") or die "$!\n"; fcntl($f, 1024, F_RDLCK) or die "$!\n";
        open(my $h, ">", $ARGV[0]); close $h;
        select(undef, undef, undef, 0.01) until -e "$ARGV[0].go";
        fcntl($f, 1024, F_UNLCK) or die "$!\n"; open($h, ">", "$ARGV[0].gone"); close $h; sleep'
    with_time_limit 20
    with_injection -P .2.in -P "$dir/.2.in" -P "$dir/moved-away" -e "trace=$opens" -e "inject=$opens:$hold"
    start_casegen <<<3
    wait_held
    grep -qs ERESTARTSYS "$root/$n.strace" || framework_failure 'the open did not wait for the lease'
    send TERM
    let_holder_go
    release
    wait_held
    wait_pending ALRM
    [ -z "$meddled" ] || meddle "$meddled" .2.in
    release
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

finish
