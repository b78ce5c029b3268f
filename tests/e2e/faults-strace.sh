#!/usr/bin/env bash
# System calls made to fail with strace's fault injection (Linux only).
. "$(dirname "$0")/lib.sh"
every_row=(linux_only 'strace cannot inject faults into the Windows runtime under Wine')

# A sanitizer build's leak check cannot run under a tracer.
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0

row 'failed close of .2.in'
needs_strace
with_wrapper strace -o /dev/null -P "$dir/.2.in" -e trace=close -e inject=close:error=EIO
run_casegen <<<3
expect_status 1
expect_stderr 'casegen: .2.in: Input/output error'
expect_files $(cases 1)
expect_cases_whole 1

# An open that fails once and would succeed a moment later (space freed, a
# file table full for an instant), over a complete set of an earlier run:
# the open's own reason, and the earlier files stay byte for byte.
while read -r name errno reason; do
    row "open of $name fails once with $errno, over an earlier set"
    needs_strace
    set_of 3
    with_wrapper strace -o /dev/null -P "$name" -e trace=openat -e "inject=openat:error=$errno:when=1"
    run_casegen <<<3
    expect_status 1
    expect_stderr "casegen: $name: $reason"
    expect_files $(cases 3)
    expect_cases_whole 3
done <<'EOF_OPENS'
.2.in EMFILE Too many open files
.2.out ENOSPC No space left on device
.2.in EACCES Permission denied
.2.out EINTR Interrupted system call
EOF_OPENS

row 'open of .1.in fails once, stdout closed'
needs_strace
with_stdout_closed
with_wrapper strace -o /dev/null -P .1.in -e trace=openat -e inject=openat:error=ENFILE:when=1
run_casegen <<<3
expect_status 1
expect_stderr 'casegen: .1.in: Too many open files in system'
expect_files

# A write that fails, then a removal that fails too: both reasons, and the
# empty file is left.
row 'failed removal of .2.in'
needs_strace
with_wrapper strace -o /dev/null -P .2.in -P "$dir/.2.in" -e trace=write,unlink \
    -e inject=write:error=ENOSPC -e inject=unlink:error=EPERM
files_may_be_broken
run_casegen <<<3
expect_status 1
expect_stderr 'casegen: .2.in: No space left on device (not removed: Operation not permitted)'
expect_files .1.in .1.out .2.in
[ ! -s .2.in ] || fail '.2.in is not empty'

# Standard input fails right after the count word (the second read, which
# would have found the end of it): the word may not be whole, so no case
# is written.
row 'standard input fails after the count word'
needs_strace
fixture printf 12 >"$root/$n.input"
with_wrapper strace -o /dev/null -P "$root/$n.input" -e trace=read -e inject=read:error=EIO:when=2
run_casegen <"$root/$n.input"
expect_status 2
expect_stderr 'casegen: standard input: Input/output error'
expect_files

# A check that cannot read a file names it with the reason, and goes on.
row 'check: a read that fails'
needs_strace
set_of 3
with_wrapper strace -o /dev/null -P "$dir/.2.in" -e trace=read -e inject=read:error=EIO
run_casegen --check <<<3
expect_status 1
expect_stderr 'casegen: .2.in: Input/output error'
expect_files $(cases 3)

# Each case file costs one open, one write and one close, and nothing else:
# ten more cases, sixty more calls.
row 'system calls per case file'
needs_strace
calls() { awk '$NF ~ /^[a-z_0-9]+$/ && $NF != "total" && $(NF-1) ~ /^[0-9]+$/ { print $NF, $(NF-1) }' "$1" | sort; }
for count in 10 20; do
    with_wrapper strace -f -c -o "$root/$n.calls.$count" -U calls,name
    run_casegen <<<$count
    expect_status 0
done
if active; then
    diff -u <(printf 'close 20\nopenat 20\nwrite 20\n') \
        <(join -a2 -e0 -o 2.1,0,1.2,2.2 <(calls "$root/$n.calls.10") <(calls "$root/$n.calls.20") |
            awk '{ d = $4 - $3; if (d != 0) print $1, d }' | sort) ||
        fail 'ten more cases made other calls than 20 openat, 20 write and 20 close (diff above)'
fi

finish
