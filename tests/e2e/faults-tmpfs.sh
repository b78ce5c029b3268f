#!/usr/bin/env bash
# A device that fills up during the run: a tmpfs of 64 KiB holds only a few
# cases. Mounting it needs root; without, every row is skipped.
. "$(dirname "$0")/lib.sh"

row 'device fills up'
mount_tmpfs 64k
run_casegen <<<1000
expect_status 1
expect_whole_cases then_failure
expect_stderr_matching 'casegen: \.[0-9]+\.(in|out): No space left on device'

finish
