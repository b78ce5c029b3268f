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

row 'an intact set'
set_of 5
snapshot
run_casegen --check <<<5
expect_status 0
expect_stderr
expect_unchanged

row 'cases beyond the count are not looked at'
set_of 8
fixture sh -c 'echo damaged >.7.in'
fixture rm .8.out
snapshot
run_casegen --check <<<5
expect_status 0
expect_stderr
expect_unchanged

# One damaged file: how it is damaged, and the line the check gives for it
# (EOL: the other platform's line ends).
while IFS='|' read -r name damage what; do
    what=${what//EOL/$other_eol_name}
    row "$name $damage: $what"
    set_of 5
    case $damage in
    removed) fixture rm "$name" ;;
    emptied) fixture truncate -s 0 "$name" ;;
    'cut by 3 bytes') fixture truncate -s -3 "$name" ;;
    'a digit changed') fixture sed -i 's/39/38/' "$name" ;;
    'a byte added') fixture sh -c 'printf x >>"$1"' sh "$name" ;;
    'with the other line ends') fixture sh -c 'printf "35%s" "$2" >"$1"' sh "$name" "$other_eol" ;;
    'a directory') fixture rm "$name" && fixture mkdir "$name" ;;
    esac
    snapshot
    run_casegen --check <<<5
    expect_status 1
    expect_stderr "casegen: $name: $what"
    expect_unchanged
done <<'EOF_DAMAGE'
.3.out|removed|missing
.2.in|emptied|differs
.4.in|cut by 3 bytes|differs
.1.out|a digit changed|differs
.5.out|a byte added|differs
.2.out|with the other line ends|differs: EOL line ends
.3.in|a directory|not a regular file
EOF_DAMAGE

# What stands in the way, made before the check, and the line the check
# gives for it (as a variable: not_regular, or one of lib.sh): a FIFO, a
# socket (whose open fails), a link loop (whose open fails for its own
# reason).
not_regular='not a regular file'
while IFS='|' read -r make name what; do
    row "$make at $name"
    [ "$make" = 'link loop' ] || linux_only 'Windows has no FIFO or socket'
    with_time_limit 20
    set_of 3
    fixture rm "$name"
    case $make in
    FIFO) fixture mkfifo "$name" ;;
    socket) fixture perl -MSocket -e 'socket(S, PF_UNIX, SOCK_STREAM, 0) && bind(S, pack_sockaddr_un($ARGV[0])) or die "$!\n"' "$name" ;;
    'link loop') fixture ln -s "$name" "$name" ;;
    esac
    snapshot
    start_casegen --check <<<3
    wait_ended_within 10
    wait_casegen
    expect_status 1
    expect_stderr "casegen: $name: ${!what}"
    expect_unchanged
done <<'EOF_IN_THE_WAY'
FIFO|.2.in|not_regular
socket|.1.out|not_regular
link loop|.3.in|symlink_loop
EOF_IN_THE_WAY

# A FIFO that holds exactly the line its case file should: not a regular
# file, and the line is still in it after the check.
row 'a FIFO holding the line'
linux_only 'Windows has no FIFO'
set_of 1
fixture rm .1.in
fixture mkfifo .1.in
hold_input .1.in
fixture printf '%s\n' "$first_in" >&7
run_casegen --check <<<1
expect_status 1
expect_stderr 'casegen: .1.in: not a regular file'
if active; then
    read -r -t 5 line <&7 && [ "$line" = "$first_in" ] || fail 'the line was taken out of the FIFO'
fi
end_input

# Another program holds a write lease on .1.in: the check's open breaks it,
# and is not held up while the lease is being broken, but names the file.
# (F_SETLEASE is 1024 on Linux.)
row 'a file under a write lease of another program'
linux_only 'leases are a Linux call'
set_of 1
hold_with 'a lease cannot be taken here' '$SIG{IO} = "IGNORE";
    open(my $f, "+<", ".1.in") or die "$!\n"; fcntl($f, 1024, F_WRLCK) or die "$!\n";
    open(my $h, ">", $ARGV[0]); close $h; sleep'
run_casegen --check <<<1
expect_status 1
expect_stderr "casegen: .1.in: $(reason EAGAIN)"

# A count of 0 or less has no case to look at, even in an empty directory.
for count in 0 -1 -9223372036854775808; do
    row "count $count"
    run_casegen --check <<<$count
    expect_status 0
    expect_stderr
    expect_files
done

row 'two bad files, in case order'
set_of 5
fixture rm .4.out
fixture truncate -s 0 .2.in
snapshot
run_casegen --check <<<5
expect_status 1
expect_stderr 'casegen: .2.in: differs' 'casegen: .4.out: missing'
expect_unchanged

# An empty file right after a missing one differs: the missing file's
# reason is not handed on.
row 'an empty file after a missing one'
set_of 2
fixture rm .1.out
fixture truncate -s 0 .2.in
run_casegen --check <<<2
expect_status 1
expect_stderr 'casegen: .1.out: missing' 'casegen: .2.in: differs'

# Every bad file's descriptor is let go: 40 bad files under a limit of 16
# descriptors all get their verdict.
row 'many bad files under a descriptor limit'
set_of 20
fixture truncate -s 0 $(cases 20)
with_limit --nofile=16
run_casegen --check <<<20
expect_status 1
verdicts=()
for f in $(cases 20); do verdicts+=("casegen: $f: differs"); done
expect_stderr "${verdicts[@]}"

row 'all missing'
run_casegen --check <<<2
expect_status 1
expect_stderr 'casegen: .1.in: missing' 'casegen: .1.out: missing' \
    'casegen: .2.in: missing' 'casegen: .2.out: missing'
expect_files

# A stop ends a check at once, by its default action, even while a message
# is held up (standard error a FIFO that no one reads, full at once).
row 'a check ended by a signal'
linux_only 'under Wine a program held writing to a full pipe does not end on a Ctrl-C'
with_stderr_stuck
with_time_limit 20
start_casegen --check <<<1000000
wait_held_in 'anon_pipe_write|pipe_write'
send INT
wait_casegen
expect_ended_by INT

row 'a bad count'
set_of 2
snapshot
run_casegen --check <<<abc
expect_status 2
expect_stderr "casegen: case count: not a whole number: 'abc'"
expect_unchanged

finish
