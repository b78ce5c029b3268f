#!/usr/bin/env bash
# What only the Windows program has.
. "$(dirname "$0")/lib.sh"
every_row=(windows_only 'the rows of the Windows program alone')

# The Windows way to ask for help.
row '/?'
run_casegen '/?' </dev/null
expect_status 0
expect_stderr
mapfile -t help_lines <"$here/help-windows.txt"
expect_stdout "${help_lines[@]}"
expect_files

# A Ctrl-C at the console that also ends the program writing casegen's
# input: the end of input comes first, and the stop right after it. It
# ends casegen as a stop alone does, with the runtime's status 3 and no
# message.
row 'a stop that comes with the end of input'
fixture mkfifo "$root/$n.fifo"
hold_input "$root/$n.fifo"
start_casegen <"$root/$n.fifo"
# (a blank read first: the program has reached the read)
feed_input "$root/$n.fifo" ' '
end_input
send INT
wait_casegen
expect_ended_by INT
expect_stderr
expect_files

finish
