#!/usr/bin/env bash
# File faults that only the Linux program meets as such.
. "$(dirname "$0")/lib.sh"
every_row=(linux_only 'Wine itself cannot start with these limits')

# casegen ignores the signal of a file-size limit, so the write fails, the
# file is removed and the run stops with the reason, instead of being killed
# with the file left empty.
row 'file size limit'
with_limit --fsize=0
run_casegen <<<3
expect_status 1
expect_stderr 'casegen: .1.in: File too large'
expect_files

# Standard input, output and error are all the descriptors a run needs.
row 'three descriptors'
if readelf -d "${casegen[-1]}" 2>/dev/null | grep -q NEEDED; then
    skip 'the program is linked dynamically: loading its libraries takes one descriptor more'
fi
not_emulated 'qemu-user needs descriptors of its own'
with_wrapper prlimit --nofile=3 --
run_casegen <<<12
expect_status 0
expect_stderr
expect_files $(cases 12)
expect_cases_whole 12

# The same three descriptors serve a check, of a good set and of a bad one.
row 'three descriptors, check'
if readelf -d "${casegen[-1]}" 2>/dev/null | grep -q NEEDED; then
    skip 'the program is linked dynamically: loading its libraries takes one descriptor more'
fi
not_emulated 'qemu-user needs descriptors of its own'
set_of 3
with_wrapper prlimit --nofile=3 --
run_casegen --check <<<3
expect_status 0
expect_stderr
fixture rm .2.out
run_casegen --check <<<3
expect_status 1
expect_stderr 'casegen: .2.out: missing'

finish
