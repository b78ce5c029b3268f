#!/usr/bin/env bash
# A stop while a case file is written (see held.sh), another program having
# meanwhile moved it, put something at the name, linked or removed it: the
# file casegen made is removed only where it still stands at its name.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/held.sh"
every_row=(linux_only 'Windows sends no such signal, and under Wine it ends Wine itself')

for meddled in $meddlings; do
    stuck_file_row "$meddled"
done

finish
