#!/usr/bin/env bash
# Reading the case count: the counts that write cases, and the input that
# gives no usable count.
. "$(dirname "$0")/lib.sh"

# Counts of 0 or less write nothing.
while read -r count; do
    row "count $count"
    printf %s "$count" | run_casegen
    expect_status 0
    expect_stderr
    expect_files
done <<'EOF_COUNTS'
0
-7
-9223372036854775808
EOF_COUNTS

row 'count 1'
run_casegen <<<1
expect_status 0
expect_files $(cases 1)
expect_line .1.in "$first_in"
expect_line .1.out "$first_out"

row 'count 12'
run_casegen <<<12
expect_status 0
expect_files $(cases 12)
expect_cases_whole 12

row 'leading zeros, plus'
printf %s +0003 | run_casegen
expect_status 0
expect_files $(cases 3)
expect_cases_whole 3

row 'blank lines first'
printf '\n\n \t\r\n  2\n' | run_casegen
expect_status 0
expect_files $(cases 2)
expect_cases_whole 2

row 'words after count'
printf '2 abc 99\nmore\n' | run_casegen
expect_status 0
expect_files $(cases 2)

# Input without a usable count: each word (printf %b text) with the message
# it gets; no file is written.
none='standard input: no case count' nan='case count: not a whole number'
range='case count: out of range'
while IFS='|' read -r word message; do
    row "bad input '$word'"
    printf %b "$word" | run_casegen
    expect_status 2
    expect_stderr "casegen: ${!message}"
    expect_files
done <<'EOF_WORDS'
|none
 \n\t\n|none
abc|nan
12abc|nan
3.5|nan
1e3|nan
0x10|nan
1,000|nan
+|nan
-|nan
- 5|nan
9223372036854775808|range
-9223372036854775809|range
99999999999999999999999|range
EOF_WORDS

row 'unreadable input'
run_casegen <"$root"
expect_status 2
expect_stderr "casegen: standard input: $dir_as_input"
expect_files

finish
