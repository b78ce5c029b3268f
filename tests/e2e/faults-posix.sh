#!/usr/bin/env bash
# File faults that only the Linux program meets as such.
. "$(dirname "$0")/lib.sh"
every_row=(linux_only 'the signal of a file-size limit ends Wine itself')

# casegen ignores the signal of a file-size limit, so the write fails, the
# file is removed and the run stops with the reason, instead of being killed
# with the file left empty.
row 'file size limit'
with_limit -f 0
run_casegen <<<3
expect_status 1
expect_stderr 'casegen: .1.in: File too large'
expect_files

finish
