#!/usr/bin/env bash
# A stop signal ends a run between cases: the program ends by that signal
# (the Windows runtime's status 3) and leaves exactly the whole cases 1 to K.
. "$(dirname "$0")/lib.sh"
big=1000000000

row 'stopped by SIGINT'
start_casegen <<<$big
wait_for_file .2.out
send INT
wait_casegen
expect_ended_by INT
expect_stderr
expect_whole_cases

# While the count is awaited (standard input a FIFO that the program itself
# holds open, so that it never ends), a signal ends the program at once,
# by that signal; on Windows with the runtime's status 3, not 0. Nothing
# is written.
row 'signal while the count is awaited'
with_time_limit 20
fixture mkfifo "$root/$n.fifo"
start_casegen <>"$root/$n.fifo"
# (Wine shows no point it waits at: a blank, which the count may follow, is
# read first)
if [ "$windows" = 1 ]; then feed_input "$root/$n.fifo" ' '; else wait_held_in 'anon_pipe_read|pipe_read'; fi
send INT
wait_casegen
expect_ended_by INT
expect_stderr
expect_files

finish
