#!/usr/bin/env bash
# System calls made to fail with strace's fault injection (Linux only).
. "$(dirname "$0")/lib.sh"
every_row=(linux_only 'strace cannot inject faults into the Windows runtime under Wine')

row 'failed close of .2.in'
with_injection -P "$dir/.2.in" -e trace=close -e inject=close:error=EIO
run_casegen <<<3
expect_status 1
expect_stderr "casegen: .2.in: $(reason EIO)"
expect_files $(cases 1)
expect_cases_whole 1

# The close fails of a case file that is a symbolic link, written through:
# the link, and its target, which casegen did not make, are left, and
# named so.
row 'failed close of .2.in, a symbolic link'
fixture touch "$root/$n.target"
fixture ln -s "$root/$n.target" .2.in
files_may_be_broken
with_injection -P "$root/$n.target" -e trace=close -e inject=close:error=EIO
run_casegen <<<3
expect_status 1
expect_stderr "casegen: .2.in: $(reason EIO) (not removed: it is a symbolic link, and its target is left partly written)"
expect_files $(cases 1) .2.in
expect_cases_whole 1
[ -L .2.in ] && [ -f "$root/$n.target" ] || fail 'the link or its target is gone'

# An open that fails once and would succeed a moment later (space freed, a
# file table full for an instant), over a complete set of an earlier run:
# the open's own reason, and the earlier files stay byte for byte.
while read -r name errno; do
    row "open of $name fails once with $errno, over an earlier set"
    set_of 3
    with_injection -P "$name" -e "trace=$opens" -e "inject=$opens:error=$errno:when=1"
    run_casegen <<<3
    expect_status 1
    expect_stderr "casegen: $name: $(reason "$errno")"
    expect_files $(cases 3)
    expect_cases_whole 3
done <<'EOF_OPENS'
.2.in EMFILE
.2.out ENOSPC
.2.in EACCES
.2.out EINTR
EOF_OPENS

row 'open of .1.in fails once, stdout closed'
with_stdout_closed
with_injection -P .1.in -e "trace=$opens" -e "inject=$opens:error=ENFILE:when=1"
run_casegen <<<3
expect_status 1
expect_stderr "casegen: .1.in: $(reason ENFILE)"
expect_files

# A call that a stop cuts short (a close on NFS fails with EINTR, and no
# restart is made) ends the run as the stop: no message, the file given up,
# the cases before it whole. strace fails the call and sends the signal.
# (musl's close reports EINTR as success, as the descriptor is closed
# either way: there the case is finished, and the run stops after it.)
row 'a stop fails the close of .2.in'
with_injection -P "$dir/.2.in" -e trace=close -e inject=close:error=EINTR:signal=TERM
run_casegen <<<3
expect_ended_by TERM
expect_stderr
expect_whole_cases
[ "${words[LIBC]:-}" != glibc ] || expect_files $(cases 1)

# The same, with the removal of the file given up failing: one line names
# it before the end by the stop. (glibc only: musl's close reports EINTR as
# success, and nothing is given up.)
while read -r cleanup errno; do
    row "a stop fails the close of .2.in, then its $cleanup fails with $errno"
    [ "${words[LIBC]:-}" = glibc ] || skip "the program's C library reports EINTR from close as success"
    case $cleanup in lookup) cleanups=$stats ;; *) cleanups=$unlinks ;; esac
    with_injection -P .2.in -P "$dir/.2.in" -e "trace=close,$cleanups" \
        -e inject=close:error=EINTR:signal=TERM -e "inject=$cleanups:error=$errno"
    run_casegen <<<3
    expect_ended_by TERM
    expect_stderr "casegen: .2.in: given up, not removed: $(reason "$errno")"
    expect_files $(cases 1) .2.in
done <<'EOF_CLEANUPS'
removal EPERM
lookup EIO
EOF_CLEANUPS

# A failure other than EINTR while a stop comes (strace fails the write and
# sends the signal) is the failure: its message, and status 1.
row 'a write of .2.in fails with ENOSPC as a stop comes'
with_injection -P "$dir/.2.in" -e "trace=$writes" -e "inject=$writes:error=ENOSPC:signal=TERM"
run_casegen <<<3
expect_status 1
expect_stderr "casegen: .2.in: $(reason ENOSPC)"
expect_files $(cases 1)
expect_cases_whole 1

row 'a stop fails the open of .2.out'
with_injection -P .2.out -e "trace=$opens" -e "inject=$opens:error=EINTR:signal=TERM:when=1"
run_casegen <<<3
expect_ended_by TERM
expect_stderr
expect_files $(cases 1) .2.in
expect_cases_whole 1

# An open that fails, its message held up (standard error a full pipe), and
# a stop then: the case is given up a second later, and the earlier run's
# file, which the open never reached, is left whole.
row 'a stop while the message of a failed open is held'
set_of 3
with_stderr_full
with_time_limit 20
# (strace's note on the path it resolved would block too.)
with_injection -e quiet=path-resolution -P .2.out -e "trace=$opens" \
    -e "inject=$opens:error=EACCES:when=1"
start_casegen <<<3
wait_held_in 'anon_pipe_write|pipe_write'
send TERM
wait_ended_within 10
wait_casegen
expect_ended_by TERM
expect_files $(cases 3)
expect_cases_whole 3

# A file that fails, then a lookup before its removal or the removal itself
# that fails too (once, or every time): both reasons, each in strerror's
# words, and the file left. A failed write removes the file while it is
# still open, a failed close by its name.
while read -r name call errno cleanup cleanup_errno when; do
    # (when=2: only the second lookup fails, that of the file open.)
    case $when in 1) how=' once' ;; 2) how=' on the file open only' ;; *) how='' ;; esac
    row "failed $call of $name, then its $cleanup fails with $cleanup_errno$how"
    # (strace counts each call by its number: glibc looks both up with
    # newfstatat, name first; other C libraries with two calls.)
    [ "$when" != 2 ] || [ "${words[LIBC]:-}" = glibc ] ||
        skip "the lookup of the file open is told from the name's by glibc's calls only"
    case $call in write) calls=$writes ;; *) calls=$call ;; esac
    case $cleanup in lookup) cleanups=$stats ;; *) cleanups=$unlinks ;; esac
    with_injection -P "$name" -P "$dir/$name" -e "trace=$calls,$cleanups" \
        -e "inject=$calls:error=$errno" -e "inject=$cleanups:error=$cleanup_errno${when:+:when=$when}"
    files_may_be_broken
    run_casegen <<<3
    expect_status 1
    expect_stderr "casegen: $name: $(reason "$errno") (not removed: $(reason "$cleanup_errno"))"
    if [ "$name" = .2.out ]; then expect_files .1.in .1.out .2.in .2.out; else expect_files .1.in .1.out .2.in; fi
    [ "$call" != write ] || [ ! -s "$name" ] || fail "$name is not empty"
done <<'EOF_CLEANUPS'
.2.in write ENOSPC removal EPERM
.2.out write ENOSPC removal EPERM
.2.in write ENOSPC lookup EIO
.2.in write ENOSPC lookup EXDEV
.2.in write ENOSPC lookup EIO 1
.2.in write ENOSPC lookup EIO 2
.2.in close EIO removal EPERM
.2.in close EIO lookup EACCES
EOF_CLEANUPS

# Standard input fails right after the count word (the second read, which
# would have found the end of it): the word may not be whole, so no case
# is written.
row 'standard input fails after the count word'
fixture_to "$root/$n.input" printf 12
with_injection -P "$root/$n.input" -e "trace=$reads" -e "inject=$reads:error=EIO:when=2"
run_casegen <"$root/$n.input"
expect_status 2
expect_stderr "casegen: standard input: $(reason EIO)"
expect_files

# A check that cannot read a file names it with the reason, and goes on.
row 'check: a read that fails'
set_of 3
with_injection -P "$dir/.2.in" -e "trace=$reads" -e "inject=$reads:error=EIO"
run_casegen --check <<<3
expect_status 1
expect_stderr "casegen: .2.in: $(reason EIO)"
expect_files $(cases 3)

# A check run as a session leader with no controlling terminal (setsid),
# of a case name linked to a terminal that is no session's: the open does
# not make it casegen's controlling terminal. strace holds the check right
# after the next file's open, while the row looks.
row 'check: a terminal at .1.in, under setsid'
not_emulated 'the controlling terminal is read from /proc'
# (A new terminal, unlocked by TIOCSPTLCK, its number read by TIOCGPTN.)
hold_with 'no terminal can be made here' 'sysopen(my $m, "/dev/ptmx", O_RDWR | O_NOCTTY) or die "$!\n";
    my ($z, $k) = (pack("i", 0), pack("i", 0));
    ioctl($m, 0x40045431, $z) && ioctl($m, 0x80045430, $k) or die "$!\n";
    open(my $f, ">", "$ARGV[0].new") or die; print $f "/dev/pts/", unpack("i", $k); close $f;
    rename("$ARGV[0].new", $ARGV[0]); sleep'
fixture ln -s "$(cat "$root/$n.ready" 2>/dev/null)" .1.in
with_injection -P .1.out -e "trace=$opens" -e "inject=$opens:$hold" setsid
start_casegen --check <<<1
wait_held
ctty=$(awk '{ print $7 }' "/proc/$(program_pid)/stat" 2>/dev/null)
release
wait_casegen
expect_status 1
expect_stderr 'casegen: .1.in: not a regular file' 'casegen: .1.out: missing'
[ "${ctty:-0}" = 0 ] || fail "the terminal at .1.in became casegen's controlling terminal ($ctty)"

# A small run's own calls, from its first case file to its end: for each
# file one open, one write of its whole line and one close, and nothing
# else (no lookup of the first file, nothing at exit).
row 'system calls of a run'
needs_strace
not_emulated "strace would see the emulator's own calls"
with_wrapper "${strace[@]}" -o "$root/$n.calls"
run_casegen <<<2
expect_status 0
if active; then
    diff -u --label wanted --label made \
        <(for f in $(cases 2); do printf 'open %s\nwrite %s\nclose\n' "$f" "$(wc -c <"$f")"; done
            echo exit_group) \
        <(sed -n '/"\.1\.in"/,$p' "$root/$n.calls" | awk '
            /^\+\+\+/ { next }
            { call = $0; sub(/\(.*/, "", call); sub(/^openat$/, "open", call); sub(/^writev$/, "write", call) }
            call == "open" { match($0, /"[^"]*"/); print call, substr($0, RSTART + 1, RLENGTH - 2); next }
            call == "write" { print call, $NF; next }
            { print call }') ||
        fail 'the run made other calls than one open, write and close a file (diff above)'
fi

finish
