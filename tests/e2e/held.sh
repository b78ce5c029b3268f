# The rows that hold a regular case file while it is written (for a stop,
# or while another program meddles with it), shared by the scripts that
# hold one; sourced after lib.sh.

# strace holds the run right after the open of .3.in, and again right after
# its write; the calls of the kind given (a lookup, a removal), if any, fail
# with the errno given. (moved-away: the file's name once another program
# has moved it. strace's note on the path it resolved would block on a
# standard error that is full.) A row sends its stop while the open is
# held, and lets the write go once the give-up's alarm has come: the case
# is given up with its file open, its line being written.
hold_case_3() {
    with_injection -e quiet=path-resolution -P .3.in -P "$dir/.3.in" -P "$dir/moved-away" \
        -e "trace=$opens,$writes${1:+,$1}" \
        -e "inject=$opens:$hold" -e "inject=$writes:$hold" \
        ${1:+-e "inject=$1:error=$2"}
}

# A row of a stop while .3.in is open, held as above, so that the give-up
# comes while the line is being written: the case is given up and the file
# removed, not left looking complete. Where its lookup or its removal fails
# (CLEANUP lookup or removal, with ERRNO), or another program has meanwhile
# done to it what meddle does (CLEANUP one of $meddlings), or it had a
# second name from before the run (snapshot: one made with cp -al, which
# its open emptied), the file is left, and one line names it before the end
# by the stop. An empty CLEANUP: nothing gets in the way.
stuck_file_row() {
    local cleanup=$1 errno=${2:-} cleanups='' shown
    case $cleanup in
    '') row 'a stuck case file is removed' ;;
    lookup | removal) row "a stuck case file whose $cleanup fails with $errno" ;;
    snapshot) row 'a stuck case file with a second name from before the run' ;;
    *) row "a stuck case file, another program having done this to it: $cleanup" ;;
    esac
    case $cleanup in lookup) cleanups=$stats ;; removal) cleanups=$unlinks ;; esac
    with_time_limit 20
    if [ "$cleanup" = snapshot ]; then
        set_of 3
        fixture ln .3.in "$root/$n.snapshot"
    fi
    hold_case_3 "$cleanups" "$errno"
    start_casegen <<<10
    wait_held
    case $cleanup in '' | lookup | removal | snapshot) ;; *) meddle "$cleanup" .3.in ;; esac
    send TERM
    release
    wait_held
    wait_pending ALRM
    release
    wait_casegen
    expect_ended_by TERM
    case $cleanup in
    '' | removed)
        expect_stderr
        expect_files $(cases 2)
        ;;
    lookup | removal)
        # (The handler knows the words only of the reasons that a lookup or
        # a removal meets, its worded list: any other by its number.)
        shown=$(reason "$errno")
        [ -z "${words[UNWORDED_$errno]:-}" ] || shown="error ${words[UNWORDED_$errno]}"
        expect_stderr "casegen: .3.in: given up, not removed: $shown"
        expect_files $(cases 2) .3.in
        ;;
    snapshot)
        expect_stderr 'casegen: .3.in: given up, removed, but the file is left under another name'
        expect_files $(cases 2) .3.out
        ;;
    *)
        expect_stderr "casegen: .3.in: given up, $(meddled_words "$cleanup" .3.in)"
        expect_files $(cases 2) $(meddled_files "$cleanup" .3.in)
        expect_meddled "$cleanup" .3.in
        ;;
    esac
    expect_cases_whole 2
}

# A row of a write, or a close, of .1.in that fails (CALL write: ENOSPC;
# close: EIO, which strace makes, leaving the descriptor open; the run held
# right after it) while another program does to the file what meddle does
# (WHAT one of $meddlings or $link_meddlings: a link put at the name was
# not there at the open), or of a file that had a second name from before
# the run (WHAT snapshot: one made with cp -al, which the open emptied):
# nothing of the other program's is removed, and the message says where
# casegen's own file is left.
meddled_failure_row() {
    local call=$1 what=$2 calls errno
    case $call in
    write) calls=$writes errno=ENOSPC ;;
    close) calls=close errno=EIO ;;
    esac
    case $what in
    snapshot) row "failed $call of a file with a second name from before the run" ;;
    *) row "failed $call, another program having done this to the file: $what" ;;
    esac
    if [ "$what" = snapshot ]; then
        set_of 1
        fixture ln .1.in "$root/$n.snapshot"
    fi
    with_injection -P .1.in -P "$dir/.1.in" -P "$dir/moved-away" -e "trace=$calls" \
        -e "inject=$calls:error=$errno:$hold"
    start_casegen <<<1
    wait_held
    [ "$what" = snapshot ] || meddle "$what" .1.in
    release
    wait_casegen
    expect_status 1
    case $what in
    snapshot)
        expect_stderr "casegen: .1.in: $(reason "$errno") (removed, but the file is left under another name)"
        expect_files .1.out
        ;;
    removed)
        expect_stderr "casegen: .1.in: $(reason "$errno")"
        expect_files
        ;;
    *)
        expect_stderr "casegen: .1.in: $(reason "$errno") ($(meddled_words "$what" .1.in))"
        expect_files $(meddled_files "$what" .1.in)
        expect_meddled "$what" .1.in
        ;;
    esac
}

# The words that name a file left through the symbolic link that stood at
# its name at the open, and still stands there: its target existed
# (existing), or the open created it (created).
through_words() {
    case $1 in
    existing) echo 'not removed: it is a symbolic link, and its target is left partly written' ;;
    created) echo 'not removed: it is a symbolic link, and its target, created by this run, is left partly written' ;;
    esac
}
