#!/usr/bin/env bash
# A device that fills up during the run: a tmpfs of 64 KiB holds only a few
# cases. Mounting it needs root; without, every row is skipped.
. "$(dirname "$0")/lib.sh"

row 'device fills up'
mount_tmpfs 64k
run_casegen <<<1000
expect_status 1
expect_whole_cases then_failure
expect_stderr_matching "casegen: \\.[0-9]+\\.(in|out): $(reason ENOSPC)"

# The same with every file made read-only (by a default ACL of the tmpfs,
# which Wine's server, the program that creates the files, obeys as it
# would not casegen's umask): Windows refuses to remove a read-only file,
# so the file that failed is left, and named with the runtime's words. (A
# POSIX system removes it: its directory is writable.)
row 'device fills up, a read-only file'
windows_only 'a POSIX system removes a read-only file'
command -v setfacl >/dev/null || skip 'needs setfacl (Debian package acl)'
mount_tmpfs 64k
fixture setfacl -d -m u::r,g::r,o::r "$dir"
files_may_be_broken
run_casegen <<<1000
expect_status 1
expect_stderr_matching "casegen: \\.[0-9]+\\.(in|out): $(reason ENOSPC) \\(not removed: $(reason EACCES)\\)"

# A case name that is a link to a file on a full device: the file is
# written through the link, and when that fails, the link and its target
# stay where they are, named so.
row 'symbolic link to a file on a full device'
linux_only 'Wine 8 shows a Windows program a symbolic link as the file it points to'
mount_tmpfs 64k full
fixture touch full/target
fixture ln -s full/target .2.in
files_may_be_broken
fill_device full/fill
run_casegen <<<3
expect_status 1
expect_stderr "casegen: .2.in: $(reason ENOSPC) (not removed: it is a symbolic link, and its target is left partly written)"
expect_files .1.in .1.out .2.in full
expect_cases_whole 1
[ -L .2.in ] && [ -f full/target ] || fail 'the link or its target is gone'

finish
