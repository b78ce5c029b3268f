#!/usr/bin/env bash
# What the case files hold: the same files on every run, a larger run
# beginning with a smaller one's cases, and the files this program has
# always written.
. "$(dirname "$0")/lib.sh"

# Files of the same names are rewritten, old ones longer than the new
# lines among them; files of higher case numbers are left alone.
row 'rerun over old files'
fixture_to .1.in printf "old old old old$eol"
fixture_to .1.out printf "1234567890$eol"
fixture_to .2.out printf "x$eol"
fixture_to .9.in printf "1 2 3$eol"
run_casegen <<<2
expect_status 0
expect_files $(cases 2) .9.in
expect_cases_whole 2
expect_line .2.out 35
expect_line .9.in '1 2 3'

# The files are made for everyone to read, as the umask allows.
row 'file modes under a umask'
linux_only 'Windows files have no such modes'
with_umask 002
run_casegen <<<1
expect_status 0
for f in .1.in .1.out; do
    [ "$(stat -c %a "$f" 2>/dev/null)" = 664 ] || fail "$f has mode $(stat -c %a "$f" 2>/dev/null), wanted 664"
done

# Two runs of 300 cases are equal, and a run of 500 begins with them.
row 'runs repeat exactly'
run_casegen <<<300
expect_status 0
expect_cases_whole 300
expect_cases_whole 300 500

# The first cases in full, so that a change shows what it changed.
row 'first 50 cases as always'
run_casegen <<<50
expect_status 0
for ((k = 1; k <= 50; k++)); do
    printf '.%d.in: %s\n.%d.out: %s\n' "$k" "$(text ".$k.in")" "$k" "$(text ".$k.out")"
done >"$root/first-cases.txt"
diff -u "$here/../first-cases.txt" "$root/first-cases.txt" ||
    fail 'they differ from tests/first-cases.txt (diff above)'

row '3000 cases as always'
run_casegen <<<3000
expect_status 0
digest=$(for ((k = 1; k <= 3000; k++)); do echo ".$k.in .$k.out"; done | xargs cat | tr -d '\r' | sha256sum)
[ "${digest%% *}" = c28ba0bdc72517847550d2767fcc2503fa4a332af1dab9c429e3a7e422989d22 ] ||
    fail "3000 cases digest ${digest%% *}"

finish
