#!/usr/bin/env bash
# A case file whose write fails while another program moves it and puts a
# symbolic link at its name, which was not there at the open (see
# meddled_failure_row in held.sh), and a case file whose close fails while
# another program removes it, links it or puts a link at its name, or that
# had a second name from before the run; a case file written through a
# symbolic link that stood at its name, which fails.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/held.sh"
every_row=(linux_only 'strace cannot inject faults into the Windows runtime under Wine')

for what in $link_meddlings; do
    meddled_failure_row write "$what"
done

# A close of .1.in that fails: the file is removed by its name, which
# another program may have meanwhile removed, linked elsewhere, or made a
# symbolic link (not there at the open); or the file had a second name
# from before the run.
for what in removed linked symlink snapshot; do
    meddled_failure_row close "$what"
done

# A case file written through the symbolic link that stands at its name,
# whose write fails (a file-size limit of 5 bytes): the link is left, and
# so is its target, with what was written, and the message says so. A link
# that led to nothing had its target created by the run: said too.
for target in existing created; do
    row "a failed write through a symbolic link, its target $target"
    with_limit --fsize=5
    files_may_be_broken
    [ "$target" = created ] || fixture_to "$root/$n.target" printf 'an earlier file\n'
    fixture ln -s "$root/$n.target" .1.in
    run_casegen <<<3
    expect_status 1
    expect_stderr "casegen: .1.in: $file_too_large ($(through_words "$target"))"
    expect_files .1.in
    [ "$(readlink .1.in)" = "$root/$n.target" ] || fail 'the link .1.in changed'
    [ "$(cat "$root/$n.target" 2>/dev/null)" = "${first_in:0:5}" ] || fail "the target does not hold the 5 bytes written"
done

# A write or a close through the symbolic link that stood at .1.in fails
# (strace fails it, and holds the run right after it) while another
# program changes the link: it moves the target away and puts a new link to
# it at the name (relinked), or puts a link to a file of its own there
# (replaced). Each new link is the other program's, though it may lead to
# the file written: casegen's file is named where it is left.
while read -r call errno what words; do
    row "failed $call through a symbolic link, another program having put a new one at the name: $what"
    case $call in write) calls=$writes ;; *) calls=$call ;; esac
    fixture_to "$root/$n.target" printf 'an earlier file\n'
    fixture_to "$root/$n.other" printf 'not a case\n'
    fixture ln -s "$root/$n.target" .1.in
    with_injection -P "$root/$n.target" -e "trace=$calls" -e "inject=$calls:error=$errno:$hold"
    start_casegen <<<1
    wait_held
    case $what in
    relinked) fixture mv "$root/$n.target" "$root/$n.moved" && fixture ln -sfn "$root/$n.moved" .1.in ;;
    replaced) fixture ln -sfn "$root/$n.other" .1.in ;;
    esac
    release
    wait_casegen
    expect_status 1
    expect_stderr "casegen: .1.in: $(reason "$errno") (not removed: $words)"
    files_may_be_broken
    expect_files .1.in
    [ "$(cat "$root/$n.other")" = 'not a case' ] || fail "the other program's file changed"
done <<'EOF_RELINKED'
write ENOSPC relinked it was moved to another name
close EIO replaced another file stands at .1.in
EOF_RELINKED

# Each file's mark is its own: .1.in is written through the link that
# stands at its name, and .1.out, a plain file, fails (its write, held)
# while another program moves it to that link's target and moves the link
# to .1.out, where it leads to the moved file. .1.out was not written
# through that link: the file was moved.
row 'failed write of a file after one written through a link, another program having moved it behind that link'
fixture_to "$root/$n.target" printf 'an earlier file\n'
fixture ln -s "$root/$n.target" .1.in
with_injection -P .1.out -P "$dir/.1.out" -e "trace=$writes" -e "inject=$writes:error=ENOSPC:$hold"
start_casegen <<<1
wait_held
fixture mv .1.out "$root/$n.target"
fixture mv .1.in .1.out
release
wait_casegen
expect_status 1
expect_stderr "casegen: .1.out: $(reason ENOSPC) (not removed: it was moved to another name)"
files_may_be_broken
expect_files .1.out

finish
