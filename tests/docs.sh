#!/usr/bin/env bash
# Holds README.md, casegen.1 and HACKING.md to what makes them true, each
# claim by its kind, never by the words of its sentence:
#   what runs      every session (a "$ " command and the lines under it)
#                  runs as written and prints what it shows; every casegen
#                  command is one the program takes; every cmake and ctest
#                  command names presets, options and tests that exist;
#                  HACKING.md's regeneration script gives the pinned cases.
#   what is named  every case file, path, setting, function, errno, signal,
#                  preset, package, archive, emulator and option named is
#                  one that exists: in the program's behaviour, the tree,
#                  CMakePresets.json, .ci/run's packages.
#   what is stated the facts of the table below (the C++ standard, the
#                  lowest Windows and macOS, the cut of a shown word, the
#                  statuses, the stops, the Debian machines, the emulated
#                  targets, ...), each read from the one place that makes
#                  it true, wherever the docs state them.
#   messages       every message the docs quote, some row printed; every
#                  message a row printed is in the manual's DIAGNOSTICS.
# A claim is found by what it names (a file, a number with its unit, a
# signal), so a true rewording passes and a fact moved is still held. A
# failure names the file and line of the claim; a check that cannot run
# here says so by name.
#
# usage: docs.sh [--windows] [--scripts 'SCRIPT...'] MESSAGES-DIR COMMAND...
#   MESSAGES-DIR holds what the rows of each end-to-end script kept
#   (tests/e2e/lib.sh): SCRIPT.txt their standard error, .statuses their
#   exit statuses, .unseen what its skipped rows expected on standard
#   error, .result the script's verdict. Only the scripts that passed, or
#   skipped every row, are read: a message that no row of them printed
#   fails, unless a row skipped here expected it.
#   --scripts: the scripts whose messages are held. What a script kept is
#   reused while it is newer than the program and every file of tests/e2e,
#   so that an edit of the docs alone is answered in seconds; a script
#   whose messages are missing or older is run here first.
#   COMMAND runs the program, with any launcher; the reasons program
#   (tests/reasons) is beside the program.
# Without mandoc, which renders the manual page, the checks of the manual
# are skipped, each by name, and the others run.
set -u
# The C locale: mandoc's, sed's and sort's output as the test expects it.
export LC_ALL=C
unset LANGUAGE
windows=0
if [ "${1:-}" = --windows ]; then
    windows=1
    shift
fi
held_scripts=''
if [ "${1:-}" = --scripts ]; then
    held_scripts=${2:-}
    shift 2
fi
[ $# -ge 2 ] || { echo "usage: docs.sh [--windows] [--scripts 'SCRIPT...'] MESSAGES-DIR COMMAND..." >&2; exit 2; }
dir=$(cd "$1" && pwd) || exit 2
shift
program=("$@")
# The program by its absolute path, as the sessions run elsewhere.
[[ ${program[-1]} == /* ]] || program[-1]=$PWD/${program[-1]}
launcher=("${program[@]:0:${#program[@]}-1}")
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# fail DOC:LINE WHAT
# (A check in a pipeline fails in a subshell: the file holds its verdict.)
fail() {
    echo "FAIL  $*"
    failed=1
    : >"$work/failed"
}
ok() { echo "ok    $*"; }
# A check that cannot run here, by name and why.
not_here() { echo "not checked here: $*"; }
have_mandoc=1
command -v mandoc >/dev/null || have_mandoc=0
needs_mandoc() {
    [ "$have_mandoc" = 1 ] && return 0
    not_here "$1 (needs mandoc to render casegen.1)"
    return 1
}

# --- the texts --------------------------------------------------------------

# Every line of the docs as DOC<TAB>LINE<TAB>KIND<TAB>TEXT ($work/lines),
# the manual's as mandoc renders each source line. KIND: text, item (a list
# item's first line), table, code (a code block's line, or a manual's
# literal display), quote (a manual line that is a .Ql or .Li), tag (a
# manual's .It head), head1 and head2 (a section and a subsection), blank.
md_lines() {
    awk -v doc="$1" '
        { k = "text" }
        /^$/ { k = "blank" }
        /^    / && (prev == "blank" || prev == "code") { k = "code"; sub(/^    /, "") }
        /^# / { k = "head1" }
        /^##/ { k = "head2" }
        /^\|/ { k = "table" }
        /^- / { k = "item" }
        { print doc "\t" NR "\t" k "\t" $0; prev = k }' "$top/$1"
}
# The manual, each source line marked (@LINE@) before it renders, so that
# the rendered text is cut back into its source lines.
man_lines() {
    perl -ne '
        if (/^\.Bd -literal/) { $lit = 1 } elsif (/^\.Ed/) { $lit = 0 }
        elsif ($lit) { $_ = "\@$.\@$_" }
        elsif (/^\.It\s+\S/) { s/^\.It\s+/.It No \@$.\@ / }
        elsif (!/^\.(Dd|Dt|Os|Sh|Ss|Pp|Bl|El|Bd|Ed|It)\b/) { $_ = "\@$.\@\n$_" }
        print' "$top/casegen.1" >"$work/marked.1"
    mandoc -T ascii -O width=1000 "$work/marked.1" 2>/dev/null | sed 's/.\x08//g' | perl -e '
        my (%text, $n);
        while (<STDIN>) {
            chomp;
            # (A head, which the source gives, or a bullet.)
            next if /^(   )?\S/;
            s/^\s*o\s+(?=\@)//;
            # What comes before the first mark goes on the last: a line
            # that mandoc wraps, or the name in the SYNOPSIS.
            my @parts = ($n // 0, split /\@(\d+)\@ ?/);
            while (@parts) {
                ($n, my $t) = splice @parts, 0, 2;
                $t =~ s/^\s+|\s+$//g;
                $text{$n} .= length $text{$n} ? " $t" : $t if length $t;
            }
        }
        open my $src, "<", $ARGV[0] or die;
        my $lit = 0;
        while (<$src>) {
            chomp;
            my $k = "text";
            if (/^\.Bd -literal/) { $lit = 1; $k = "blank" } elsif (/^\.Ed/) { $lit = 0; $k = "blank" }
            elsif ($lit) { $k = "code" }
            elsif (/^\.Sh\s+(.*)/) { $k = "head1"; $text{$.} = $1 }
            elsif (/^\.Ss\s+(.*)/) { $k = "head2"; $text{$.} = $1 }
            elsif (/^\.It\s+\S/) { $k = "tag" }
            elsif (/^\.(Pp|Bl|El|It)\b/) { $k = "blank" }
            elsif (/^\.(Dd|Dt|Os)\b/) { next }
            elsif (/^\.(Ql|Li)\s/) { $k = "quote" }
            my $t = $text{$.} // "";
            print "casegen.1\t$.\t$k\t$t\n";
        }' "$top/casegen.1"
}
if needs_mandoc "what the manual names, states and runs, wherever the checks below read the docs"; then
    man_lines
fi >"$work/lines"
for doc in README.md HACKING.md; do md_lines "$doc"; done >>"$work/lines"
# Each paragraph cut into sentences ($work/sentences: DOC<TAB>LINE<TAB>TEXT,
# at the line where it begins), and the docs' code ($work/code: each line
# of a code block or literal display, each `span` of the Markdown files,
# each .Ql and .Li of the manual, at its line).
perl -e '
    open my $s, ">", "$ARGV[0]/sentences" or die;
    open my $c, ">", "$ARGV[0]/code" or die;
    my @para;
    sub flush {
        return unless @para;
        my ($doc, $text, @at) = ($para[0][0], "");
        for (@para) { push @at, [length $text, $_->[1]]; $text .= "$_->[2] " }
        my $line = sub { my $n; for (@at) { $n = $_->[1] if $_->[0] <= $_[0] } $n };
        while ($text =~ /\S.*?(?:[.!?](?=\s+[A-Z`"\x27(*])|\s*$)/g) { print $s "$doc\t", $line->($-[0]), "\t$&\n" }
        if ($doc ne "casegen.1") { while ($text =~ /`([^`]+)`/g) { print $c "$doc\t", $line->($-[1]), "\t$1\n" } }
        @para = ();
    }
    while (<STDIN>) {
        chomp;
        my ($doc, $n, $k, $t) = split /\t/, $_, 4;
        if ($k eq "code") { flush(); print $c "$doc\t$n\t$t\n"; next }
        if ($k eq "quote") { (my $q = $t) =~ s/^`(.*)\x27\W*$/$1/ or $q =~ s/[.,;:]$//; print $c "$doc\t$n\t$q\n" }
        flush() if $k =~ /^(blank|head\d|table|item|tag)$/ || (@para && $para[0][0] ne $doc);
        push @para, [$doc, $n, $t] if $k !~ /^(blank|head\d)$/ && $t ne "";
        flush() if $k =~ /^(table|tag)$/;
    }
    flush();' "$work" <"$work/lines"
# The place of a text in a document: the first line from LINE on that holds
# it, as DOC:LINE (else DOC:LINE itself): at DOC LINE TEXT.
at() {
    awk -F'\t' -v d="$1" -v n="$2" -v t="$3" '$1 == d && $2 >= n && index($4, t) { print d ":" $2; f = 1; exit }
        END { if (!f) print d ":" n }' "$work/lines"
}

# --- what the rows printed --------------------------------------------------

# The C library's words and signal numbers, from the reasons program of the
# same build.
reasons_program=$(dirname "${program[-1]}")/tests/reasons
[ "$windows" = 0 ] || reasons_program+=.exe
libc='' reason_words=()
declare -A signal_numbers=()
while read -r name value; do
    value=${value%$'\r'}
    case $name in
    E*) reason_words+=("$value") ;;
    SIG*) signal_numbers[$name]=$value ;;
    LIBC) libc=$value ;;
    esac
done < <("${launcher[@]}" "$reasons_program" 2>/dev/null)
[ ${#reason_words[@]} -gt 0 ] || { echo "FAIL  $reasons_program printed no reasons"; exit 1; }
signal_number() {
    local n=${signal_numbers[$1]:-}
    [ -n "$n" ] || n=$(kill -l "${1#SIG}" 2>/dev/null)
    echo "$n"
}

# The messages of each script: reused while newer than what made them,
# else made here, the scripts side by side, as many as the machine has
# cores.
[ -n "$held_scripts" ] || held_scripts=$(cd "$dir" && ls -- *.result 2>/dev/null | sed 's/\.result$//')
stale=()
for script in $held_scripts; do
    result=$dir/$script.result
    if [ ! -e "$result" ] ||
        [ -n "$(find "${program[-1]}" "$reasons_program" "$top/tests/e2e" "$top/tests/first-cases.txt" -newer "$result" 2>/dev/null | head -n 1)" ]; then
        stale+=("$script")
    fi
done
if [ ${#stale[@]} -gt 0 ]; then
    echo "running the end-to-end scripts whose messages are missing or older than the program or the scripts: ${stale[*]}"
    e2e_options=(--reasons "$reasons_program")
    [ "$windows" = 0 ] || e2e_options=(--windows "${e2e_options[@]}")
    cores=$(nproc 2>/dev/null || echo 2)
    for script in "${stale[@]}"; do
        while [ "$(jobs -rp | wc -l)" -ge "$cores" ]; do wait -n; done
        CASEGEN_MESSAGES=$dir/$script.txt bash "$top/tests/e2e/$script.sh" "${e2e_options[@]}" "${program[@]}" \
            </dev/null >"$dir/$script.log" 2>&1 &
    done
    wait
fi
# Only a script that passed, or skipped every row, is a source: what a
# script that failed printed may be anything (a tool's words, a fault).
sources=()
for script in $held_scripts; do
    verdict=$(cat "$dir/$script.result" 2>/dev/null) || verdict='did not finish'
    case $verdict in
    passed:* | skipped:*) sources+=("$dir/$script") ;;
    *) echo "e2e.$script: $verdict: what its rows printed is not read (see its log)" ;;
    esac
done
[ ${#sources[@]} -gt 0 ] || { echo "FAIL  no script in $dir passed: run the end-to-end scripts first"; exit 1; }
# What the rows printed on standard error, but the lines of strace and of
# qemu-user, which are theirs.
printed=$(for s in "${sources[@]}"; do cat "$s.txt"; done 2>/dev/null | grep -v -e '^strace: ' -e '^qemu: ' | sort -u)
# What the rows skipped here expected on standard error: SCRIPT, ROW, WHY
# and LINE, between tabs.
unseen=$(for s in "${sources[@]}"; do cat "$s.unseen"; done 2>/dev/null)
# The statuses the rows saw: 0, 1, ..., and 128 + N for any N.
seen=$(for s in "${sources[@]}"; do cat "$s.statuses"; done 2>/dev/null | awk '{ print ($1 > 128 ? "128 + N" : $1) }' | sort -u)
# The platform's programs, and the other's: a claim placed on the other
# platform is held by that platform's build. A session's line is the POSIX
# programs'; a DIAGNOSTICS entry is Windows' where its text begins "On
# Windows"; a quote in a sentence, where "on Windows" or "The Windows
# program" comes before it there.
if [ "$windows" = 1 ]; then mine=windows; else mine=posix; fi
elsewhere() {
    local doc=${1%%:*} line=${1#*:} kind platform=posix
    kind=$(awk -F'\t' -v d="$doc" -v n="$line" '$1 == d && $2 == n { print $3 }' "$work/lines")
    if [ "$kind" = tag ]; then
        awk -F'\t' -v d="$doc" -v n="$line" '$1 == d && $2 > n { print $3; exit }' "$work/sentences" | grep -q '^On Windows' &&
            platform=windows
    elif [ "$kind" != code ]; then
        awk -F'\t' -v d="$doc" -v n="$line" '$1 == d && $2 <= n { s = $3 } END { print s }' "$work/sentences" |
            perl -ne 'BEGIN { $q = shift } exit !(/^(.*?)\Q$q\E/ && $1 =~ /\b(?:[Oo]n Windows|The Windows program)\b/)' "$2" &&
            platform=windows
    fi
    [ "$platform" != "$mine" ]
}
# Holds a claim to what the rows printed, as an extended regular
# expression: held WHERE WHAT REGEX TEXT. Not printed, it fails, unless a row
# skipped here expected it, or it is the other platform's.
held() {
    local skipped
    if grep -qE -- "$3" <<<"$printed"; then
        ok "$1: $2"
    elif skipped=$(cut -f4 <<<"$unseen" | grep -nE -- "$3" | head -n 1 | cut -d: -f1) && [ -n "$skipped" ]; then
        not_here "$1: $2: printed only by a row skipped here ($(sed -n "${skipped}p" <<<"$unseen" | cut -f1-3 | sed 's/\t/: /g'))"
    elif elsewhere "$1" "$4"; then
        echo "the other platform's: $1: $2"
    else
        fail "$1: $2, which no row printed; the nearest printed: $(nearest "$2")"
    fi
}
# The printed messages that share the longest start with a claim.
nearest() {
    local i best=''
    for ((i = ${#1}; i > 9; i--)); do
        best=$(grep -F -- "${1:0:i}" <<<"$printed" | head -n 2)
        [ -z "$best" ] || break
    done
    echo "${best:-nothing like it}" | awk 'NR > 1 { printf " / " } { printf "%s", $0 } END { print "" }'
}
# An extended regular expression that matches the text given.
literal() { sed 's/[][().*+?{}|^$\\]/\\&/g' <<<"$1"; }
# The lines of a section of a document, as LINE<TAB>KIND<TAB>TEXT.
section() {
    awk -F'\t' -v d="$1" -v s="$2" '$1 == d && $3 ~ /^head/ { on = ($4 == s) } $1 == d && on && $3 !~ /^head/ {
        print $2 "\t" $3 "\t" $4 }' "$work/lines"
}

# --- messages -----------------------------------------------------------------

# A message of the docs as an extended regular expression: FILE stands for
# a case file's name (and so does any case file named), WORD for a word
# as shown, REASON for the system's words, N after "error" for a number.
reason_re=$(printf '%s\n' "${reason_words[@]}" | sort -u | sed 's/[][().*+?{}|^$\\]/\\&/g' | paste -sd'|')
pattern() {
    perl -e '
        my ($m, $reason) = @ARGV;
        $m =~ s/([.\[\]()*+?{}|^\$\\])/\\$1/g;
        $m =~ s/\\\.[0-9]+\\\.(in|out)\b/FILE/g;
        $m =~ s/FILE/\\.[0-9]+\\.(in|out)/g;
        $m =~ s/WORD/\x27.*\x27(\\.\\.\\.)?/g;
        $m =~ s/REASON/($reason)/g;
        $m =~ s/error N$/error [0-9]+/;
        print "^$m\$\n";' "$1" "$reason_re"
}
# The messages the docs quote: in the Markdown files' code, in the
# manual's sessions and the heads of its DIAGNOSTICS.
{
    awk -F'\t' '$1 != "casegen.1" && $3 ~ /^casegen: / { print $1 ":" $2 "\t" $3 }' "$work/code"
    awk -F'\t' '$1 == "casegen.1" && $3 ~ /^casegen: / { print $1 ":" $2 "\t" $3 }' "$work/code"
    section casegen.1 DIAGNOSTICS | awk -F'\t' '$2 == "tag" && $3 ~ /^casegen: / { print "casegen.1:" $1 "\t" $3 }'
} >"$work/quoted"
[ -s "$work/quoted" ] || fail "README.md:1: no message quoted in the docs"
while IFS=$'\t' read -r where message; do
    held "$where" "$message" "$(pattern "$message")" "$message"
done <"$work/quoted"
needs_mandoc "the messages of the manual" || true

# A word as casegen shows it, with a byte escaped.
grep -oE "^[^	]*	[0-9]+	[^	]*	.*'[^' ]*\\\\x[0-9A-Fa-f]{2}[^' ]*'" "$work/lines" | while IFS=$'\t' read -r doc line kind text; do
    grep -oE "'[^' ]*\\\\x[0-9A-Fa-f]{2}[^' ]*'" <<<"$text" | while read -r word; do
        held "$doc:$line" "the word shown as $word" "$(literal "$word")" "$word"
    done
done
# A reason or verdict the manual's prose quotes ("File too large"): some
# row printed it. (Quoted in glibc's words, a reason is held by the glibc
# builds.)
if needs_mandoc "the reasons and verdicts the manual's prose quotes"; then
    awk -F'\t' '$1 == "casegen.1"' "$work/sentences" | while IFS=$'\t' read -r doc line text; do
        grep -oE '"[^"]+"' <<<"$text" | tr -d '"' | while IFS= read -r quote; do
            where=$(at casegen.1 "$line" "$quote")
            if [ "$windows" = 0 ] && [ "$libc" != glibc ] && ! grep -qF -- "$quote" <<<"$printed" && ! elsewhere "$where" "$quote"; then
                not_here "$where: \"$quote\": quoted in glibc's words, held by the glibc builds"
            else
                held "$where" "\"$quote\"" "$(literal "$quote")" "$quote"
            fi
        done
    done
fi

# The other way: every message a row printed has its entry in the
# manual's DIAGNOSTICS.
if needs_mandoc "every message printed is in the manual's DIAGNOSTICS"; then
    section casegen.1 DIAGNOSTICS | awk -F'\t' '$2 == "tag" && $3 ~ /^casegen: / { print $3 }' |
        while IFS= read -r entry; do pattern "$entry"; done >"$work/entries"
    diagnostics=$(section casegen.1 DIAGNOSTICS | head -n 1 | cut -f1)
    while IFS= read -r message; do
        [ -z "$message" ] || grep -qE -f "$work/entries" <<<"$message" ||
            fail "casegen.1:$diagnostics: DIAGNOSTICS has no entry for '$message', which a row printed"
    done <<<"$printed"
fi

# --- statuses -----------------------------------------------------------------

# The statuses each document's table gives, as STATUS<TAB>PLATFORM<TAB>LINE
# (PLATFORM: posix, windows or both): the README's table, the manual's
# EXIT STATUS. 128 + N, a signal's, is POSIX's.
readme_statuses() {
    awk -F'\t' '$1 == "README.md" && $3 == "table" && $4 ~ /^\| *[0-9]/ {
        split($4, cell, "|"); s = cell[2]; gsub(/^ +| +$/, "", s)
        print s "\t" (s ~ /N/ ? "posix" : "both") "\t" $2
        if (match(cell[3], /on Windows: [0-9]+/)) print substr(cell[3], RSTART + 12, RLENGTH - 12) "\twindows\t" $2 }' "$work/lines"
}
manual_statuses() {
    section casegen.1 'EXIT STATUS' | awk -F'\t' '
        function put() { if (s != "") print s "\t" (s ~ /N/ || body ~ /^On POSIX/ ? "posix" : body ~ /^On Windows/ ? "windows" : "both") "\t" at }
        $2 == "tag" { put(); s = $3; at = $1; body = ""; next }
        body == "" && $3 != "" { body = $3 }
        END { put() }'
}
for doc in README.md casegen.1; do
    [ "$doc" = README.md ] || needs_mandoc "the manual's EXIT STATUS" || continue
    if [ "$doc" = README.md ]; then table=$(readme_statuses); else table=$(manual_statuses); fi
    [ -n "$table" ] || { fail "$doc:1: no table of exit statuses found"; continue; }
    while IFS=$'\t' read -r s p line; do
        if [ "$p" != both ] && [ "$p" != "$mine" ]; then
            echo "the other platform's: $doc:$line: status $s"
        elif grep -qxF -- "$s" <<<"$seen"; then
            ok "$doc:$line: status $s"
        else
            fail "$doc:$line: gives exit status $s, which no row saw; the rows saw $(paste -sd, <<<"$seen")"
        fi
    done <<<"$table"
    while IFS= read -r s; do
        awk -F'\t' -v s="$s" -v m="$mine" '$1 == s && ($2 == "both" || $2 == m) { f = 1 } END { exit !f }' <<<"$table" ||
            fail "$doc:$(head -n 1 <<<"$table" | cut -f3): its table lacks exit status $s, which the rows saw"
    done <<<"$seen"
done
# A status given in a sentence ("exits 1", "status 2", "(status 137)",
# "143 for SIGTERM", "status 160, 161 or 162"): below 128, one that the
# document's table gives (HACKING.md's: the README's); from 128, 128 plus
# the number of a signal its sentence names ("N for SIG...": of that one),
# or of a number that the sentence before gives ("32 to 34"). And the
# signals that the C library keeps below SIGRTMIN ("32 and 33 with glibc")
# are this build's, for its C library.
signals_env=$(for s in $(grep -ohE '\bSIG[A-Z0-9]+\b' "$work/sentences" | sort -u); do
    n=$(signal_number "$s")
    [ -z "$n" ] || echo "$s=$n"
done | paste -sd' ')
for doc in README.md HACKING.md casegen.1; do
    [ "$doc" != casegen.1 ] || needs_mandoc "the statuses of the manual's prose" || continue
    if [ "$doc" = casegen.1 ]; then table=$(manual_statuses); else table=$(readme_statuses); fi
    awk -F'\t' -v d="$doc" '$1 == d { print $2 "\t" $3 }' "$work/sentences" |
        TABLE=$(cut -f1 <<<"$table" | paste -sd' ') SIGNALS=$signals_env LIBC=$libc RTMIN=$(signal_number SIGRTMIN) perl -ne '
        BEGIN { %table = map { $_ => 1 } split " ", $ENV{TABLE}; %num = map { split /=/ } split " ", $ENV{SIGNALS} }
        chomp; my ($line, $s) = split /\t/, $_, 2;
        my %allowed = map { 128 + $num{$_} => 1 } grep { exists $num{$_} } $s =~ /\b(SIG[A-Z0-9]+)\b/g;
        while ($before =~ /\b(\d+) (and|to) (\d+)\b/g) { $allowed{128 + $_} = 1 for ($2 eq "to" ? ($1 .. $3) : ($1, $3)) }
        while ($s =~ /\b(\d{3}) for (SIG[A-Z0-9]+)/g) {
            print "$line\t$1\tgives status $1 for $2, whose number is $num{$2}\n" if exists $num{$2} && $1 != 128 + $num{$2};
        }
        while ($s =~ /(?<![\w-])(?:status(?:es)?|exits?)(?: with)?\s+(\d+(?:(?:,\s*|,?\s+(?:or|and)\s+)\d+)*)\b/g) {
            for my $n ($1 =~ /\d+/g) {
                if ($n < 128) { print "$line\t$n\tgives status $n, which its table of statuses lacks\n" unless $table{$n} }
                elsif (!$allowed{$n}) { print "$line\t$n\tgives status $n, not 128 plus a number of a signal its sentence names or the sentence before gives\n" }
            }
        }
        while ($s =~ /\b(\d+) (and|to) (\d+) with (glibc|musl)\b/g) {
            next unless $4 eq $ENV{LIBC} && $ENV{RTMIN};
            my @said = $2 eq "to" ? ($1 .. $3) : ($1, $3);
            my @keeps = (32 .. $ENV{RTMIN} - 1);
            print "$line\t$1 $2 $3\tsays $4 keeps @said below SIGRTMIN; this build keeps @keeps\n" if "@said" ne "@keeps";
        }
        $before = $s;' | while IFS=$'\t' read -r line said what; do fail "$(at "$doc" "$line" "$said"): $what"; done
done

# --- what runs ------------------------------------------------------------------

# casegen on the PATH: the program, with its launcher.
mkdir "$work/bin" "$work/run" "$work/commands"
{
    echo '#!/bin/sh'
    printf 'exec'
    printf ' %q' "${program[@]}"
    echo ' "$@"'
} >"$work/bin/casegen"
chmod +x "$work/bin/casegen"

# Every session: a "$ " command and the lines under it, in a code block of
# the README or a literal display of the manual. A document's sessions run
# in turn in one scratch directory, as a reader types them; each prints
# exactly what it shows, both streams.
run_session() {
    local where=$1 command=$2 want=$3 got
    got=$(cd "$cwd" && PATH=$work/bin:$PATH timeout 60 bash -c "$command"'
        pwd >&3' 2>&1 3>"$work/pwd" </dev/null)
    cwd=$(cat "$work/pwd")
    if [ "$got" = "$want" ]; then
        ok "$where: \$ $command"
    else
        fail "$where: \$ $command printed instead:"
        diff -u --label "$where" --label printed <(echo "$want") <(echo "$got") | sed '1,2d; s/^/      /'
    fi
}
for doc in README.md casegen.1; do
    [ "$doc" = README.md ] || needs_mandoc "the manual's sessions" || continue
    if [ "$windows" = 1 ]; then
        not_here "$doc's sessions: POSIX shell sessions, held by the POSIX builds"
        continue
    fi
    rm -rf "$work/run" && mkdir "$work/run" && cwd=$work/run
    command='' want='' last=0 sessions=0
    while IFS=$'\t' read -r line text; do
        # (A session ends with its code block.)
        if [ "$line" = end ] || [[ $text == '$ '* || $text == '> '* ]] || ((line != last + 1)); then
            [ -z "$command" ] || { run_session "$doc:$start" "$command" "${want%$'\n'}"; sessions=$((sessions + 1)); }
            command='' want=''
        fi
        [ "$line" = end ] || last=$line
        if [[ $text == '$ '* ]]; then
            command=${text#\$ } start=$line
        elif [[ $text == '> '* ]]; then
            not_here "$doc:$line: $text: a Windows command prompt"
        elif [ -n "$command" ]; then
            want+="$text"$'\n'
        fi
    done < <(awk -F'\t' -v d="$doc" '$1 == d && $3 == "code" { print $2 "\t" $4 }' "$work/lines"; printf 'end\t\n')
    [ "$sessions" -ge 3 ] || fail "$doc:1: only $sessions sessions found"
done

# Every casegen command the docs write, in their code (and, in the
# manual's prose, casegen with its options) is one the program takes: run
# so with a count of 0 in a scratch directory, it refuses none.
{
    awk -F'\t' '{ print $1 ":" $2 "\t" $3 }' "$work/code"
    awk -F'\t' '$1 == "casegen.1" { print $1 ":" $2 "\t" $3 }' "$work/sentences"
} | perl -ne 'chomp; my ($at, $code) = split /\t/, $_, 2; my $prose = $at =~ /^casegen\.1/ && $code !~ /^[\$>] /;
    $code =~ s/^[\$>] //;
    while ($code =~ /(?:^|[|;&]\s*|(?<![\w\$])\(\s*)(?:\S*\/)?(casegen(?:\.exe)?)(?=\s|$|[|;&)])((?:\s+[^\s|;&()<>`]+)*)/g) {
        my ($p, $a) = ($1, $2);
        ($a) = $a =~ /^((?:\s+-[^\s,.;:)]+)*)/ if $prose;
        $a =~ s/^\s+//;
        print "$at\t$p\t$a\n" unless $prose && $a eq "";
    }' | sort -u -t$'\t' -k1,1V -k3 >"$work/commands.txt"
declare -A refusal=()
while IFS=$'\t' read -r where name args; do
    if [ -z "${refusal[x$args]+set}" ]; then
        read -r -a words <<<"$args"
        refusal[x$args]=$(cd "$work/commands" && timeout 60 "${program[@]}" "${words[@]}" <<<0 2>&1 >/dev/null |
            tr -d '\r' | grep -E '^casegen: (unknown option|unexpected option|unexpected argument) ' | head -n 1)
    fi
    if [ -z "${refusal[x$args]}" ]; then
        ok "$where: $name $args"
    else
        fail "$where: writes '$name $args', which casegen refuses: ${refusal[x$args]}"
    fi
done <"$work/commands.txt"
[ "$(wc -l <"$work/commands.txt")" -ge 5 ] || fail "README.md:1: only $(wc -l <"$work/commands.txt") casegen commands found"

# The options the program takes, as --help lists them; every option the
# manual writes with .Fl is one of them, and its OPTIONS lists them all.
help=$("${program[@]}" --help </dev/null | tr -d '\r') || fail "casegen.1:1: casegen --help failed"
options=$(sed -n 's/^  \([-/][^ ,]*\(, [-/][^ ,]*\)*\).*/\1/p' <<<"$help" | sed 's/, /\n/g' | sort -u)
while read -r line option; do
    grep -qxF -- "$option" <<<"$options" ||
        fail "casegen.1:$line: names the option $option, which --help does not list ($(paste -sd' ' <<<"$options"))"
done < <(perl -ne 'next unless /^\./; while (/(?:^\.|\s)Fl((?:\s+(?![A-Z][a-z](?:\s|$))\S+)*)/g) {
        print "$. -$_\n" for grep { !/^[|,.;:]$/ } split " ", $1 }' "$top/casegen.1")
if needs_mandoc "the manual's OPTIONS against --help"; then
    tagged=$(section casegen.1 OPTIONS | awk -F'\t' '$2 == "tag"' | cut -f3 | sed 's/, /\n/g' | sort -u)
    [ "$tagged" = "$(grep -v '^/' <<<"$options")" ] ||
        fail "casegen.1:$(section casegen.1 OPTIONS | head -n 1 | cut -f1): OPTIONS lists $(paste -sd' ' <<<"$tagged"); --help $(paste -sd' ' <<<"$options")"
fi
# The usage that --help prints is the README's and the manual's SYNOPSIS.
usage=$(sed -n '/^usage: /p; /^       casegen/p' <<<"$help")
readme_usage=$(awk -F'\t' '$1 == "README.md" && $3 == "code" && $4 ~ /^(usage: |       casegen)/ { print $4 }' "$work/lines")
[ "$readme_usage" = "$usage" ] ||
    fail "$(at README.md 1 'usage: '): shows the usage as '$(paste -sd/ <<<"$readme_usage")'; --help prints '$(paste -sd/ <<<"$usage")'"
if needs_mandoc "the manual's SYNOPSIS against --help"; then
    synopsis=$(section casegen.1 SYNOPSIS | cut -f3 | paste -sd' ' | sed 's/ casegen /\ncasegen /g')
    [ "$synopsis" = "$(sed 's/^usage: //; s/^ *//' <<<"$usage")" ] ||
        fail "casegen.1:$(section casegen.1 SYNOPSIS | head -n 1 | cut -f1): the SYNOPSIS is '$synopsis'; --help prints '$usage'"
fi

# The presets, their kinds and what each configure preset sets, with what
# it inherits: KIND NAME ARCHIVE DEB-ARCH ZIG-TARGET EMULATOR ZIG, between
# tabs ("-" for none; ZIG 1 where it inherits zig).
perl -MJSON::PP -0777 -ne '
    my $j = decode_json($_);
    my %c = map { $_->{name} => $_ } @{ $j->{configurePresets} };
    sub up { my $p = shift; ref $p->{inherits} ? @{ $p->{inherits} } : defined $p->{inherits} ? ($p->{inherits}) : () }
    sub var { my ($p, $v) = @_; return $p->{cacheVariables}{$v} if exists $p->{cacheVariables}{$v};
        for (up($p)) { my $x = var($c{$_}, $v); return $x if defined $x } undef }
    sub zig { my $p = shift; grep { $_ eq "zig" || zig($c{$_}) } up($p) }
    for my $k (qw(configure build test package workflow)) {
        for my $p (@{ $j->{"${k}Presets"} || [] }) {
            my @v = $k eq "configure" ? map { my $x = var($p, $_); defined $x && $x ne "" ? $x : "-" }
                qw(CASEGEN_ARCHIVE CASEGEN_DEB_ARCH ZIG_TARGET CASEGEN_EMULATOR) : ("-") x 4;
            print join("\t", $k, $p->{name}, @v, $k eq "configure" && zig($p) ? 1 : 0), "\n";
        }
    }' "$top/CMakePresets.json" >"$work/presets"
presets_of() { awk -F'\t' -v k="$1" '$1 == k { print $2 }' "$work/presets"; }
# The tests: each add_test of tests/CMakeLists.txt, and e2e.SCRIPT for each
# script it lists.
tests=$(perl -0777 -ne 'print "$1\n" while /add_test\(NAME (\w[\w.-]*)/g;
    print "e2e.$_\n" for map { split " " } /(?:set\(e2e_scripts|list\(APPEND e2e_scripts)\s([^)]*)\)/g' "$top/tests/CMakeLists.txt")

# Every cmake and ctest command the Markdown files write: its presets are
# of the kind the command takes, its options are ones the tool's own usage
# lists, and a test it picks with -R is one. (An option written alone, as
# `--prefix DIR`, is of the command written just before it.)
tool_options() {
    case $1 in
    configure) cmake --help ;;
    build) cmake --build ;;
    install) cmake --install ;;
    workflow) cmake --workflow ;;
    ctest) ctest --help ;;
    esac 2>&1 | grep -E '^ +-' | perl -ne 'for (split /[\s,]+/) { last if /^=/; print "$1\n" if /^(-[-\w]+)/ }' | sort -u
}
declare -A usage_of=()
awk -F'\t' '$1 != "casegen.1" { print $1 ":" $2 "\t" $3 }' "$work/code" | perl -ne '
    chomp; my ($at, $code) = split /\t/, $_, 2; $code =~ s/^\$ //; $code =~ s/\s+#.*//;
    my ($doc, $n) = split /:/, $at;
    if ($code =~ /^-/ && $last{$doc} && $n - $last{$doc}[0] <= 2) { print "$at\t$last{$doc}[1] $code\n"; next }
    for (split /&&|\|\||[;|()]/, $code) {
        my @w = grep { !/^\w+=/ && $_ ne "export" } split " ";
        next unless @w && $w[0] =~ /^(cmake|ctest)$/;
        print "$at\t@w\n";
        $last{$doc} = [$n, "@w"];
    }' >"$work/tool-commands"
while IFS=$'\t' read -r where command; do
    read -r -a w <<<"$command"
    mode=configure kind=configure
    case " $command " in
    ' ctest '*) mode=ctest kind=test ;;
    *' --build '*) mode=build kind=build ;;
    *' --install '*) mode=install kind=- ;;
    *' --workflow '*) mode=workflow kind=workflow ;;
    esac
    [ -n "${usage_of[$mode]:-}" ] || usage_of[$mode]=$(tool_options "$mode")
    for ((i = 1; i < ${#w[@]}; i++)); do
        word=${w[i]} next=${w[i + 1]:-}
        case $word in
        --build | --install | --workflow) ;;
        -*)
            grep -qxF -- "${word%%=*}" <<<"${usage_of[$mode]}" ||
                fail "$where: writes '$command', and ${w[0]}$(case $mode in configure | ctest) ;; *) echo " --$mode" ;; esac) takes no option ${word%%=*}"
            ;;&
        --preset)
            presets_of "$kind" | grep -qxF -- "$next" ||
                fail "$where: writes '$command', and CMakePresets.json has no $kind preset $next"
            ;;
        -R)
            grep -qE -- "$next" <<<"$tests" || fail "$where: writes '$command', and no test matches $next"
            ;;
        esac
    done
    ok "$where: $command"
done <"$work/tool-commands"

# HACKING.md's script that regenerates the pinned references runs as
# written (its cmake commands do nothing: the build is this one), and
# writes the tree's tests/first-cases.txt and prints the digest that
# tests/e2e/cases.sh pins.
regen=$(awk -F'\t' '$1 == "HACKING.md" && $3 == "code" && !end { if ($4 ~ /<<.?[A-Z_]+.?$/) { on = 1; w = $4; sub(/.*<<.?/, "", w); sub(/.?$/, "", w); at = $2 }
        if (on) print $4; if (on && $4 == w) end = 1 } END { print at > "/dev/stderr" }' "$work/lines" 2>"$work/regen-at")
regen_at=HACKING.md:$(cat "$work/regen-at")
pinned=$(grep -oE '\b[0-9a-f]{64}\b' "$top/tests/e2e/cases.sh" | head -n 1)
if [ "$windows" = 1 ]; then
    not_here "$regen_at: the regeneration script: run on the POSIX builds (the Windows files end lines with CR LF)"
elif [ -z "$regen" ]; then
    fail "HACKING.md:1: no script that regenerates the pinned references"
else
    mkdir -p "$work/regen/top/build/test" "$work/regen/top/tests" "$work/regen/bin"
    ln -s "$work/bin/casegen" "$work/regen/top/build/test/casegen"
    printf '#!/bin/sh\nexit 0\n' >"$work/regen/bin/cmake"
    chmod +x "$work/regen/bin/cmake"
    if ! got=$(cd "$work/regen/top" && PATH=$work/regen/bin:$PATH timeout 120 bash -c "$regen" 2>&1 </dev/null); then
        fail "$regen_at: the regeneration script failed: $(tail -n 3 <<<"$got" | paste -sd' ')"
    elif [ "$(grep -oE '\b[0-9a-f]{64}\b' <<<"$got")" != "$pinned" ]; then
        fail "$regen_at: the regeneration script printed '$got'; tests/e2e/cases.sh pins $pinned"
    elif ! cmp -s "$work/regen/top/tests/first-cases.txt" "$top/tests/first-cases.txt"; then
        fail "$regen_at: the regeneration script writes another tests/first-cases.txt than the tree's"
    else
        ok "$regen_at: the regeneration script gives the first cases and the digest the rows pin"
    fi
fi

# --- what is named ----------------------------------------------------------------

# Every case file named is one that the program writes: run with the
# highest count named, it writes the files named (.K.in: .1.in).
perl -F'\t' -lane 'my $t = $F[3] // ""; print "$F[0]:$F[1]\t$1\t$2" while $t =~ /(?<![\w\/.%\$-])\.([A-Z]|\d+)\.([a-z]+)\b/g' \
    "$work/lines" | sort -u >"$work/case-names"
highest=$(cut -f2 "$work/case-names" | grep -E '^[0-9]+$' | sort -n | tail -n 1)
mkdir "$work/names"
(cd "$work/names" && "${program[@]}" <<<"$((highest > 100000 ? 100000 : ${highest:-1}))" >/dev/null 2>&1)
written=$(cd "$work/names" && ls -A | sed -n 's/^\.1\.//p' | paste -sd' ')
while IFS=$'\t' read -r where k suffix; do
    name=.$k.$suffix
    [[ $k == [A-Z] ]] && name=.1.$suffix
    [ -e "$work/names/$name" ] ||
        fail "$where: names the case file .$k.$suffix, which casegen does not write (its files: .1.in .1.out ..., suffixes $written, numbers in decimal without leading zeros)"
done <"$work/case-names"

# The tree, for what the docs name in it: its files but the docs and this
# test, and all that they say.
(cd "$top" && { git ls-files 2>/dev/null || find . -type f ! -path './build/*' ! -path './.git/*' | sed 's|^\./||'; } |
    grep -vxE 'README.md|HACKING.md|casegen.1|tests/docs.sh|LICENSE') >"$work/tree-files"
(cd "$top" && xargs cat <"$work/tree-files" 2>/dev/null) >"$work/tree"
# Every name of the docs' code and sentences is of something that exists:
#   a path in the tree (src/..., tests/...), a build directory (build/NAME:
#     a preset's, or one the tree makes), a path outside it (~/..., /usr/...:
#     here, or used by the tree), a file named alone (one of the tree's, or
#     one the tree makes, such as casegen.exe);
#   a function or variable named alone (is_option, preset_of), a setting
#     (CASEGEN_ZIG): a word the tree uses;
#   an errno (EBADF), a signal (SIGTERM): the system's;
#   a preset (release-arm64, musl-arm), an archive (linux-mips), a test
#     (e2e.check): CMakePresets.json's, tests/CMakeLists.txt's;
#   an emulator (qemu-arm-static): a preset's CASEGEN_EMULATOR, or one that
#     a file of cmake/ finds for the build to fall back on; where a code line
#     names a preset or its build directory too, that preset's.
TESTS=$(paste -sd' ' <<<"$tests") perl -MConfig -MErrno -e '
    my ($w, $top) = @ARGV;
    my $tree = do { local $/; open my $t, "<", "$w/tree" or die; <$t> };
    my %base = map { chomp; m{([^/]+)$}; ($1 => 1) } do { open my $f, "<", "$w/tree-files" or die; <$f> };
    my (%preset, %emulator_of, %emulator);
    open my $p, "<", "$w/presets" or die;
    while (<$p>) {
        chomp; my @f = split /\t/;
        $preset{$f[1]} = 1; $preset{$f[2]} = 1 if $f[2] ne "-";
        if ($f[5] ne "-") { ($emulator_of{$f[1]}) = split /;/, $f[5]; $emulator{$emulator_of{$f[1]}} = 1 }
    }
    for my $cm (glob "$top/cmake/*.cmake") {
        my $text = do { local $/; open my $f, "<", $cm or die; <$f> };
        $emulator{$1} = 1 while $text =~ /find_program\(\s*\w+\s+(qemu-[\w-]+-static)\b/g;
    }
    my %test = map { $_ => 1 } split " ", $ENV{TESTS};
    my %signal = map { ("SIG$_" => 1) } split " ", $Config{sig_name};
    $signal{$_} = 1 for qw(SIGRTMIN SIGRTMAX SIGPOLL);
    my %errno = map { $_ => 1 } keys %!;
    sub bad { print "$_[0]\t$_[1]\n" }
    sub said { index($tree, $_[0]) >= 0 }
    sub word { $tree =~ /(?<![\w])\Q$_[0]\E(?![\w])/ }
    # (The lines of code blocks, from the lines of code spans.)
    my %block = map { my @f = split /\t/; $f[2] eq "code" ? ("$f[0]:$f[1]" => 1) : () } do { open my $f, "<", "$w/lines" or die; <$f> };
    # Names in code.
    open my $c, "<", "$w/code" or die;
    while (<$c>) {
        chomp;
        my ($doc, $n, $code) = split /\t/, $_, 3;
        my $at = "$doc:$n";
        for my $word (split /[\s|;&()<>=]+/, $code) {
            $word =~ s/^["\x27`]+|["\x27`,.:;]+$//g;
            if ($word =~ m{(?:^|/)build/([^/\s]+)} && $1 !~ /^([*]|[A-Z]+|\$.*)$/) {
                bad($at, "names $word, and no preset, nor the tree, makes build/$1") unless $preset{$1} || said("build/$1");
            }
            if ($word =~ m{^(?:\.\./|\./)*((?:src|tests|tools|bench|cmake|packaging|fuzz|\.ci)/[^\s]*)}) {
                my @found = grep { -e } glob("$top/$1");
                bad($at, "names $1, which is not in the tree") unless @found;
            }
            if ($word =~ m{^(?:~|\$HOME)/(\S+)}) { bad($at, "names $word, which no file of the tree uses") unless said($1) }
            if ($word =~ m{^/(?:usr|etc|opt|var|dev|proc)/}) { bad($at, "names $word, which is not here and no file of the tree uses") unless -e $word || said($word) }
            if ($word =~ /\b((?:CASEGEN|ZIG)_[A-Z0-9_]+)/) { bad($at, "names the setting $1, which no file of the tree uses") unless word($1) }
        }
        next if $doc eq "casegen.1" || $code !~ /^\S+$/;
        # A code span that is a name alone (but for a name of std::).
        next if $block{$at} || $code =~ /^std::/;
        (my $name = $code) =~ s/^std:://;
        $name =~ s/\(\d?\)$//;
        if ($name =~ /^E[A-Z0-9]+$/) { bad($at, "names the errno $name, which the system lacks") unless $errno{$name} }
        elsif ($name =~ /^[A-Z][A-Z0-9]*_[A-Z0-9_]+$/) { bad($at, "names $name, which no file of the tree uses") unless word($name) }
        elsif ($name =~ /^[a-z_][a-z0-9_]*$/ && ($name =~ /_/ || $code =~ /\(|::/)) { bad($at, "names $code, which no file of the tree has") unless word($name) }
        elsif ($name =~ /^[\w+-]*(\.[\w+-]+)+$/ && $name !~ /\d+\.\d+\.\d+|^\.(\d+|[A-Z])\.|^\.[\w-]+$/) {
            bad($at, "names the file $name, which is not in the tree, nor named by it") unless $base{$name} || said($name);
        }
    }
    # Names in every line.
    open my $l, "<", "$w/lines" or die;
    while (<$l>) {
        chomp;
        my ($doc, $n, $kind, $t) = split /\t/, $_, 4;
        my $at = "$doc:$n";
        next if $kind =~ /^head/;
        while ($t =~ /\b(SIG[A-Z0-9]+)\b/g) { bad($at, "names the signal $1, which the system lacks") unless $signal{$1} }
        if ($doc eq "casegen.1") { while ($t =~ /\b(E[A-Z]{3,})\b/g) { bad($at, "names the errno $1, which the system lacks") unless $errno{$1} } }
        while ($t =~ /(?<![\w\/.-])((?:release|musl|macos|ci|linux)-[a-z0-9_]+)(?![\w-])/g) { bad($at, "names $1, which is no preset nor archive of CMakePresets.json") unless $preset{$1} }
        while ($t =~ /(?<![\w\/-])(e2e\.[a-z0-9-]+)(?![\w-])/g) { bad($at, "names the test $1, which tests/CMakeLists.txt lacks") unless $test{$1} }
        while ($t =~ /(?<![\w\/-])(qemu-(?!user-)[a-z0-9_]+-static)\b/g) {
            my $e = $1;
            bad($at, "names the emulator $e, which no preset sets (CASEGEN_EMULATOR) nor cmake/ finds") unless $emulator{$e};
            next unless $kind eq "code";
            my $line = $t;
            for my $pr ($line =~ /(?:--preset\s+|build\/)([\w-]+)/g) {
                bad($at, "names $e for $pr, whose emulator is $emulator_of{$pr}") if $emulator_of{$pr} && $emulator_of{$pr} ne $e;
            }
        }
    }' "$work" "$top" | sort -u | while IFS=$'\t' read -r where what; do fail "$where: $what"; done

# The packages that the README and HACKING.md name (those after "Debian's",
# and any named as only a package is, such as libgtest-dev or wine32:i386)
# are ones that .ci/run installs.
ci_packages=$(perl -0777 -ne 'print "$1\n" while /\bpackages\+?=\(([^)]*)\)/g' "$top/.ci/run" | tr -s ' \n' '\n\n' | sed '/^$/d' | sort -u)
awk -F'\t' '$1 != "casegen.1"' "$work/sentences" | perl -F'\t' -lane '
    my ($at, $t) = ("$F[0]:$F[1]", $F[2]);
    while ($t =~ /Debian\x27s\s+([^.;)]*)/g) {
        for my $item (split /,\s*|\s+and\s+/, $1) {
            $item =~ s/`//g; $item =~ s/^\s+|\s+$//g;
            print "$at\t$item" if $item =~ /^[a-z0-9][a-z0-9.+:-]*$/;
        }
    }
    while ($t =~ /(?<![\w.\/+-])([a-z0-9][a-z0-9.+-]*(?:-dev|-multilib|-user-static|:i386)|(?:g\+\+|binutils)-[a-z0-9.+-]*[a-z0-9])(?![\w-])/g) {
        print "$at\t$1";
    }' | sort -u -t$'\t' -k2,2 | while IFS=$'\t' read -r where package; do
    grep -qxF -- "$package" <<<"$ci_packages" || fail "$(at "${where%%:*}" "${where#*:}" "$package"): names the package $package, which .ci/run does not install"
done

# The version, wherever it is given, is what --version prints: the
# manual's .Os, the project's VERSION, the newest changelog entry, the tag
# and every archive named; the archives named are those the release makes
# (casegen-VERSION-ARCHIVE.tar.gz for each preset that names its archive,
# casegen_VERSION_ARCH.deb for one with a Debian machine, and the Windows
# casegen-VERSION-win32.zip); the manual's date is the newest entry's.
version=$("${program[@]}" --version </dev/null | tr -d '\r')
number=${version#casegen }
grep -qxF ".Os $version" "$top/casegen.1" || fail "casegen.1:$(grep -n '^\.Os' "$top/casegen.1" | cut -d: -f1): .Os does not name '$version'"
grep -qE "^project\(casegen VERSION $number " "$top/CMakeLists.txt" ||
    fail "CMakeLists.txt:$(grep -n '^project(' "$top/CMakeLists.txt" | cut -d: -f1): the project's VERSION is not $number, which --version prints"
head -n 1 "$top/packaging/changelog" | grep -qF "casegen ($number)" || fail "packaging/changelog:1: the newest entry is not $number"
release_names=$(awk -F'\t' '$1 == "configure" && $3 != "-" { print "casegen-'"$number"'-" $3 ".tar.gz"; if ($4 != "-") print "casegen_'"$number"'_" $4 ".deb" }
    END { print "casegen-'"$number"'-win32.zip" }' "$work/presets")
awk -F'\t' '$1 != "casegen.1" { print $1 ":" $2 "\t" $4 }' "$work/lines" | perl -F'\t' -lane '
    print "$F[0]\t$1" while $F[1] =~ /\b((?:casegen[-_]|v)\d+\.\d+\.\d+(?:[-_][\w.-]*\.(?:tar\.gz|zip|deb))?)/g' |
    while IFS=$'\t' read -r where name; do
        named=$(grep -oE '[0-9]+\.[0-9]+\.[0-9]+' <<<"$name" | head -n 1)
        if [ "$named" != "$number" ]; then
            fail "$where: names $name, of version $named; --version prints $number"
        elif [[ $name == *.* && $name != v* && $name =~ \.(tar\.gz|zip|deb)$ ]] && ! grep -qxF -- "$name" <<<"$release_names"; then
            fail "$where: names the archive $name, which the release does not make (it makes $(paste -sd' ' <<<"$release_names"))"
        fi
    done
dd=$(sed -n 's/^\.Dd //p' "$top/casegen.1")
entry=$(sed -n 's/^ -- .*>  //p' "$top/packaging/changelog" | head -n 1)
[ -n "$dd" ] && [ "$(date -u -d "$dd" +%F 2>/dev/null)" = "$(date -u -d "$entry" +%F 2>/dev/null)" ] ||
    fail "casegen.1:1: .Dd is '$dd'; the newest entry of packaging/changelog is of '$entry'"

# Lists of presets and targets are whole, held to CMakePresets.json: a
# sentence that names two release presets names every one; a code block
# that names two Zig presets names every one; HACKING.md names every
# workflow preset; the README's table of machines has a row for each
# archive and none else; .ci/run's linux_targets and tests/package.sh's
# machines are the Linux archives.
whole() { # WHERE WHAT NAMED ALL
    local named all
    named=$(tr -s ' \t' '\n\n' <<<"$3" | sed '/^$/d' | sort -u) all=$(sed '/^$/d' <<<"$4" | sort -u)
    [ "$named" = "$all" ] || fail "$1: names the $2 $(paste -sd' ' <<<"$named"); CMakePresets.json has $(paste -sd' ' <<<"$all")"
}
release_presets=$(presets_of package | grep '^release-')
while IFS=$'\t' read -r doc line text; do
    named=$(grep -oE '(^|[^a-z0-9_-])release-[a-z0-9_]+' <<<"$text" | grep -oE 'release-[a-z0-9_]+' | sort -u)
    [ "$(wc -w <<<"$named")" -lt 2 ] || whole "$doc:$line" "release presets" "$named" "$release_presets"
done < <(grep -F release- "$work/sentences")
zig_presets=$(awk -F'\t' '$1 == "configure" && $7 == 1 { print $2 }' "$work/presets")
awk -F'\t' '$3 == "code" { if ($1 != d || $2 != n + 1) { if (b != "") print at "\t" b; b = ""; at = $1 ":" $2 } b = b " " $4; d = $1; n = $2 }
    END { if (b != "") print at "\t" b }' "$work/lines" | while IFS=$'\t' read -r where block; do
    named=$(grep -oE -- '--preset [a-z0-9_-]+' <<<"$block" | cut -d' ' -f2 | grep -xF -- "$zig_presets" | sort -u)
    [ "$(wc -w <<<"$named")" -lt 2 ] || whole "$where" "Zig presets" "$named" "$zig_presets"
done
for p in $(presets_of workflow); do
    grep -qE "(^|[^a-z0-9_-])$p([^a-z0-9_-]|\$)" "$top/HACKING.md" || fail "HACKING.md:1: names no workflow preset $p, which CMakePresets.json has"
done
archives=$(awk -F'\t' '$1 == "configure" && $3 != "-" { print $3 }' "$work/presets")
rows=$(awk -F'\t' '$1 == "README.md" && $3 == "table" && $4 ~ /^\| `linux-/ { print $2 "\t" $4 }' "$work/lines")
whole "$(at README.md 1 '| `linux-')" "archives in its table of machines" "$(cut -f2 <<<"$rows" | grep -oE '^\| `linux-[a-z0-9_]+' | tr -d '|` ')" "$archives"
whole "$(grep -n '^linux_targets=' "$top/.ci/run" | sed 's/^/.ci\/run:/; s/:linux.*//')" "Linux targets" \
    "$(sed -n 's/^linux_targets=(\(.*\))$/\1/p' "$top/.ci/run")" "$(sed -n 's/^linux-//p' <<<"$archives")"
for a in $archives; do
    grep -qE "^ *([a-z0-9_-]+ \| )*$a( \| [a-z0-9_-]+)*\)" "$top/tests/package.sh" || fail "tests/package.sh:1: has no machine for $a"
done

# What the manual says, the README does not say again: no sentence of the
# README's prose shares a run of six words with one of the manual's.
if needs_mandoc "that the README says nothing twice that the manual says"; then
    perl -F'\t' -lane '
        my $t = lc $F[2]; $t =~ s/`[^`]*`//g; my @w = $t =~ /[a-z0-9]+/g;
        for my $i (0 .. $#w - 5) {
            my $run = "@w[$i .. $i + 5]";
            if ($F[0] eq "casegen.1") { $man{$run} //= $F[1] }
            elsif ($F[0] eq "README.md" && $man{$run} && !$said{"$F[1]"}++) { print "$F[0]:$F[1]\t$run\t$man{$run}" }
        }' "$work/sentences" | while IFS=$'\t' read -r where run line; do
        fail "$where: says again what casegen.1:$line says ('$run'): say it once, in the manual, and point to it"
    done
fi

# --- what is stated ---------------------------------------------------------------

# The facts the docs state in words, each read from the one place that
# makes it true. Wherever a sentence claims one (a Perl regular expression
# whose first group is the value claimed), it claims the truth (one value,
# or any of several between |).
cut_word=$(printf 'x%.0s' $(seq 100))
cut_at=$(cd "$work/commands" && "${program[@]}" <<<"$cut_word" 2>&1 | tr -d '\r' | grep -oE "'x+'" | tr -d "'\n" | wc -c)
read_to=''
if [ "$windows" = 0 ]; then
    # (A refused word of 40 bytes, from a file that cat reads after.)
    { printf 'x%.0s' $(seq 40); printf '\n'; } >"$work/word"
    left=$(cd "$work/commands" && { "${program[@]}" 2>/dev/null; cat; } <"$work/word" | head -n 1 | tr -d '\n' | wc -c)
    read_to=$((40 - left))
fi
# (A fact that cannot be read here is "-".)
read_to=${read_to:--}
os_version=$(grep -oE -- '--(major|minor)-os-version,[0-9]+' "$top/CMakeLists.txt" | cut -d, -f2 | paste -sd.)
declare -A windows_name=([5.0]=2000 [5.1]=XP [5.2]=XP [6.0]=Vista [6.1]=7 [6.2]=8 [6.3]=8.1 [10.0]=10)
macos=$(awk -F'\t' '$1 == "configure" { print $5 }' "$work/presets" | sed -n 's/.*-macos\.//p' | sort -V | head -n 1)
first_cases=$(grep -c '^\.[0-9]*\.in:' "$top/tests/first-cases.txt")
digest_cases=$(grep -E 'digest=.*sha256sum' "$top/tests/e2e/cases.sh" | grep -oE 'k <= [0-9]+' | grep -oE '[0-9]+')
while IFS=$'\t' read -r fact truth from claim; do
    if [ "$truth" = - ]; then
        not_here "$fact ($from)"
        continue
    fi
    perl -F'\t' -lane 'BEGIN { ($re, $truth) = splice @ARGV, 0, 2; %true = map { $_ => 1 } split /\|/, $truth }
        while ($F[2] =~ /$re/g) { (my $v = $1) =~ s/,//g; print "$F[0]:$F[1]\t$1" unless $true{$v} }' \
        "$claim" "$truth" "$work/sentences" | while IFS=$'\t' read -r where said; do
        fail "$(at "${where%%:*}" "${where#*:}" "$said"): says $said for $fact; it is ${truth//|/ or } ($from)"
    done
done <<EOF_FACTS
the C++ standard	$(sed -n 's/^set(CMAKE_CXX_STANDARD \([0-9]*\)).*/\1/p' "$top/CMakeLists.txt")	CMakeLists.txt's CMAKE_CXX_STANDARD	\bC\+\+(\d+)\b
the lowest Windows	$os_version|${windows_name[$os_version]:-}	the Windows version in the PE header, CMakeLists.txt	\bWindows (XP|Vista|2000|NT|ME|9[58]|\d+(?:\.\d+)?)\b
the lowest macOS	$macos	the macOS version of the Zig presets' ZIG_TARGET	\bmacOS (\d+(?:\.\d+)*)
the CMake required	$(sed -n 's/^cmake_minimum_required(VERSION \([0-9.]*\)).*/\1/p' "$top/CMakeLists.txt")	CMakeLists.txt's cmake_minimum_required	\bCMake (\d+\.\d+(?:\.\d+)?)
the cut of a shown word	${cut_at}	the program, given a word of 100 bytes	\b(\d+) bytes\b
the bytes a refused word is read to	${read_to}	the POSIX program, given a word of 40 bytes that cat reads after	\b(\d+)(?:st|nd|rd|th) byte\b
the cases pinned	$first_cases|$digest_cases	tests/first-cases.txt, and the digest of tests/e2e/cases.sh	\bfirst (\d[\d,]*)\b(?!\s*(?:bytes?|seconds?|lines?|words?)\b)
the Zig release	$(sed -n 's/^version=//p' "$top/tools/zig.sh")	the version tools/zig.sh pins	\bzig-linux-[\w]+-(\d+\.\d+\.\d+)
EOF_FACTS

# The stops: the signals the program catches, read off a native program
# while its first case file, a FIFO, holds it. The manual's sentence that
# names the most of them names every one and no other, and where it names
# SIGRTMIN and SIGRTMAX every real-time signal is caught.
if ! needs_mandoc "the stops the manual lists"; then
    :
elif [ "$windows" = 1 ] || [ ${#launcher[@]} -gt 0 ] || [ ! -r /proc/self/status ]; then
    not_here "the stops the manual lists (read off a native program on Linux)"
else
    mkdir "$work/stops" && mkfifo "$work/stops/.1.in"
    # (A sanitizer's runtime would catch the fault signals for itself.)
    no_fault_handlers=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0
    (cd "$work/stops" && ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}$no_fault_handlers \
        UBSAN_OPTIONS=${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}$no_fault_handlers exec "${program[@]}" <<<1) &
    holder=$!
    # (It is held once it waits at the FIFO, its handlers set.)
    caught=''
    for _ in $(seq 1000); do
        if grep -qE 'fifo|wait_for_partner' "/proc/$holder/wchan" 2>/dev/null; then
            caught=$(awk '$1 == "SigCgt:" { print $2 }' "/proc/$holder/status")
            break
        fi
        kill -0 "$holder" 2>/dev/null || break
        sleep 0.01
    done
    kill -KILL "$holder" 2>/dev/null
    wait "$holder" 2>/dev/null
    rtmin=$(signal_number SIGRTMIN) rtmax=$(signal_number SIGRTMAX)
    named='' all_rt=1
    for ((sig = 1; sig <= 64; sig++)); do
        if (((0x${caught:-0} >> (sig - 1)) & 1)); then
            ((sig >= rtmin && sig <= rtmax)) && continue
            name=SIG$(kill -l "$sig")
            [ "$name" != SIGIO ] || name=SIGPOLL
            named+="$name"$'\n'
        elif ((sig >= rtmin && sig <= rtmax)); then
            all_rt=0
        fi
    done
    named=$(sed '/^$/d' <<<"$named" | sort -u)
    if [ -z "$named" ]; then
        fail "casegen.1:1: the program was not seen held at its first case file, to read the signals it catches"
    else
        list=$(awk -F'\t' '$1 == "casegen.1" && /SIG/ { print $2 "\t" $3 }' "$work/sentences" | while IFS=$'\t' read -r line text; do
            echo "$(grep -oE '\bSIG[A-Z0-9]+\b' <<<"$text" | grep -cxF -- "$named") $line"
        done | sort -rn | head -n 1 | cut -d' ' -f2)
        text=$(awk -F'\t' -v n="$list" '$1 == "casegen.1" && $2 == n { print $3 }' "$work/sentences")
        listed=$(grep -oE '\bSIG[A-Z0-9]+\b' <<<"$text" | grep -vE '^SIGRT(MIN|MAX)$' | sort -u)
        [ "$listed" = "$named" ] ||
            fail "casegen.1:$list: lists the stops $(comm -23 <(echo "$listed") <(echo "$named") | sed 's/^/+/' | paste -sd' ') $(comm -13 <(echo "$listed") <(echo "$named") | sed 's/^/-/' | paste -sd' ') against those the program catches: $(paste -sd' ' <<<"$named")"
        [[ $text != *SIGRTMIN*SIGRTMAX* ]] || [ "$all_rt" = 1 ] ||
            fail "casegen.1:$list: says SIGRTMIN to SIGRTMAX stop a run; the program does not catch them all"
        ok "casegen.1:$list: the stops are those the program catches"
    fi
fi

# The signals said to dump core are those whose default action does, as
# the kernel shows it: a program ended by each, where core dumps are on.
core_claims=$(grep -iE 'dumps? core|core dump' "$work/sentences" | while IFS=$'\t' read -r doc line text; do
    for s in $(grep -oE '\bSIG[A-Z0-9]+\b' <<<"$text" | sort -u); do echo "$doc:$line $s"; done
done)
# (Only where a dump is written into the directory of the program, so that
# none is left behind.)
core_pattern=$(cat /proc/sys/kernel/core_pattern 2>/dev/null)
if [ -n "$core_claims" ] && [[ -z $core_pattern || $core_pattern == [/\|]* || $core_pattern == */* ]]; then
    not_here "the signals said to dump core (core dumps here go to '$core_pattern')"
elif [ -n "$core_claims" ]; then
    mkdir "$work/core"
    dumps=$(cd "$work/core" && ulimit -c unlimited 2>/dev/null && perl -e '
        for my $sig (@ARGV) { my $p = fork; if (!$p) { exec "sleep", "60" } kill $sig, $p; waitpid $p, 0; print "SIG$sig ", ($? & 128 ? 1 : 0), "\n" }' \
        SEGV $(cut -d' ' -f2 <<<"$core_claims" | sed 's/^SIG//' | sort -u))
    rm -rf "$work/core"
    if ! grep -qx 'SIGSEGV 1' <<<"$dumps"; then
        not_here "the signals said to dump core (core dumps are off here)"
    else
        while read -r where s; do
            grep -qx "$s 1" <<<"$dumps" || fail "$(at "${where%%:*}" "${where#*:}" "$s"): says $s dumps core; its default action does not"
        done <<<"$core_claims"
    fi
fi

# The machines that have a Debian package are the presets' CASEGEN_DEB_ARCH:
# a sentence that names Debian and two of them names every one, and a
# count of machines it gives is theirs.
debian=$(awk -F'\t' '$1 == "configure" && $4 != "-" { print $4 }' "$work/presets" | sort -u)
numbers=(zero one two three four five six seven eight nine ten)
while IFS=$'\t' read -r doc line text; do
    named=$(grep -oE '[a-z0-9]+' <<<"$text" | grep -xF -- "$debian" | sort -u)
    [ "$(wc -w <<<"$named")" -ge 2 ] || continue
    whole "$doc:$line" "Debian machines" "$named" "$debian"
    for count in $(grep -oiE '\b([0-9]+|zero|one|two|three|four|five|six|seven|eight|nine|ten)( [a-z]+)? machines' <<<"$text" | cut -d' ' -f1); do
        for ((k = 0; k <= 10; k++)); do [ "${numbers[k]}" != "${count,,}" ] || count=$k; done
        [ "$count" = "$(wc -l <<<"$debian")" ] ||
            fail "$(at "$doc" "$line" machines): counts $count machines with a Debian package; the presets make $(wc -l <<<"$debian")"
    done
done < <(grep -F Debian "$work/sentences")

# The release machines: a sentence that names three of them (by the name
# of the archive or of the Debian machine) names every one.
targets=$(awk -F'\t' '$1 == "configure" && $3 ~ /^linux-/ { a = $3; sub(/^linux-/, "", a); print a " " a " " $4 }' "$work/presets")
# (The machines a sentence names, in their order: SENTENCE... | machines.)
machines() {
    perl -F'\t' -lane 'BEGIN { %m = map { my @w = split; ($w[1] => $w[0], $w[2] => $w[0]) } split /\n/, shift }
        my %seen; print join "\t", @F[0, 1], grep { !$seen{$_}++ } map { $m{$_} // () } lc($F[2]) =~ /[a-z0-9_]+/g' "$targets"
}
awk -F'\t' '$1 != "casegen.1"' "$work/sentences" | machines | while IFS=$'\t' read -r doc line named; do
    [ "$(wc -w <<<"$named")" -lt 3 ] || whole "$doc:$line" "release machines" "$named" "$(cut -d' ' -f1 <<<"$targets")"
done

# The targets tested under an emulator are the presets that set
# CASEGEN_EMULATOR: a sentence naming qemu that says "the last N" of the
# machines it names means them, N the count.
emulated=$(awk -F'\t' '$1 == "configure" && $3 != "-" && $6 != "-" { print $3 }' "$work/presets" | sed 's/^linux-//' | sort)
grep -E 'qemu' "$work/sentences" | while IFS=$'\t' read -r doc line text; do
    last=$(grep -oiE '\blast ([0-9]+|two|three|four|five|six)\b' <<<"$text" | head -n 1 | cut -d' ' -f2)
    [ -n "$last" ] || continue
    for ((k = 0; k <= 10; k++)); do [ "${numbers[k]}" != "${last,,}" ] || last=$k; done
    order=$(printf '%s\t%s\t%s\n' "$doc" "$line" "$text" | machines | cut -f3- | tr '\t' '\n')
    said=$(tail -n "$last" <<<"$order" | sort)
    [ "$last" = "$(wc -l <<<"$emulated")" ] && [ "$said" = "$emulated" ] ||
        fail "$(at "$doc" "$line" "last"): says the last $last of $(paste -sd' ' <<<"$order") run under qemu-user ($(paste -sd' ' <<<"$said")); the presets emulate $(paste -sd' ' <<<"$emulated")"
done

# The ranges of the numbers in the case files are those that the rows hold
# every case file to (tests/e2e/lib.sh): "1 <= a <= 10", "a <= b <= 100",
# "b <= c <= ...", and the step count "from 1 to 43".
eval "$(grep -E '^case_max_[a-z]+=[0-9]+$' "$top/tests/e2e/lib.sh")"
[ -n "${case_max_steps:-}" ] || fail "tests/e2e/lib.sh:1: no case_max_ bounds"
perl -F'\t' -lane 'print "$F[0]:$F[1]\t$1\t$2" while $F[2] =~ /\b([abc]) <= (\d+)\b/g;
    print "$F[0]:$F[1]\tsteps\t$1" while $F[2] =~ /\bstep count\W+(?:\w+\W+){0,3}?from 1 to (\d+)/g' "$work/sentences" |
    while IFS=$'\t' read -r where what max; do
        want=case_max_$what
        [ "$max" = "${!want:-}" ] ||
            fail "$(at "${where%%:*}" "${where#*:}" "$max"): bounds $what by $max; the rows hold it to ${!want:-nothing}"
    done

[ ! -e "$work/failed" ] || failed=1
[ "$failed" = 0 ] && echo "docs: ok"
exit "$failed"
