#!/usr/bin/env bash
# A case file whose write fails while another program moves it and puts a
# symbolic link at its name, which was not there at the open (see
# meddled_failure_row in held.sh), and a case file whose close fails while
# another program removes it, links it or puts a link at its name, or that
# had a second name from before the run.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/held.sh"
every_row=(linux_only 'strace cannot inject faults into the Windows runtime under Wine')

for what in $link_meddlings; do
    meddled_failure_row write "$what"
done

# A close of .1.in that fails: the file is removed by its name, which
# another program may have meanwhile removed, linked elsewhere, or made a
# symbolic link (not there at the open); or the file had a second name
# from before the run.
for what in removed linked symlink snapshot; do
    meddled_failure_row close "$what"
done

finish
