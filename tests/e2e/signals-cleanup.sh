#!/usr/bin/env bash
# A stop while a case file is written (see held.sh): the file removed, or
# left and named where its lookup or its removal fails, where it had a
# second name from before the run, or where it is a link that stood at the
# name.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/held.sh"
every_row=(linux_only 'Windows sends no such signal, and under Wine it ends Wine itself')

while read -r cleanup errno; do
    stuck_file_row "$cleanup" "$errno"
done <<'EOF_CLEANUPS'

removal EPERM
lookup EIO
lookup EXDEV
snapshot
EOF_CLEANUPS

# A give-up while the line is written through a symbolic link at .3.in (held
# as in the row above): the link and its target, which casegen did not
# make, are left.
row 'a give-up while writing through a symbolic link'
with_time_limit 20
fixture touch "$root/$n.target"
fixture ln -s "$root/$n.target" .3.in
# (strace takes the name, and the target it resolves to, for the write. The
# first open refuses the link, and the run is held after the second, through
# it.)
with_injection -P .3.in -e "trace=$opens,$writes" \
    -e "inject=$opens:$hold:when=2" -e "inject=$writes:$hold"
start_casegen <<<10
wait_held
send TERM
release
wait_held
wait_pending ALRM
release
wait_casegen
expect_ended_by TERM
expect_stderr
expect_files $(cases 2) .3.in
expect_cases_whole 2
[ -L .3.in ] || fail 'the link .3.in was removed'
[ -e "$root/$n.target" ] || fail 'the target of .3.in was removed'

finish
