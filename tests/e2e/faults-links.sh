#!/usr/bin/env bash
# A case file whose write fails while another program moves it and puts a
# symbolic link at its name, which was not there at the open (see
# meddled_write_row in held.sh), and a case file whose close fails while
# another program removes it, links it or puts a link at its name, or that
# had a second name from before the run.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/held.sh"
every_row=(linux_only 'strace cannot inject faults into the Windows runtime under Wine')
# A sanitizer build's leak check cannot run under a tracer.
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0

for what in $link_meddlings; do
    meddled_write_row "$what"
done

# A close of .1.in that fails (held two seconds by strace, which leaves the
# descriptor open): the file is removed by its name, which another program
# may have meanwhile removed, linked elsewhere, or made a symbolic link (not
# there at the open); or the file had a second name from before the run.
for what in removed linked symlink snapshot; do
    case $what in
    snapshot) row 'failed close of a file with a second name from before the run' ;;
    *) row "failed close, another program having done this to the file: $what" ;;
    esac
    if [ "$what" = snapshot ]; then
        set_of 1
        fixture ln .1.in "$root/$n.snapshot"
    fi
    with_injection -P .1.in -P "$dir/.1.in" -P "$dir/moved-away" -e trace=close \
        -e inject=close:error=EIO:delay_enter=2000000
    start_casegen <<<1
    wait_held_by_strace .1.in
    [ "$what" = snapshot ] || meddle "$what" .1.in
    wait_casegen
    expect_status 1
    case $what in
    snapshot)
        expect_stderr "casegen: .1.in: $(reason EIO) (removed, but the file is left under another name)"
        expect_files .1.out
        ;;
    removed)
        expect_stderr "casegen: .1.in: $(reason EIO)"
        expect_files
        ;;
    *)
        expect_stderr "casegen: .1.in: $(reason EIO) ($(meddled_words "$what" .1.in))"
        expect_files $(meddled_files "$what" .1.in)
        expect_meddled "$what" .1.in
        ;;
    esac
done

finish
