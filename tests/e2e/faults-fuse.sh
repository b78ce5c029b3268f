#!/usr/bin/env bash
# Faults as a file system makes them, on one of the rows' own (tests/failfs,
# over FUSE): a close that fails after it has let go of the descriptor, and
# calls held until the row lets them go. Needs root (or fusermount3),
# /dev/fuse and libfuse3 at build time; without, every row is skipped.
. "$(dirname "$0")/lib.sh"
every_row=(linux_only 'the file system is mounted on Linux')

# The close of .2.in fails (its flush), and the descriptor is gone, as
# Linux's close always lets it go: the file is removed by its name.
row 'a close that fails after letting go of the descriptor'
mount_failfs --fail-flush .2.in
run_casegen <<<3
expect_status 1
expect_stderr "casegen: .2.in: $(reason EIO)"
expect_files $(cases 1)
expect_cases_whole 1

# The create and the write of .3.in are held until the row lets each go,
# and every removal is refused. A stop during the create lets the case go
# on; the give-up a second later comes once the write has returned (held
# until the alarm has come), and leaves the file, named on standard error,
# or with standard error a pipe whose reader has gone, unnamed: the SIGPIPE
# of its line must not start it again. Either way the run ends by the stop.
for stderr in kept gone; do
    row "a give-up on a slow file system that refuses the removal, standard error $stderr"
    mount_failfs --hold .3.in --refuse-unlink
    with_time_limit 20
    [ "$stderr" = kept ] || with_stderr_gone
    start_casegen <<<10
    wait_held
    send TERM
    release
    wait_held
    wait_pending ALRM
    release
    wait_ended_within 10
    wait_casegen
    expect_ended_by TERM
    [ "$stderr" = gone ] || expect_stderr "casegen: .3.in: given up, not removed: $(reason EPERM)"
    files_may_be_broken
    expect_files $(cases 2) .3.in
    expect_cases_whole 2
done

finish
