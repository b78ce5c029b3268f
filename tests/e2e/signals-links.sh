#!/usr/bin/env bash
# A stop while a case file is written (see held.sh), another program having
# meanwhile moved it and put a symbolic link at the name, one that was not
# there at the open: the link is the other program's, and the file casegen
# made is named where it is left. And give-ups of a file written through
# the symbolic link that stood at its name.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/held.sh"
every_row=(linux_only 'Windows sends no such signal, and under Wine it ends Wine itself')

for meddled in $link_meddlings; do
    stuck_file_row "$meddled"
done

# A give-up through the symbolic link .2.in, which leads to a file: strace
# holds the run right after the first open of .2.in, which O_NOFOLLOW
# refuses (the stop comes then), and again right after the second, through
# the link, or after the close, until the give-up's alarm has come. The
# give-up comes as the open returns, or while the file is let go: the link
# and its target (emptied, or holding the line) are left as they stand, and
# nothing is said of them.
for at in open close; do
    row "a give-up through a symbolic link that stands at the name, at its $at"
    with_time_limit 20
    fixture_to "$root/$n.target" printf 'an earlier file\n'
    fixture ln -s "$root/$n.target" .2.in
    case $at in
    open) with_injection -P .2.in -e "trace=$opens" -e "inject=$opens:$hold" ;;
    close) with_injection -P .2.in -e "trace=$opens,close" -e "inject=$opens:$hold:when=1" -e "inject=close:$hold" ;;
    esac
    start_casegen <<<3
    wait_held
    send TERM
    release
    wait_held
    wait_pending ALRM
    release
    wait_casegen
    expect_ended_by TERM
    expect_stderr
    files_may_be_broken
    expect_files $(cases 1) .2.in
    expect_cases_whole 1
    [ "$(readlink .2.in)" = "$root/$n.target" ] || fail 'the link .2.in changed'
    [ -f "$root/$n.target" ] || fail 'the target of .2.in is gone'
done

# A give-up after a failed write through the symbolic link .2.in, to a file
# or to nothing (the open then created it): strace fails the write and holds
# the run right after it (the stop comes then), and again right after the
# close, until the give-up's alarm has come. The link and its target are
# left, and named so before the end by the stop.
for target in existing created; do
    row "a give-up while a file that failed through a symbolic link is let go, its target $target"
    with_time_limit 20
    [ "$target" = created ] || fixture_to "$root/$n.target" printf 'an earlier file\n'
    fixture ln -s "$root/$n.target" .2.in
    with_injection -P "$root/$n.target" -e "trace=$writes,close" \
        -e "inject=$writes:error=ENOSPC:$hold" -e "inject=close:$hold"
    start_casegen <<<3
    wait_held
    send TERM
    release
    wait_held
    wait_pending ALRM
    release
    wait_casegen
    expect_ended_by TERM
    expect_stderr "casegen: .2.in: given up, $(through_words "$target")"
    files_may_be_broken
    expect_files $(cases 1) .2.in
    expect_cases_whole 1
    [ -f "$root/$n.target" ] || fail 'the target of .2.in is gone'
done

# Each file's mark is its own: .1.in is written through the link that
# stands at its name, and .1.out, a plain file, is given up (strace holds
# the run right after its open, where the stop comes, and right after its
# write) while another program has moved it to that link's target and
# moved the link to .1.out, where it leads to the moved file. .1.out was
# not written through that link: the file was moved.
row 'a give-up of a file after one written through a link, another program having moved it behind that link'
with_time_limit 20
fixture_to "$root/$n.target" printf 'an earlier file\n'
fixture ln -s "$root/$n.target" .1.in
with_injection -P .1.out -P "$dir/.1.out" -e "trace=$opens,$writes" -e "inject=$opens:$hold" -e "inject=$writes:$hold"
start_casegen <<<3
wait_held
send TERM
release
wait_held
wait_pending ALRM
fixture mv .1.out "$root/$n.target"
fixture mv .1.in .1.out
release
wait_casegen
expect_ended_by TERM
expect_stderr 'casegen: .1.out: given up, not removed: it was moved to another name'
files_may_be_broken
expect_files .1.out

finish
