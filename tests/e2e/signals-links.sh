#!/usr/bin/env bash
# A stop while a case file is written (see held.sh), another program having
# meanwhile moved it and put a symbolic link at the name, one that was not
# there at the open: the link is the other program's, and the file casegen
# made is named where it is left.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/held.sh"
every_row=(linux_only 'Windows sends no such signal, and under Wine it ends Wine itself')

for meddled in $link_meddlings; do
    stuck_file_row "$meddled"
done

finish
