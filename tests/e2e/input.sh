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

# A later command that shares standard input, a regular file, finds what
# follows the count and the one character that ended it (the Windows
# runtime leaves the file where its block read ended: at the end, here).
row 'standard input left for the next command'
fixture_to "$root/$n.input" printf '2\nthe rest\n'
{ run_casegen; cat >"$root/$n.rest"; } <"$root/$n.input"
expect_status 0
expect_files $(cases 2)
if [ "$windows" = 1 ]; then rest=''; else rest='the rest'; fi
compare_output 'what was left' "$root/$n.rest" ${rest:+"$rest"}

# Standard input closed: it cannot be read, and the system's reason says
# so (EBADF; the Windows runtime, as Wine starts it, gives EINVAL); nothing
# is written.
row 'standard input closed'
closed_errno=EBADF
[ "$windows" = 0 ] || closed_errno=EINVAL
with_stdin_closed
run_casegen
expect_status 2
expect_stderr "casegen: standard input: $(reason "$closed_errno")"
expect_files

# Input without a usable count: each input (printf %b text) with the
# message it gets; a refused word is shown as read, escaped and cut where
# long. No file is written.
while IFS='|' read -r input message; do
    row "bad input '$input'"
    printf %b "$input" | run_casegen
    expect_status 2
    expect_stderr "casegen: $message"
    expect_files
done <<'EOF_WORDS'
|standard input: no case count (give it as: echo 12 | casegen)
 \n\t\n|standard input: no case count (give it as: echo 12 | casegen)
abc|case count: not a whole number: 'abc'
12abc|case count: not a whole number: '12abc'
3.5|case count: not a whole number: '3.5'
1e3|case count: not a whole number: '1e3'
0x10|case count: not a whole number: '0x10'
1,000|case count: not a whole number: '1,000'
+|case count: not a whole number: '+'
-|case count: not a whole number: '-'
- 5|case count: not a whole number: '-'
\xef\xbb\xbf12|case count: not a whole number: '\xEF\xBB\xBF12'
1\x002|case count: not a whole number: '1\x002'
it's|case count: not a whole number: 'it\'s'
abcdefghijklmnopqrstuvwxyz012345|case count: not a whole number: 'abcdefghijklmnopqrstuvwxyz012345'
abcdefghijklmnopqrstuvwxyz0123456789|case count: not a whole number: 'abcdefghijklmnopqrstuvwxyz012345'...
9223372036854775808|case count: out of range: '9223372036854775808'
-9223372036854775809|case count: out of range: '-9223372036854775809'
99999999999999999999999|case count: out of range: '99999999999999999999999'
1000000000000000000000000000000000000000|case count: out of range: '10000000000000000000000000000000'...
EOF_WORDS

row 'unreadable input'
run_casegen <"$root"
expect_status 2
expect_stderr "casegen: standard input: $dir_as_input"
expect_files

finish
