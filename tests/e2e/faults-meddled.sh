#!/usr/bin/env bash
# A case file whose write fails while another program moves it, puts a
# file at its name or links it, or that had a second name from before the
# run (see meddled_failure_row in held.sh): nothing of the other program's is
# removed, and casegen's file is named where it is left.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/held.sh"
every_row=(linux_only 'strace cannot inject faults into the Windows runtime under Wine')

for what in $meddlings snapshot; do
    meddled_failure_row write "$what"
done

# Another program moves the failing .1.in away and bind-mounts at the name
# a file of another file system with the same inode number (a tmpfs numbers
# its files from the same start): the device tells it from casegen's file,
# and nothing is removed.
row 'failed write, another file system'"'"'s file of the same inode number bind-mounted at the name'
mount_tmpfs 1m
with_injection -P .1.in -P "$dir/.1.in" -P "$dir/moved-away" -e "trace=$writes" \
    -e "inject=$writes:error=ENOSPC:$hold"
start_casegen <<<1
wait_held
if active; then
    mount_tmpfs 1m other
    ino=$(stat -c %i .1.in)
    for ((i = 0; i < 100; i++)); do
        touch "other/$i"
        [ "$(stat -c %i "other/$i")" != "$ino" ] || break
    done
    [ "$(stat -c %i "other/$i" 2>/dev/null)" = "$ino" ] || framework_failure "no file of inode $ino on the other tmpfs"
    fixture mv .1.in moved-away
    fixture touch .1.in
    fixture mount --bind "other/$i" .1.in
fi
release
wait_casegen
expect_status 1
expect_stderr "casegen: .1.in: $(reason ENOSPC) (not removed: another file stands at .1.in)"
files_may_be_broken
expect_files .1.in moved-away other

finish
