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

finish
