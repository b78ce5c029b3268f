#!/usr/bin/env bash
# A case file that cannot be created or written stops the run with the
# system's reason; earlier cases stay whole, and no empty or partial case
# file is left. Whatever stood in the way is left alone.
. "$(dirname "$0")/lib.sh"

row 'directory as .1.in'
mkdir .1.in || framework_failure mkdir
run_casegen <<<3
expect_status 1
expect_stderr "casegen: .1.in: $is_a_directory"
expect_files .1.in
[ -d .1.in ] || fail '.1.in is no longer a directory'

row 'directory as .2.out'
mkdir .2.out || framework_failure mkdir
run_casegen <<<3
expect_status 1
expect_stderr "casegen: .2.out: $is_a_directory"
expect_files .1.in .1.out .2.in .2.out
expect_cases_whole 1
[ -d .2.out ] || fail '.2.out is no longer a directory'

# Standard output closed at start: the first file takes its place.
row 'directory as .1.in, stdout closed'
mkdir .1.in || framework_failure mkdir
with_stdout_closed
run_casegen <<<3
expect_status 1
expect_stderr "casegen: .1.in: $is_a_directory"
expect_files .1.in

row 'directory as .2.out, stdout closed'
mkdir .2.out || framework_failure mkdir
with_stdout_closed
run_casegen <<<3
expect_status 1
expect_stderr "casegen: .2.out: $is_a_directory"
expect_files .1.in .1.out .2.in .2.out
expect_cases_whole 1

row 'symbolic link loop at .2.in'
ln -s .2.in .2.in || framework_failure 'ln -s'
run_casegen <<<3
expect_status 1
expect_stderr "casegen: .2.in: $symlink_loop"
expect_files .1.in .1.out .2.in
expect_cases_whole 1
[ -L .2.in ] || fail '.2.in is no longer the link'

# A link to the full device: the write fails, and the link stays.
row 'full device at .1.in'
ln -s /dev/full .1.in || framework_failure 'ln -s'
run_casegen <<<3
expect_status 1
expect_stderr 'casegen: .1.in: No space left on device'
expect_files .1.in
[ -L .1.in ] || fail '.1.in is no longer the link'

row 'full device at .3.out'
ln -s /dev/full .3.out || framework_failure 'ln -s'
run_casegen <<<5
expect_status 1
expect_stderr 'casegen: .3.out: No space left on device'
expect_files $(cases 2) .3.in .3.out
expect_cases_whole 2
[ -L .3.out ] || fail '.3.out is no longer the link'

# A file-size limit fails the first write: the file created but not written
# is removed. Under Wine the limit's signal would end Wine itself, so it is
# ignored here (faults-posix.sh has the row with the signal at its default).
row 'file size limit, signal ignored'
with_ignored XFSZ
with_limit --fsize=0
run_casegen <<<3
expect_status 1
expect_stderr "casegen: .1.in: $file_too_large"
expect_files

finish
