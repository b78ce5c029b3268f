#!/usr/bin/env bash
# Holds the docs to the program. Every message that README.md or casegen.1
# quotes is one that the program printed in the end-to-end rows: in the
# docs, FILE stands for a case file's name (and any case file named in a
# message stands for any), WORD for a quoted word and REASON for the
# system's words. The usage that --help prints is the one the README shows
# and the manual page's SYNOPSIS gives, and the manual names the version
# that --version prints.
#
# usage: docs.sh [--windows] MESSAGES-DIR COMMAND...
#   MESSAGES-DIR holds what each end-to-end script's rows printed on
#   standard error; COMMAND runs the program, with any launcher.
# Exits 77 where mandoc, which renders the manual page, is missing.
set -u
windows=0
if [ "${1:-}" = --windows ]; then
    windows=1
    shift
fi
[ $# -ge 2 ] || { echo "usage: docs.sh [--windows] MESSAGES-DIR COMMAND..." >&2; exit 2; }
dir=$1
shift
top=$(cd "$(dirname "$0")/.." && pwd)
command -v mandoc >/dev/null || { echo "skipped: needs mandoc to render casegen.1"; exit 77; }
failed=0
fail() {
    echo "FAIL  $*"
    failed=1
}

# What only the other platform's program prints.
if [ "$windows" = 1 ]; then
    elsewhere='differs: CR LF line ends|\(not removed: '
else
    elsewhere='differs: LF line ends'
fi

manual=$(mandoc -T ascii -O width=250 "$top/casegen.1" | sed 's/.\x08//g')
quoted() {
    grep -o '`casegen: [^`]*`' "$top/README.md" | sed 's/^`//; s/`$//'
    sed -n 's/^    casegen: /casegen: /p' "$top/README.md"
    sed -n 's/^ *casegen: /casegen: /p' <<<"$manual"
}
printed=$(cat "$dir"/*.txt 2>/dev/null | sort -u)
[ -n "$printed" ] || { echo "FAIL  no messages in $dir: run the end-to-end scripts first"; exit 1; }
n=0
while IFS= read -r message; do
    n=$((n + 1))
    if [[ $message =~ $elsewhere ]]; then
        echo "other platform: $message"
        continue
    fi
    pattern=$(perl -e '
        my $m = shift;
        $m =~ s/([.\[\]()*+?{}|^\$\\])/\\$1/g;
        $m =~ s/\\\.[0-9]+\\\.(in|out)\b/\\.[0-9]+\\.(in|out)/g;
        $m =~ s/FILE/\\.[0-9]+\\.(in|out)/g;
        $m =~ s/WORD/\x27.*\x27(\\.\\.\\.)?/g;
        $m =~ s/REASON/.+/g;
        print "^$m\$";' "$message")
    if grep -qE -- "$pattern" <<<"$printed"; then
        echo "ok    $message"
    else
        fail "quoted in the docs, printed by no row: $message"
    fi
done < <(quoted | sort -u)
[ "$n" -ge 10 ] || fail "only $n messages found in the docs"

# The usage: the first lines of --help up to the description, without
# "usage: ", are the SYNOPSIS, and stand as they are in the README.
help=$("$@" --help | tr -d '\r') || fail "casegen --help failed"
usage=$(sed -n '/^usage: /p; /^       casegen/p' <<<"$help")
synopsis=$(awk '/^SYNOPSIS/ { on = 1; next } /^[A-Z]/ { on = 0 } on && NF' <<<"$manual" |
    sed 's/^ *//')
[ "$(sed 's/^usage: //; s/^ *//' <<<"$usage")" = "$synopsis" ] ||
    fail "--help's usage and the manual's SYNOPSIS differ: '$usage' / '$synopsis'"
grep -qxF -- "    $(head -n 1 <<<"$usage")" "$top/README.md" &&
    grep -qxF -- "    $(sed -n 2p <<<"$usage")" "$top/README.md" ||
    fail "the README does not show --help's usage: $usage"

# The manual page names the version that --version prints.
version=$("$@" --version | tr -d '\r')
grep -qxF ".Os $version" "$top/casegen.1" || fail "casegen.1's .Os does not name '$version'"

[ "$failed" = 0 ] && echo "docs: ok"
exit "$failed"
