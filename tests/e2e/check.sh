#!/usr/bin/env bash
# casegen --check proves a set: cases 1 to N compared byte for byte with
# what this program writes, every bad file named, nothing changed.
. "$(dirname "$0")/lib.sh"
# The rows damage case files on purpose.
check_well_formed=0

# The other platform's line end, and what the check calls it.
if [ "$windows" = 1 ]; then
    other_eol=$'\n' other_eol_name='LF'
else
    other_eol=$'\r\n' other_eol_name='CR LF'
fi

# The row's directory gets the cases 1 to N as this program writes them.
set_of() {
    active || return 0
    cp -p "$(reference "$1")"/.[0-9]* . || framework_failure "a set of $1 cases"
}

row 'an intact set'
set_of 5
snapshot
run_casegen --check <<<5
expect_status 0
expect_stderr
expect_unchanged

row 'cases beyond the count are not looked at'
set_of 8
echo damaged >.7.in
rm .8.out
snapshot
run_casegen --check <<<5
expect_status 0
expect_stderr
expect_unchanged

# One damaged file: a shell command that damages it, and the line the check
# gives for it (EOL: the other platform's line ends).
while IFS='|' read -r name damage what; do
    what=${what//EOL/$other_eol_name}
    row "$name: $what"
    set_of 5
    eval "$damage" || framework_failure "$damage"
    snapshot
    run_casegen --check <<<5
    expect_status 1
    expect_stderr "casegen: $name: $what"
    expect_unchanged
done <<'EOF_DAMAGE'
.3.out|rm .3.out|missing
.2.in|: >.2.in|differs
.4.in|truncate -s -3 .4.in|differs
.1.out|sed -i 's/39/38/' .1.out|differs
.5.out|printf x >>.5.out|differs
.2.out|rm .2.out && printf "35$other_eol" >.2.out|differs: EOL line ends
.3.in|rm .3.in && mkdir .3.in|not a regular file
EOF_DAMAGE

row 'a FIFO in the way'
linux_only 'Windows has no FIFO'
set_of 3
rm .2.in && mkfifo .2.in || framework_failure mkfifo
snapshot
run_casegen --check <<<3
expect_status 1
expect_stderr 'casegen: .2.in: not a regular file'
expect_unchanged

row 'two bad files, in case order'
set_of 5
rm .4.out
: >.2.in
snapshot
run_casegen --check <<<5
expect_status 1
expect_stderr 'casegen: .2.in: differs' 'casegen: .4.out: missing'
expect_unchanged

row 'all missing'
run_casegen --check <<<2
expect_status 1
expect_stderr 'casegen: .1.in: missing' 'casegen: .1.out: missing' \
    'casegen: .2.in: missing' 'casegen: .2.out: missing'
expect_files

row 'a bad count'
set_of 2
snapshot
run_casegen --check <<<abc
expect_status 2
expect_stderr "casegen: case count: not a whole number: 'abc'"
expect_unchanged

finish
