#!/usr/bin/env bash
# A give-up while a case file is let go: a slow close, of a file just
# written or of one whose write failed, and of one whose removal failed.
. "$(dirname "$0")/lib.sh"
every_row=(linux_only 'Windows sends no such signal, and under Wine it ends Wine itself')

# A give-up while the file is let go: strace holds the run right after the
# open of .2.in (the stop comes then), and again right after its close,
# until the give-up's alarm a second after the stop has come. The
# close of a file just written, and of one whose write failed: each is
# removed, and the run ends by the stop, with nothing to say; but for a
# file with a second name from before the run (a snapshot made with cp
# -al), which is named.
while read -r write_fault snapshot; do
    [ "$write_fault" != - ] || write_fault=''
    row "a give-up during a slow close${write_fault:+, after a failed write}${snapshot:+, the file with a second name from before the run}"
    with_time_limit 20
    set_of 3
    [ -z "$snapshot" ] || fixture ln .2.in "$root/$n.snapshot"
    with_injection -P .2.in -P "$dir/.2.in" -e "trace=$opens,$writes,close" \
        -e "inject=$opens:$hold" -e "inject=close:$hold" \
        ${write_fault:+-e "inject=$writes:error=$write_fault"}
    start_casegen <<<3
    wait_held
    send TERM
    release
    wait_held
    wait_pending ALRM
    release
    wait_casegen
    expect_ended_by TERM
    if [ -z "$snapshot" ]; then
        expect_stderr
    else
        expect_stderr 'casegen: .2.in: given up, removed, but the file is left under another name'
    fi
    expect_files $(cases 1) .2.out .3.in .3.out
    expect_cases_whole 1
done <<'EOF_CLOSES'
-
ENOSPC
- snapshot
EOF_CLOSES

# A give-up after a failure whose cleanup has left the file (its removal
# refused), while the stream is let go: strace holds the run right after
# the failing write (the stop comes then), and again right after the close,
# until the give-up's alarm has come. The file is named before the end by
# the stop.
row 'a give-up while a failed file that could not be removed is let go'
with_time_limit 20
with_injection -P .2.in -P "$dir/.2.in" -e "trace=$writes,close,$unlinks" \
    -e "inject=$writes:error=ENOSPC:$hold" -e "inject=$unlinks:error=EPERM" \
    -e "inject=close:$hold"
start_casegen <<<3
wait_held
send TERM
release
wait_held
wait_pending ALRM
release
wait_casegen
expect_ended_by TERM
expect_stderr "casegen: .2.in: given up, not removed: $(reason EPERM)"
files_may_be_broken
expect_files $(cases 1) .2.in
expect_cases_whole 1

# A failure whose file was removed, its message held up (standard error a
# full pipe), another program then putting a file of its own at the name,
# and a stop: the give-up a second later has nothing of casegen's to
# remove, and the other program's file stays. A failed close of .1.in
# (strace leaves the descriptor open), and a failed write.
while read -r call errno; do
    row "a give-up while the message of a failed $call is held, another program's file at the name"
    with_time_limit 20
    with_stderr_full
    case $call in write) calls=$writes ;; *) calls=$call ;; esac
    with_injection -e quiet=path-resolution -P .1.in -P "$dir/.1.in" -e "trace=$calls" \
        -e "inject=$calls:error=$errno"
    start_casegen <<<3
    wait_held_in 'anon_pipe_write|pipe_write'
    [ ! -e .1.in ] || framework_failure 'the failed .1.in was not removed'
    fixture printf 'not a case\n' >.1.in
    send TERM
    wait_ended_within 10
    wait_casegen
    expect_ended_by TERM
    files_may_be_broken
    expect_files .1.in
    [ "$(cat .1.in 2>/dev/null)" = 'not a case' ] || fail "the other program's .1.in was removed"
done <<'EOF_HELD'
close EIO
write ENOSPC
EOF_HELD

finish
