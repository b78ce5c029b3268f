#!/usr/bin/env bash
# A case file that cannot be created or written stops the run with the
# system's reason; earlier cases stay whole, and no empty or partial case
# file is left. Whatever stood in the way is left alone.
. "$(dirname "$0")/lib.sh"

# Something in the way of a case file, made before the run: what it is,
# where, whether standard output is closed at start (the first file then
# takes its place), and the reason given (a variable of lib.sh, or
# no_space). The cases before it stay whole, and it is left as it was.
no_space=$(reason ENOSPC)
while IFS='|' read -r make name stdout reason; do
    row "$make at $name${stdout:+, stdout $stdout}"
    case $make in
    directory) fixture mkdir "$name" && kind=-d ;;
    'link to /dev/full') fixture ln -s /dev/full "$name" && kind=-L ;;
    'link loop') fixture ln -s "$name" "$name" && kind=-L ;;
    esac
    [ -z "$stdout" ] || with_stdout_closed
    k=${name#.} && k=${k%%.*}
    run_casegen <<<$((k + 2))
    expect_status 1
    expect_stderr "casegen: $name: ${!reason}"
    if [[ $name == *.out ]]; then
        expect_files $(cases $((k - 1))) ".$k.in" "$name"
    else
        expect_files $(cases $((k - 1))) "$name"
    fi
    expect_cases_whole $((k - 1))
    [ "$kind" "$name" ] || fail "$name is no longer the $make"
done <<'EOF_IN_THE_WAY'
directory|.1.in||is_a_directory
directory|.2.out||is_a_directory
directory|.1.in|closed|is_a_directory
directory|.2.out|closed|is_a_directory
link loop|.2.in||symlink_loop
link to /dev/full|.1.in||no_space
link to /dev/full|.3.out||no_space
EOF_IN_THE_WAY

# A file-size limit fails the first write: the file created but not written
# is removed. Under Wine the limit's signal would end Wine itself, so it is
# ignored here (faults-posix.sh has the row with the signal at its default).
row 'file size limit, signal ignored'
with_ignored XFSZ
with_limit --fsize=0
run_casegen <<<3
expect_status 1
expect_stderr "casegen: .1.in: $file_too_large"
expect_files

finish
