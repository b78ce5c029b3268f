#!/usr/bin/env bash
# The command line: --help and --version answer on standard output, any
# other argument is refused; neither reads standard input or writes a file.
. "$(dirname "$0")/lib.sh"

version=$(sed -n 's/^project(casegen VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")

# Standard input holds a count; after the run, a command sharing it must
# find all of it still there.
unread() {
    fixture_to "$root/$n.input" printf '3\n'
    { run_casegen "$@"; cat >"$root/$n.rest"; } <"$root/$n.input"
    cmp -s "$root/$n.input" "$root/$n.rest" || fail 'standard input was read'
}

# The whole help text, as each platform's program gives it.
help=$here/help.txt
[ "$windows" = 0 ] || help=$here/help-windows.txt
mapfile -t help_lines <"$help"
for option in --help -h; do
    row "$option"
    unread "$option"
    expect_status 0
    expect_stderr
    expect_stdout "${help_lines[@]}"
    expect_files
    [ "$option" != --help ] || help_out=$out
done

# Each option that --help lists runs its own code and no other's: with a
# count, in an empty directory, only --check names the files missing, and
# none is refused (one that src/main.cpp accepts and does not handle yet
# is refused as unknown). The options are those of the --help row's run.
listed=$(tr -d '\r' <"$help_out" | sed -n 's/^  \([-/][^ ,]*\(, [-/][^ ,]*\)*\).*/\1/p' |
    sed 's/, /\n/g' | grep -vx -- --)
for option in $listed; do
    row "$option runs its own code"
    run_casegen "$option" <<<3
    if [ "$option" = --check ]; then
        expect_status 1
        tr -d '\r' <"$err" | grep -qxF 'casegen: .3.out: missing' || fail '--check did not name the files missing'
    else
        ! grep -qF ': missing' "$err" || fail "ran as --check: $(head -n 1 "$err")"
        [ ! -s "$out" ] || expect_stdout_has casegen
        ! grep -qF "option '$option'" "$err" || fail "listed by --help, and refused: $(head -n 1 "$err")"
    fi
done
[ -n "$listed" ] || { echo "--help listed no options" >&2; exit 1; }

row '--version'
unread --version
expect_status 0
expect_stderr
expect_stdout "casegen $version"
expect_files

row '--help on a full device'
with_stdout /dev/full
unread --help
expect_status 1
expect_stderr "casegen: standard output: $(reason ENOSPC)"
expect_files

# Refused: the arguments (printf %b words, separated by spaces) and the
# message. Status 2, nothing read, nothing written.
while IFS='|' read -r words message; do
    row "refused: $words"
    read -r -a args <<<"$words"
    for i in "${!args[@]}"; do args[i]=$(printf %b "${args[i]}"); done
    unread "${args[@]}"
    expect_status 2
    expect_stderr "casegen: $message"
    expect_files
done <<'EOF_ARGS'
12|unexpected argument '12' (the count is read from standard input)
-x|unknown option '-x' (see casegen --help)
--frob|unknown option '--frob' (see casegen --help)
--check 5|unexpected argument '5' (the count is read from standard input)
--help --version|unexpected option '--version' (casegen takes one option)
--check --check|unexpected option '--check' (casegen takes one option)
--check -x|unknown option '-x' (see casegen --help)
-|unexpected argument '-' (the count is read from standard input)
-- 5|unexpected argument '5' (the count is read from standard input)
-- --check|unexpected argument '--check' (the count is read from standard input)
--check -- --|unexpected argument '--' (the count is read from standard input)
tab\there|unexpected argument 'tab\x09here' (the count is read from standard input)
12\x205|unexpected argument '12 5' (the count is read from standard input)
abcdefghijklmnopqrstuvwxyz012345|unexpected argument 'abcdefghijklmnopqrstuvwxyz012345' (the count is read from standard input)
abcdefghijklmnopqrstuvwxyz0123456789|unexpected argument 'abcdefghijklmnopqrstuvwxyz012345'... (the count is read from standard input)
EOF_ARGS

# "--" ends the options, and alone changes nothing.
row 'casegen --'
run_casegen -- <<<2
expect_status 0
expect_stderr
expect_files $(cases 2)
expect_cases_whole 2

row 'casegen --check --'
set_of 2
fixture rm .2.out
run_casegen --check -- <<<2
expect_status 1
expect_stderr 'casegen: .2.out: missing'

row 'refused: an empty argument'
unread ''
expect_status 2
expect_stderr "casegen: unexpected argument '' (the count is read from standard input)"
expect_files

finish
