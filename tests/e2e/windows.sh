#!/usr/bin/env bash
# What only the Windows program has.
. "$(dirname "$0")/lib.sh"
every_row=(windows_only 'the rows of the Windows program alone')

# The Windows way to ask for help.
row '/?'
run_casegen '/?' </dev/null
expect_status 0
expect_stderr
expect_stdout_has 'usage: casegen [--check] < count' '/?'
expect_files

finish
