#!/usr/bin/env bash
# A give-up that must name the file it leaves while standard error has no
# reader (see held.sh for the hold).
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/held.sh"
every_row=(linux_only 'Windows sends no such signal, and under Wine it ends Wine itself')

# The give-up must name the file it leaves, and standard error is a pipe
# whose reader has gone: the line's write raises SIGPIPE, which must not
# start the give-up again; or a pipe that is full, which the handler must
# not wait on: the line is dropped. The run ends by the first stop,
# whatever its number beside SIGPIPE's, once the give-up has come.
# Held as above; the file is left as another program moved it away, or as
# its removal is refused.
while read -r sig cleanup stderr; do
    case $stderr in gone) shown='with no reader' ;; *) shown=full ;; esac
    case $cleanup in
    moved) row "a give-up after SIG$sig, its file moved away, standard error $shown" ;;
    *) row "a give-up after SIG$sig, its file's removal refused, standard error $shown" ;;
    esac
    [ -n "$(signum "$sig")" ] || skip "qemu-user has no host signal for the program's SIG$sig"
    cleanups=''
    [ "$cleanup" = moved ] || cleanups=$unlinks
    with_time_limit 20
    if [ "$stderr" = gone ]; then with_stderr_gone; else with_stderr_full; fi
    hold_case_3 "$cleanups" EPERM
    start_casegen <<<10
    wait_held
    [ "$cleanup" != moved ] || meddle moved .3.in
    send "$sig"
    release
    wait_held
    wait_pending ALRM
    release
    wait_ended_within 10
    wait_casegen
    expect_ended_by "$sig"
    if [ "$cleanup" = moved ]; then
        expect_files $(cases 2) moved-away
    else
        files_may_be_broken
        expect_files $(cases 2) .3.in
    fi
    expect_cases_whole 2
done <<'EOF_GONE'
TERM moved gone
RTMIN moved gone
USR1 moved gone
TERM refused gone
TERM refused full
EOF_GONE

finish
