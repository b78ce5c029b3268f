# The shared vocabulary of the end-to-end scripts. A script sources this
# file, then lists its rows, each a handful of plain commands:
#
#   row 'directory as .2.out'       a new row, in a new empty directory
#   fixture mkdir .2.out            set up; a failure makes the row broken
#   fixture_to .9.in printf 'x\n'   set up a file with what the command
#                                   prints (not a redirect of the row's:
#                                   the write is the fixture's too)
#   run_casegen <<<3                run the program, standard input as given
#                                   (with_stdin_closed first: none at all)
#   expect_status 1
#   expect_stderr "casegen: .2.out: $is_a_directory"
#   expect_files .1.in .1.out .2.in .2.out
#   expect_cases_whole 1
#
# and ends with finish, which prints "N passed, N failed, N skipped" and
# exits 0, 1 when a row failed, 77 when every row was skipped, or 99 when a
# fixture could not be set up (and nothing failed). Every run of the
# program ends within its time limit (default_time_limit, 60 s, unless the
# row sets another), or is killed and the row fails. A row in which a command is not found is
# broken, and once a row is skipped its helpers and fixtures do nothing.
#
# A row that sends a signal, or meddles with a file, first holds the run at
# a known point until it releases it, and never waits a fixed time: see
# the holds below (wait_held, release, wait_pending, send_and_read...).
#
# usage: SCRIPT [--windows] [--reasons PROGRAM] COMMAND...
#   COMMAND runs the program, with any launcher in front of it (wine, or an
#   emulator such as qemu-aarch64-static, whose rows that cannot run under
#   it are skipped).
#   --windows: the program is the Windows one (CR LF line ends) and rows
#   that it cannot run are skipped.
#   --reasons: the program that prints the C library's words and numbers
#   (tests/reasons.cpp), built as the program is and run with the same
#   launcher; by default tests/reasons beside the program.
set -u
# The rows run in the C locale: the words they expect are the C library's
# own, and under a locale the machine lacks (as a check of reproducible
# builds sets one) perl warns of it on the standard error a row reads.
export LC_ALL=C
unset LANGUAGE
# A row may feed the program from a pipe (printf ... | run_casegen): the
# last command of a pipeline then runs in this shell, so that what it
# records is kept.
shopt -s lastpipe

# The exit statuses of a script: a row failed, the script was called
# wrongly or cannot start, every row was skipped (CTest's
# SKIP_RETURN_CODE, tests/CMakeLists.txt), a fixture could not be set up.
script_failed=1 script_usage=2 script_skipped=77 script_broken=99
# How long a run may take unless its row sets another limit, in seconds.
default_time_limit=60
# The status a shell gives a program killed by SIGKILL: a run killed at its
# time limit, or as a runaway, is given it.
killed_status=$((128 + $(kill -l KILL)))
# The waits below look every tick (in seconds) until what they wait for
# comes, for at most a number of seconds times ticks_per_second.
tick=0.01 ticks_per_second=100

windows=0 reasons_program='' root=''
if [ "${1:-}" = --windows ]; then
    windows=1
    shift
fi
if [ "${1:-}" = --reasons ] && [ $# -ge 2 ]; then
    reasons_program=$2
    shift 2
fi
[ $# -ge 1 ] || {
    echo "usage: $(basename "$0") [--windows] [--reasons PROGRAM] COMMAND..." >&2
    exit "$script_usage"
}

# Each row runs in a directory of its own, so a word of the command that
# names a file or directory by a relative path (the program, a launcher
# given by its path, the value of a VAR=VALUE word such as WINEPREFIX=...)
# is made absolute; every other word (an option, a command found on PATH)
# is left as it is.
absolute() {
    if [[ $1 == /* ]]; then
        echo "$1"
    elif [ -d "$(dirname "$1")" ]; then
        echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
    else
        echo "$PWD/$1"
    fi
}
casegen=()
for word in "$@"; do
    if [[ $word =~ ^[A-Za-z_][A-Za-z0-9_]*=(.+)$ ]]; then
        value=${BASH_REMATCH[1]}
        [ ! -e "$value" ] || word=${word%%=*}=$(absolute "$value")
    elif [ -e "$word" ]; then
        word=$(absolute "$word")
    fi
    casegen+=("$word")
done
unset word value

# Whatever runs the program (wine, an emulator), and whether it is an
# emulator of another machine, under which a few rows cannot run.
launcher=("${casegen[@]:0:${#casegen[@]}-1}")
emulated=0
[[ ${launcher[0]:-} != */qemu-* && ${launcher[0]:-} != qemu-* ]] || emulated=1

# The C library's own words and numbers, from the program of its own build:
# reason NAME is what strerror says for the errno value NAME (ENOSPC, ...).
# A NAME that the reasons program does not print has no words to compare
# with: the row that asks is broken (a file records it, as reason runs in
# a subshell), and lib.sh, asking before any row, cannot start.
if [ -z "$reasons_program" ]; then
    reasons_program=$(dirname "${casegen[-1]}")/tests/reasons
    [ "$windows" = 0 ] || reasons_program+=.exe
fi
declare -A words=()
while read -r name value; do
    words[$name]=${value%$'\r'}
done < <("${launcher[@]}" "$(absolute "$reasons_program")" 2>/dev/null)
[ -n "${words[ENOSPC]:-}" ] || {
    echo "$(basename "$0"): $reasons_program printed no reasons (build the tests first)" >&2
    exit "$script_usage"
}
reason() {
    if [ -n "${words[$1]+set}" ]; then
        echo "${words[$1]}"
    elif [ -n "${root:-}" ]; then
        echo "$1" >>"$root/no-reason"
        return 1
    else
        echo "$(basename "$0"): $reasons_program prints no reason for $1 (see tests/reasons.cpp)" >&2
        return 1
    fi
}

# The number of a signal as the program's C library numbers it, for this
# machine's kill, or nothing where the program has no such signal: the
# real-time ones (RTMIN, RTMIN+5, RTMAX) are the library's own, the others
# the shell's (an emulator maps them). Under qemu-user, host real-time
# signal SIGRTMIN+i is the program's signal 32+i, and the program's highest
# ones have no host signal.
signum() {
    local n
    case $1 in
    RTMIN* | RTMAX*)
        # (none where the program's C library has no real-time signals)
        [ -n "${words[SIG${1:0:5}]:-}" ] || return 0
        n=$((${words[SIG${1:0:5}]} ${1:5}))
        ;;
    *)
        [ "$windows" = 1 ] || [ -n "${words[SIG$1]:-}" ] || return 0
        kill -l "$1"
        return
        ;;
    esac
    [ "$emulated" = 0 ] || n=$((n - 32 + $(kill -l RTMIN)))
    [ "$n" -le "$(kill -l RTMAX)" ] && echo "$n"
}

# The platform's line end and the reasons it gives for the faults the rows
# make: the errno value each platform gives, in its own words.
if [ "$windows" = 1 ]; then
    eol=$'\r\n'
    is_a_directory=$(reason EACCES) || exit "$script_usage"
    symlink_loop=$(reason EINVAL) || exit "$script_usage"
    file_too_large=$(reason EINVAL) || exit "$script_usage"
    dir_as_input=$(reason EINVAL) || exit "$script_usage"
else
    eol=$'\n'
    is_a_directory=$(reason EISDIR) || exit "$script_usage"
    symlink_loop=$(reason ELOOP) || exit "$script_usage"
    file_too_large=$(reason EFBIG) || exit "$script_usage"
    dir_as_input=$(reason EISDIR) || exit "$script_usage"
fi
# The program's first case, as it has always been.
first_in='1 8 643087035'
first_out=39

# The directory of the scripts, for the files they compare with.
here=$(cd "$(dirname "$0")" && pwd)

# When CASEGEN_MESSAGES names a file, every row's standard error is kept
# in it, and the exit status of every run in the file of the same name
# ending in .statuses instead of .txt, for the test that holds the docs to
# the program.
messages=${CASEGEN_MESSAGES:-}
# The rows skipped go into the file ending in .skipped, a line each (the
# script, the row and why, between tabs): what only they would print is
# not held against the docs here. The script's verdict goes into the file
# ending in .result once it has finished ("passed: 12 passed, ..."): the
# docs test reuses what a script that finished kept, while it is newer
# than the program and the scripts.
if [ -n "$messages" ]; then
    rm -f "${messages%.txt}.result" &&
        : >"$messages" && : >"${messages%.txt}.statuses" && : >"${messages%.txt}.skipped" || exit "$script_usage"
fi
# What a skipped row expected on standard error goes into the file ending
# in .unseen (the script, the row, why it was skipped and the line, between
# tabs): a message the docs quote that no row printed passes only there.
[ -z "$messages" ] || : >"${messages%.txt}.unseen" || exit "$script_usage"

root=$(mktemp -d)
# Unmounts every tmpfs a row mounted under the given directory.
unmount_under() {
    local m
    for m in $(awk -v d="$1" 'index($2, d) == 1 { print $2 }' /proc/mounts 2>/dev/null | sort -r); do
        umount "$m" 2>/dev/null
    done
}
cleanup() {
    cd / || return
    unmount_under "$root/"
    rm -rf "$root"
}
trap cleanup EXIT

passed=0 failed=0 skipped=0 broken=0 n=0
row_name='' skips=()
# Case files must be well formed after every row, except in scripts whose
# rows damage them on purpose.
check_well_formed=1

# --- rows -----------------------------------------------------------------

# Starts a row: ends the one before, and moves into a new empty directory.
# The state of a row, all of it set here:
#   n, row_name      its number (its files in $root are $n.*) and name
#   row_state        run, skip or broken (skip_why says why)
#   why              the faults found, "; " between them (none: it passes)
#   ran              whether the program was started
#   stdout_checked   whether a helper looked at standard output (else it
#                    must be empty)
#   may_break        whether its case files may be broken (files_may_be_broken)
#   injected         whether strace injects faults (with_injection)
#   holds_seen, holder_is
#                    the holds waited for so far (wait_held), and who holds
#                    the program: strace, or the rows' file system
#   dir, out, err    its directory, and the files of the program's
#                    standard output and standard error
#   wrap, ignored, limits, stdin_closed, stdout_closed, stdout_to,
#   stderr_as, umask_to,
#   time_limit       how the next run starts (the with_ helpers below)
#   pid, bg          the program (under any wrapper), and its launcher
#   status, ended    how the last run ended (wait_casegen)
#   since, took_ms   the time of its start or the last signal sent, and
#                    how long it then took to end (wait_ended_within)
row() {
    end_row
    n=$((n + 1))
    row_name=$1 row_state=run skip_why='' why=''
    ran=0 stdout_checked=0 may_break=0 injected=0 holds_seen=0 holder_is=strace
    dir=$root/$n out=$root/$n.stdout err=$root/$n.stderr
    wrap=() ignored=() limits=() stdin_closed=0 stdout_closed=0 stdout_to='' stderr_as='' umask_to=''
    time_limit=$default_time_limit
    pid='' bg='' status='' ended='' since=0 took_ms=''
    mkdir "$dir" && cd "$dir" || framework_failure "cannot make the row's directory"
    [ ${#every_row[@]} = 0 ] || "${every_row[@]}"
}
# What every row of a script needs, as a command run when each row starts
# (linux_only WHY, say): a script whose rows share a need is skipped as a
# whole where it is missing.
every_row=()

active() { [ "$row_state" = run ]; }

# The row cannot run here: it is reported as skipped, with why, and the
# helpers below do nothing for the rest of it (a plain fixture command still
# runs, in the row's own directory).
skip() {
    active && row_state=skip skip_why=$1
    return 0
}
# Skips the row when the program is the Windows one.
linux_only() { [ "$windows" = 0 ] || skip "Linux only: $1"; }
windows_only() { [ "$windows" = 1 ] || skip "Windows only: $1"; }
needs_strace() { command -v strace >/dev/null || skip "needs strace"; }
# strace, on the real clock: under a faked one (libfaketime, as a check of
# reproducible builds varies the time) its injected delays never end. What
# it traces runs on the real clock too; casegen reads no clock. A sanitizer
# build's leak check cannot run under a tracer: it is off there.
strace=(env -u LD_PRELOAD -u FAKETIME -u FAKETIME_SHARED "ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0" strace)
# Skips the row under an emulator of another machine (qemu-user).
not_emulated() { [ "$emulated" = 0 ] || skip "not under an emulator: $1"; }
# Mounts a tmpfs of the given size (a small one fills up at once) over the
# row's directory, or over the given one in it, or skips the row where this
# user may not mount.
mount_tmpfs() {
    active || return 0
    local at=$dir/${2:-}
    mkdir -p "$at" || { framework_failure "mkdir $at"; return 0; }
    if ! mount -t tmpfs -o "size=$1" casegen-e2e "$at" 2>/dev/null; then
        skip "needs to mount a tmpfs, which this user may not"
        return 0
    fi
    cd "$dir" || framework_failure "cannot enter the tmpfs"
}

# Mounts the rows' own file system (tests/failfs beside the program, with
# the options given: see tests/failfs.cpp) over the row's directory, or
# skips the row where it was not built or cannot be mounted here. It is
# unmounted, and ends, with the row. With --hold, it holds the calls on a
# file until the row lets each go: wait_held and release then take its
# holds (see the holds below).
failfs=$(dirname "${casegen[-1]}")/tests/failfs
mount_failfs() {
    active || return 0
    if [ ! -x "$failfs" ]; then
        skip 'needs tests/failfs, built natively where libfuse3 is'
        return 0
    fi
    [[ " $* " != *" --hold "* ]] || holder_is=failfs
    "$failfs" "$@" "$dir" 2>"$root/$n.failfs" &
    failfs_pid=$!
    mounted() { awk -v d="$dir" '$2 == d { found = 1 } END { exit !found }' /proc/mounts; }
    local tries=0
    until mounted || ! kill -0 "$failfs_pid" 2>/dev/null || ((tries++ > wait_limit * ticks_per_second)); do
        sleep "$tick"
    done
    if ! mounted; then
        skip "a FUSE file system cannot be mounted here: $(head -c 200 "$root/$n.failfs")"
        return 0
    fi
    cd "$dir" || framework_failure 'cannot enter the FUSE file system'
}
failfs_pid=''

# Fills the device that path is on (a tmpfs the row mounted, of at most
# 64 KiB) with a file of that name.
fill_device() {
    active || return 0
    dd if=/dev/zero of="$1" bs=4k count=16 2>/dev/null
    return 0
}

# The fixture could not be set up: not a fault of casegen.
framework_failure() {
    active && row_state=broken skip_why=$1
    return 0
}

# The row leaves a case file that is not whole on purpose (one that could
# not be removed, say): the files are not checked for being well formed.
files_may_be_broken() { may_break=1; }

# Records a fault of casegen; the row goes on, so that every fault shows.
# A row that is skipped or broken has none.
fail() {
    active && why=${why:+$why; }$1
    return 0
}

# Runs a command that sets up the row's fixture (mkdir, ln -s, cp ...): not
# at all in a row that is skipped, and a failure reports the row broken.
fixture() {
    active || return 0
    redirected_by_row && return 0
    "$@" || framework_failure "$*"
}
# Runs a command of the fixture with its standard output into the file
# given, as fixture does: a file that cannot be written is a broken row,
# and a skipped row makes none.
fixture_to() {
    active || return 0
    redirected_by_row && return 0
    local file=$1
    shift
    "$@" >"$file" || framework_failure "$* >$file"
}
# fixture CMD >FILE would not do: the row's own shell opens FILE, whether
# the row runs or not, and a failed open skips the fixture without a word.
# So a fixture whose standard output is not the script's breaks the row.
script_stdout=$(stat -L -c %d:%i "/proc/$$/fd/1" 2>/dev/null)
redirected_by_row() {
    local fd1=/proc/$BASHPID/fd/1
    [ "$(stat -L -c %d:%i "$fd1" 2>/dev/null)" != "$script_stdout" ] || return 1
    framework_failure "a fixture's output sent elsewhere by the row (fixture_to FILE CMD... writes a file)"
}

# A command that is not found (a misspelt helper, a tool missing here)
# makes the row broken instead of letting it pass; a file records it, as
# the command may have run in a subshell.
command_not_found_handle() {
    echo "$1: command not found" >&2
    echo "$1" >>"$root/not-found"
    return 127
}

# A command of the row that fails where nothing looks at its status makes
# the row broken: a redirect that cannot be opened, for one (fixture CMD
# >FILE, whose fixture then never runs). The helpers' own commands are
# not seen here (a trap on ERR is not inherited by functions).
unchecked_failure() {
    [ -z "$row_name" ] || framework_failure "line $1 of $(basename "$0") failed: $2"
}
trap 'unchecked_failure "$LINENO" "$BASH_COMMAND"' ERR

# Ends the row: stops what it started, checks what every row must leave,
# and reports it.
end_row() {
    [ -n "$row_name" ] || return 0
    cd "$root" || exit "$script_failed"
    stop_row_processes
    check_row_leftovers
    unmount_row
    report_row
    row_name=''
}
# The program and a holder, as the row ends.
stop_row_processes() {
    if [ -n "$bg" ]; then
        # The launcher, a child of this shell not yet waited for, ends the
        # group it started, whose number it holds (see launch.pl).
        kill -TERM "$bg" 2>/dev/null
        wait "$bg" 2>/dev/null
    fi
    if [ -n "$holder" ]; then
        kill "$holder" 2>/dev/null
        wait "$holder" 2>/dev/null
        holder=''
    fi
}
# The file systems mounted for the row, once its files are checked.
unmount_row() {
    unmount_under "$dir"
    if [ -n "$failfs_pid" ]; then
        kill "$failfs_pid" 2>/dev/null
        wait "$failfs_pid" 2>/dev/null
        failfs_pid=''
    fi
}
# What every row must leave: the program run, nothing on standard output
# that no helper looked at, well-formed case files; its standard error
# kept for the docs test; no command that was not found.
check_row_leftovers() {
    if active && [ "$ran" = 1 ]; then
        [ "$stdout_checked" = 1 ] || [ ! -s "$out" ] || fail "wrote to standard output: $(head -c 200 "$out")"
        [ "$check_well_formed" = 0 ] || [ "$may_break" = 1 ] || (cd "$dir" && well_formed) || fail "a case file is not well formed"
    elif active; then
        framework_failure "the row never ran the program"
    fi
    [ -z "$messages" ] || [ "$ran" = 0 ] || [ ! -e "$err" ] || without_tool_notes <"$err" | tr -d '\r' >>"$messages"
    if [ -s "$root/not-found" ]; then
        row_state=broken skip_why="command not found: $(sort -u "$root/not-found" | tr '\n' ' ')"
        rm -f "$root/not-found"
    fi
    if [ -s "$root/no-reason" ]; then
        row_state=broken skip_why="no reason for $(sort -u "$root/no-reason" | tr '\n' ' ')(tests/reasons.cpp prints none)"
        rm -f "$root/no-reason"
    fi
}
# Counts the row and prints its verdict.
report_row() {
    case $row_state in
    skip)
        skipped=$((skipped + 1))
        skips+=("$row_name: $skip_why")
        echo "skip   $row_name: $skip_why"
        [ -z "$messages" ] || printf '%s\t%s\t%s\n' "$(basename "$0" .sh)" "$row_name" "$skip_why" >>"${messages%.txt}.skipped"
        ;;
    broken)
        broken=$((broken + 1))
        echo "BROKEN $row_name: its fixture could not be set up: $skip_why"
        ;;
    *)
        if [ -z "$why" ]; then
            passed=$((passed + 1))
            echo "ok     $row_name"
        else
            failed=$((failed + 1))
            echo "FAIL   $row_name: $why"
        fi
        ;;
    esac
}

finish() {
    end_row
    if [ ${#skips[@]} -gt 0 ]; then
        echo "skipped:"
        printf '  %s\n' "${skips[@]}"
    fi
    local line="$passed passed, $failed failed, $skipped skipped"
    [ "$broken" = 0 ] || line+=", $broken broken"
    echo "$line"
    local verdict=passed
    if [ "$failed" != 0 ]; then
        verdict=failed
    elif [ "$broken" != 0 ]; then
        verdict=broken
    elif [ "$passed" = 0 ]; then
        verdict=skipped
    fi
    [ -z "$messages" ] || echo "$verdict: $line" >"${messages%.txt}.result"
    case $verdict in
    failed) exit "$script_failed" ;;
    broken) exit "$script_broken" ;;
    skipped) exit "$script_skipped" ;;
    esac
    exit 0
}

# --- running the program ----------------------------------------------------

# How the next run starts: with a signal ignored, a resource limit set
# (prlimit's options, --fsize=0 say), standard input closed, standard
# output closed or sent to a file, standard error a FIFO that no one reads
# (a message blocks once it is full), a umask, a command in front of it
# (strace, say), or a time limit other than default_time_limit; standard
# error a pipe whose reader has gone (a write to it raises SIGPIPE).
# (run_casegen <&- would not close it: perl, starting the launcher, opens
# the launcher's script there, and the program gets it read to its end, an
# empty input. with_stdin_closed has the launcher close it as it starts
# the command.)
with_ignored() { ignored+=("--ignore-signal=$1"); }
with_limit() { limits+=("$@"); }
with_stdin_closed() { stdin_closed=1; }
with_stdout_closed() { stdout_closed=1; }
with_stdout() { stdout_to=$1; }
with_stderr_stuck() { stderr_as=stuck; }
# Standard error a pipe that is full already: the first message blocks.
with_stderr_full() { stderr_as=full; }
with_stderr_gone() { stderr_as=gone; }
with_umask() { umask_to=$1; }
with_wrapper() { wrap=("$@"); }
with_time_limit() { time_limit=$1; }

# The system calls of each kind, by every name a C library calls them: as
# strace's lists, for -e trace= and -e inject=.
opens=open,openat writes=write,writev reads=read,readv,pread64
stats=stat,lstat,fstat,newfstatat,fstatat64,stat64,lstat64,fstat64,statx unlinks=unlink,unlinkat

# Runs the program under strace with the given options (-P PATH, -e
# trace=..., -e inject=...), which make some of its calls fail, or hold the
# program after them ($hold, below): a row in which no injection fired is
# broken, as it tried nothing.
with_injection() {
    needs_strace
    injected=1
    wrap=("${strace[@]}" -o "$root/$n.strace" "$@")
}

# Every run goes through launch.pl, which reports how it ended (an exit,
# a signal, its time limit, or a runaway that filled the row's directory).
launch=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/launch.pl

# Starts the program in the background with the given arguments and the
# caller's standard input, and waits (a bounded wait) until it has
# started; sets $pid. Every run ends within its time limit.
start_casegen() {
    active || return 0
    ran=1
    local errfile=$err
    [ -z "$stderr_as" ] || errfile=-
    (
        # A step of the set-up that fails says which, for the row's report.
        unset_up() { echo "$1" >"$root/$n.not-started"; exit 1; }
        exec 7>&-
        [ -z "$umask_to" ] || umask "$umask_to"
        [ "$stdout_closed" = 0 ] || exec >&-
        [ -z "$stdout_to" ] || exec >"$stdout_to"
        case $stderr_as in
        gone)
            # A FIFO opened for reading and writing, then for writing, and
            # its first descriptor closed: a pipe with no reader left.
            mkfifo "$root/$n.gone" && exec 3<>"$root/$n.gone" && exec 2>"$root/$n.gone" 3<&- ||
                unset_up 'standard error with no reader'
            ;;
        stuck | full)
            mkfifo "$root/$n.stuck" && exec 2<>"$root/$n.stuck" || unset_up 'standard error a FIFO'
            ;;
        esac
        if [ "$stderr_as" = full ]; then
            perl -MFcntl -e 'my $f = fcntl(STDERR, F_GETFL, 0);
                fcntl(STDERR, F_SETFL, $f | O_NONBLOCK) or die;
                1 while syswrite(STDERR, "x" x 512);
                fcntl(STDERR, F_SETFL, $f) or die' || unset_up 'standard error a full pipe'
        fi
        stdin=()
        [ "$stdin_closed" = 0 ] || stdin=(--stdin-closed)
        exec env --default-signal=INT,QUIT "${ignored[@]}" \
            perl "$launch" "${stdin[@]}" "$root/$n.ended" "$root/$n.pid" "$time_limit" "$errfile" \
            ${limits[0]+prlimit "${limits[@]}" --} "${wrap[@]}" "${casegen[@]}" "$@"
    ) <&0 >"$out" &
    bg=$!
    local tries=0
    until [ -s "$root/$n.pid" ] || ! kill -0 "$bg" 2>/dev/null || ((tries++ > 30 * ticks_per_second)); do sleep "$tick"; done
    pid=$(cat "$root/$n.pid" 2>/dev/null) ||
        framework_failure "the program did not start: $(cat "$root/$n.not-started" 2>/dev/null ||
            echo 'its launcher ended first')"
    since=${EPOCHREALTIME/[.,]/}
}

# The standard error given, without strace's own notes ("Requested path
# ... resolved into ...") or an emulator's ("qemu: uncaught target signal
# ..."), which are not the program's: the row compares the rest, and the
# docs test reads it, however the row ended.
without_tool_notes() {
    local drop=(-e '')
    [[ " ${wrap[*]:-} " != *" strace "* ]] || drop+=(-e '/^strace: /d')
    [ "$emulated" = 0 ] || drop+=(-e '/^qemu: /d')
    sed "${drop[@]}"
}

# Runs the program to its end: start_casegen, then wait_casegen.
run_casegen() {
    start_casegen "$@"
    wait_casegen
}

running() { [ -n "$pid" ] && [ ! -e "$root/$n.ended" ] && kill -0 "$pid" 2>/dev/null; }

# The program itself, under any wrapper (strace, timeout): the last process
# down the line of first children from the one started.
program_pid() {
    local p=$pid kids
    while kids=$(cat "/proc/$p/task/$p/children" 2>/dev/null) && [ -n "$kids" ]; do
        p=${kids%% *}
    done
    echo "$p"
}

# Waits, for at most 30 seconds, until the running program has made the
# file (or the FIFO) name.
wait_for_file() {
    active || return 0
    local tries=0
    until [ -e "$1" ] || ! running || ((tries++ > 30 * ticks_per_second)); do sleep "$tick"; done
    [ -e "$1" ] || framework_failure "the program never made $1"
}

# Writes the text into the FIFO that is the program's standard input, and
# waits until the program has read all of it: a known point at which it is
# reading its standard input, for a program that shows no other (the Windows
# program under Wine, whose own calls to its server wait in reads too).
feed_input() {
    active || return 0
    timeout "$wait_limit" perl -MTime::HiRes=sleep -e 'my ($fifo, $text) = @ARGV;
        open(my $f, ">", $fifo) or die "$fifo: $!\n";
        syswrite($f, $text) == length($text) or die "$fifo: $!\n";
        my $left;
        do { sleep 0.01; ioctl($f, 0x541B, my $n = pack("i", 0)) or die "FIONREAD: $!\n"; $left = unpack("i", $n) }
            while ($left > 0)' "$1" "$2" ||
        framework_failure "the program did not read what was written into $1"
}

# Waits, for at most 30 seconds, until the running program waits in the
# kernel call given (as /proc/PID/wchan names it; an extended regular
# expression, for the names kernels differ in): a known point at which a
# signal is sent. wait_held_at_fifo: held in the open of a FIFO, which it
# cannot finish until the row reads the FIFO (wait_for_partner).
wait_held_in() {
    active || return 0
    local tries=0 at=''
    until at=$(cat "/proc/$(program_pid)/wchan" 2>/dev/null) && [[ $at =~ ^($1)$ ]] ||
        ! running || ((tries++ > 30 * ticks_per_second)); do sleep "$tick"; done
    [[ $at =~ ^($1)$ ]] || framework_failure "the program was not seen held in $1 (it waits in '$at')"
}
wait_held_at_fifo() { wait_held_in wait_for_partner; }

# Holds the FIFO given open for writing (on descriptor 7, which the program
# does not get), so that a program reading it waits for its input;
# end_input lets it go, and the program then reads the end of its input.
hold_input() {
    active || return 0
    exec 7<>"$1" || framework_failure "cannot open $1"
}
end_input() {
    active || return 0
    exec 7>&-
}

# --- holds -----------------------------------------------------------------

# A row that sends a signal, or meddles with a file, first holds the run at
# a known point, for as long as it takes: the program waits at a FIFO, a
# lease or a full pipe (wait_held_in), or strace or the rows' file system
# holds it until the row releases it. Nothing then depends on how fast the
# machine is: no hold has a length, and every wait is for an event, with a
# generous limit (wait_limit, in seconds) that only a broken row reaches.
#
#   with_injection -P .3.in -e trace=openat -e "inject=openat:$hold"
#   start_casegen <<<10
#   wait_held                   held right after the open of .3.in
#   send TERM                   the signal waits while the program is held
#   release                     the program goes on, and takes it
#
# $hold, in an injection of strace, stops the program right after each call
# it is given (with error=ERRNO, when=N... as any injection): the call has
# run, or failed, and the program has not yet seen what it returned.
# Signals sent meanwhile wait until release, and so does the give-up's
# alarm a second after a stop (wait_pending ALRM). A hold before a call is
# one on the call the program makes just before it. strace sends the stop
# as the call is made: a call that would wait (for a FIFO, a lease) is cut
# short by it, is held, and is made again once released. strace's path
# filter (-P) takes a call by the name its file has when the call is made:
# a file moved away meanwhile is found by its new name, which the row lists
# too.
hold=signal=SIGSTOP
wait_limit=30

# Waits until the program is held at its next hold (the first, then the
# second...): strace has said so and the program is stopped, or the rows'
# file system has said so.
wait_held() {
    active || return 0
    holds_seen=$((holds_seen + 1))
    local tries=0
    until held_now || ! running || ((tries++ > wait_limit * ticks_per_second)); do sleep "$tick"; done
    held_now || framework_failure "the program was not held (hold $holds_seen)"
}
held_now() {
    local seen
    if [ "$holder_is" = failfs ]; then
        seen=$(grep -c '^holding ' "$root/$n.failfs" 2>/dev/null)
        ((seen >= holds_seen))
    else
        seen=$(grep -c '^--- stopped by SIGSTOP ---$' "$root/$n.strace" 2>/dev/null)
        ((seen >= holds_seen)) && [ "$(program_state)" = t ]
    fi
}
# Lets the held program go on: it takes the signals sent meanwhile.
release() {
    active || return 0
    if [ "$holder_is" = failfs ]; then
        kill -USR1 "$failfs_pid"
    elif running; then
        kill -CONT "$(program_pid)"
    fi
}

# The program's state, as /proc/PID/stat gives it: R running, S asleep, t
# stopped by its tracer, T stopped.
program_state() {
    local stat
    stat=$(cat "/proc/$(program_pid)/stat" 2>/dev/null) && stat=${stat##*) } && echo "${stat%% *}"
}
# Whether the signal is pending for the program: sent, and not yet taken.
# (The file is read whole, at one read: read line by line, it is made
# again at each offset, and a line before the masks that changes length
# meanwhile, such as the user's count of queued signals, shifts them.)
pending() {
    local status line mask bit=$(($(signum "$1") - 1))
    status=$(cat "/proc/$(program_pid)/status") || return 1
    while read -r line; do
        case $line in
        SigPnd:* | ShdPnd:*)
            mask=$((16#${line##*[[:space:]]}))
            (((mask >> bit) & 1)) && return 0
            ;;
        esac
    done <<<"$status"
    return 1
} 2>/dev/null
# Waits until the signal is pending for the program, which does not take
# it while held: for the give-up's alarm, which the program sets itself a
# second after the first stop (one that never comes fails the row).
wait_pending() {
    active || return 0
    local tries=0
    until pending "$1"; do
        if ! running || ((tries++ > wait_limit * ticks_per_second)); then
            fail "SIG$1 never came to the held program"
            return 0
        fi
        sleep "$tick"
    done
}
# Waits until the program has taken each signal given (none is pending)
# and waits again, asleep, or has ended; sets since to when it was seen so.
wait_taken() {
    active || return 0
    local tries=0 sig left
    while :; do
        left=''
        for sig; do ! pending "$sig" || left+=" SIG$sig"; done
        [ -z "$left" ] && [ "$(program_state)" = S ] && break
        running && ((tries++ <= wait_limit * ticks_per_second)) || break
        sleep "$tick"
    done
    ! running || [ -z "$left" ] || fail "the program did not take$left"
    since=${EPOCHREALTIME/[.,]/}
}
# Waits until more than the given seconds (1.5, say) have passed since the
# program was seen to take a signal (wait_taken): a signal sent then comes
# that long after it at least, however slow the machine, as the program
# read its clock for it before it was seen to have taken it (an emulator
# may hand the signal on a moment later: the row leaves a margin).
wait_past() {
    active || return 0
    local whole=${1%%.*} part=0
    [[ $1 != *.* ]] || part=${1#*.}
    part=${part}000000
    local until=$((since + whole * 1000000 + 10#${part:0:6}))
    while ((${EPOCHREALTIME/[.,]/} <= until)); do sleep "$tick"; done
}

# Starts another program that holds something while the row runs (a lease,
# a terminal, a full FIFO): a perl script, given READY as its first
# argument, creates the file READY once it holds it, and sleeps until the
# row ends. Waits for that; skips the row with why and what perl said if it
# never comes. The program is ended with the row (or at the latest when a
# script's own time has run out). A holder that lets go when the row says
# (let_holder_go) waits for the file READY.go, lets go, and then creates
# READY.gone.
hold_with() {
    active || return 0
    local ready=$root/$n.ready why=$1 script=$2
    timeout 600 perl -MFcntl -e "$script" "$ready" 2>"$ready.why" &
    holder=$!
    local tries=0
    until [ -e "$ready" ] || ! kill -0 "$holder" 2>/dev/null || ((tries++ > wait_limit * ticks_per_second)); do
        sleep "$tick"
    done
    [ -e "$ready" ] || skip "$why: $(cat "$ready.why")"
}
holder=''
let_holder_go() {
    active || return 0
    local ready=$root/$n.ready tries=0
    : >"$ready.go"
    until [ -e "$ready.gone" ] || ! kill -0 "$holder" 2>/dev/null || ((tries++ > wait_limit * ticks_per_second)); do
        sleep "$tick"
    done
    [ -e "$ready.gone" ] || framework_failure "the other program did not let go: $(cat "$ready.why")"
}

# Reads what the program writes into the FIFO name into the file given,
# for a row in which no give-up can come meanwhile (else send_and_read).
read_fifo() {
    active || return 0
    timeout "$wait_limit" cat "$1" >"$2" || fail "nothing came through the FIFO $1"
}

# Sends the signal to the program, held at the FIFO name, and reads what it
# then writes into it into the file given: one process, started before the
# signal, does both, so that the reader comes well within the second after
# which a stop gives the case up. Nothing through the FIFO (the case given
# up) fails the row.
send_and_read() {
    active || return 0
    running || { fail "the program had ended before SIG$1 was sent"; return 0; }
    timeout "$wait_limit" perl -e 'my ($sig, $pid, $fifo, $file) = @ARGV;
        kill($sig, $pid) or die "kill: $!\n";
        open(my $f, "<", $fifo) or die "$fifo: $!\n";
        open(my $o, ">", $file) or die "$file: $!\n";
        print $o $_ while <$f>;
        close $o or die "$file: $!\n"' "$(signum "$1")" "$(program_pid)" "$2" "$3" ||
        fail "nothing came through the FIFO $2"
    since=${EPOCHREALTIME/[.,]/}
}

# Sends the signal to the program twice, the second time the given seconds
# after it took the first: one process, started before the first, sends
# both, so that the second comes well within the second in which it is the
# same stop. Then waits until the program has taken it (wait_taken).
send_twice() {
    active || return 0
    running || { fail "the program had ended before SIG$1 was sent"; return 0; }
    timeout "$wait_limit" perl -MTime::HiRes=sleep -e 'my ($sig, $pid, $gap) = @ARGV;
        sub pending {
            open(my $s, "<", "/proc/$pid/status") or return 0;
            my $bit = 0;
            while (<$s>) { $bit ||= (hex($1) >> ($sig - 1)) & 1 if /^(?:SigPnd|ShdPnd):\s*(\w+)/ }
            return $bit;
        }
        kill($sig, $pid) or die "kill: $!\n";
        sleep 0.001 while pending();
        sleep $gap if $gap > 0;
        kill($sig, $pid) or die "kill: $!\n"' "$(signum "$1")" "$(program_pid)" "$2" ||
        framework_failure "SIG$1 could not be sent twice"
    wait_taken "$1"
}

# The timeout(1) in front of the program (with_wrapper timeout ..., with a
# time it never reaches) times out now: its timer's signal is SIGALRM,
# which the row sends it at a known point.
time_out() {
    active || return 0
    running || { fail 'the program had ended before timeout timed out'; return 0; }
    kill -ALRM "$pid"
}

# Sends the signal to the running program, under any wrapper.
send() {
    active || return 0
    running || { fail "the program had ended before SIG$1 was sent"; return 0; }
    kill -n "$(signum "$1")" "$(program_pid)"
    since=${EPOCHREALTIME/[.,]/}
}

# Waits, for at most the given seconds, until the running program has
# ended, and sets $took_ms, the milliseconds from its start or the last
# signal sent to the end seen. A program still running then fails the row,
# which names the kernel call it waits in, and is killed as the row ends.
wait_ended_within() {
    active || return 0
    local limit=$((${1} * 1000000 + since)) now
    while running && now=${EPOCHREALTIME/[.,]/} && ((now < limit)); do sleep "$tick"; done
    now=${EPOCHREALTIME/[.,]/}
    took_ms=$(((now - since) / 1000))
    ! running ||
        fail "still running $1 s on, waiting in '$(cat "/proc/$(program_pid)/wchan" 2>/dev/null)'"
}

# Waits until the program has ended, which it does within its time limit;
# sets $ended ("exit N" or "signal N") and $status as a shell gives it. A
# program that ran out of time was killed, and the row fails.
wait_casegen() {
    active || return 0
    [ -n "$bg" ] || return 0
    wait "$bg" 2>/dev/null
    bg=''
    ended=$(cat "$root/$n.ended" 2>/dev/null) || ended=unknown
    [ ! -e "$root/$n.ended.left" ] || fail "left processes running when the command ended, killed"
    [ ! -e "$err" ] || { without_tool_notes <"$err" >"$err.program" && mv "$err.program" "$err"; }
    if [ "$injected" = 1 ] && ! grep -qE '\((INJECTED|DELAYED)|^--- stopped by SIGSTOP ---$' "$root/$n.strace" 2>/dev/null; then
        framework_failure "no injection fired: the program made no such call"
    fi
    case $ended in
    exit*) status=${ended#exit } ;;
    signal*) status=$((128 + ${ended#signal })) ;;
    timeout)
        fail "still running after $time_limit s, and killed"
        status=$killed_status
        ;;
    runaway)
        fail "a runaway: killed once its directory held more than launch.pl lets a row write"
        files_may_be_broken
        status=$killed_status
        ;;
    *)
        framework_failure "the launcher did not say how the program ended"
        status=''
        ;;
    esac
    [ -z "$messages" ] || [ -z "$status" ] || echo "$status" >>"${messages%.txt}.statuses"
}

# What another program may do to the case file name while casegen writes
# it (its file then named moved-away where it is moved):
#   replaced   moved away, and a file of the other program's put at the name
#   moved      moved away
#   linked     moved away, and linked back: the file has two names
#   symlink    moved away, and a symbolic link to another file put there
#   dangling   moved away, and a symbolic link to nothing put there
#   removed    removed
# (meddlings: all of them, for a table of rows), and links put at the name
# after the open, which casegen takes as another program's:
#   relinked   moved away, and a symbolic link to it put there
#   fd-link    moved away, and a symbolic link to /proc/self/fd/1 put there
#   looping    moved away, and a symbolic link to itself put there
meddlings='replaced moved linked symlink dangling removed'
link_meddlings='relinked fd-link looping'
meddle() {
    active || return 0
    files_may_be_broken
    case $1 in removed) fixture rm "$2" ;; *) fixture mv "$2" moved-away ;; esac
    case $1 in
    replaced) fixture_to "$2" printf 'not a case\n' ;;
    linked) fixture ln moved-away "$2" ;;
    symlink)
        fixture_to "$root/$n.other" printf 'not a case\n'
        fixture ln -s "$root/$n.other" "$2"
        ;;
    dangling) fixture ln -s "$root/$n.nowhere" "$2" ;;
    relinked) fixture ln -s moved-away "$2" ;;
    fd-link) fixture ln -s /proc/self/fd/1 "$2" ;;
    looping) fixture ln -s "$2" "$2" ;;
    esac
}
# The words that name casegen's file left after meddle ACTION NAME (none
# for a file removed), and the entries that the other program leaves in
# the directory.
meddled_words() {
    case $1 in
    replaced | symlink | dangling | looping) echo "not removed: another file stands at $2" ;;
    moved | relinked | fd-link) echo 'not removed: it was moved to another name' ;;
    linked) echo 'removed, but the file is left under another name' ;;
    esac
}
meddled_files() {
    case $1 in
    replaced | symlink | dangling | relinked | fd-link | looping) echo "$2 moved-away" ;;
    moved | linked) echo moved-away ;;
    esac
}
# What the other program put at the name is as it put it.
expect_meddled() {
    active || return 0
    case $1 in
    replaced) [ "$(cat "$2" 2>/dev/null)" = 'not a case' ] || fail "the $2 of the other program changed" ;;
    symlink)
        [ -L "$2" ] && [ "$(cat "$2" 2>/dev/null)" = 'not a case' ] ||
            fail "the link $2 of the other program, or its target, changed"
        ;;
    dangling | relinked | fd-link | looping) [ -L "$2" ] || fail "the link $2 of the other program was removed" ;;
    esac
}

# --- what the row expects -------------------------------------------------

expect_status() {
    active || return 0
    [ "$status" = "$1" ] || fail "exit status $status, wanted $1"
}

# The program ended by the signal: on Linux by the signal itself, on
# Windows with the runtime's status 3.
expect_ended_by() {
    active || return 0
    local want="signal $(signum "$1")"
    [ "$windows" = 0 ] || want="exit 3"
    [ "$ended" = "$want" ] || fail "ended by '$ended', wanted '$want'"
}

# Compares what the program printed with the lines given, each ended by
# the platform's line end (read as LF), none for nothing: byte for byte, so
# that a line end dropped or doubled fails too; shows the difference.
compare_output() {
    local what=$1 file=$2
    shift 2
    local want=$root/$n.want got=$root/$n.got
    if [ $# = 0 ]; then : >"$want"; else printf '%s\n' "$@" >"$want"; fi
    if [ "$windows" = 1 ]; then sed 's/\r$//' "$file"; else cat "$file"; fi >"$got"
    if ! cmp -s "$want" "$got"; then
        diff -u --label "$what wanted" --label "$what" "$want" "$got"
        fail "$what differs (diff above)"
    fi
}
expect_stderr() {
    if [ "$row_state" = skip ] && [ -n "$messages" ]; then
        local line
        for line; do printf '%s\t%s\t%s\t%s\n' "$(basename "$0" .sh)" "$row_name" "$skip_why" "$line"; done >>"${messages%.txt}.unseen"
    fi
    active || return 0
    compare_output "standard error" "$err" "$@"
}
expect_stdout() {
    active || return 0
    stdout_checked=1
    compare_output "standard output" "$out" "$@"
}

# Standard error is one line that matches the extended regular expression.
expect_stderr_matching() {
    active || return 0
    [ "$(wc -l <"$err")" = 1 ] && tr -d '\r' <"$err" | grep -qE "^$1\$" ||
        fail "standard error '$(tr -d '\r' <"$err")' does not match /$1/"
}

# Standard output holds each of the given texts.
expect_stdout_has() {
    active || return 0
    stdout_checked=1
    local text
    for text; do
        grep -qF -- "$text" "$out" || fail "standard output lacks '$text'"
    done
}

# What is in the row's directory, every entry with its kind, size, time
# and (files) digest; expect_unchanged compares the directory with it.
snapshot() {
    active || return 0
    listing >"$root/$n.snapshot"
}
listing() {
    (
        cd "$dir" || exit
        find . -printf '%p %y %s %T@\n' | sort
        find . -type f -exec cksum {} + | sort
    )
}
expect_unchanged() {
    active || return 0
    diff -u --label before --label after "$root/$n.snapshot" <(listing) ||
        fail 'the directory changed (diff above)'
}

# The row's directory holds exactly the given entries; a failure names the
# first few that are missing and the first few that should not be there.
expect_files() {
    active || return 0
    local got want
    got=$(ls -A "$dir" | sort)
    want=$(printf '%s\n' "$@" | sed '/^$/d' | sort)
    [ "$got" != "$want" ] || return 0
    fail "missing: $(comm -13 <(echo "$got") <(echo "$want") | sed '/^$/d' | sort -V | head -5 | tr '\n' ' ')extra: $(comm -23 <(echo "$got") <(echo "$want") | sed '/^$/d' | sort -V | head -5 | tr '\n' ' ')"
}

# The file holds the one line given, with the platform's line end.
expect_line() {
    active || return 0
    [ "$(cat "$1" 2>/dev/null; echo .)" = "$2$eol." ] || fail "$1 is not '$2'"
}

# The names .1.in .1.out ... .N.in .N.out, in that order.
cases() {
    local k
    for ((k = 1; k <= $1; k++)); do echo ".$k.in .$k.out"; done
}

# A directory with the cases 1 to N as an uninterrupted run writes them,
# made once per script by a run through the launcher, as a row's is, that
# ends with status 0, leaves nothing running and prints nothing (else it
# says how it ended on the script's standard error).
reference_time_limit=120
reference() {
    local ref=$root/reference-$1 ended left=''
    if [ ! -d "$ref" ]; then
        mkdir "$ref.new" || return 1
        (cd "$ref.new" && perl "$launch" "$ref.ended" "$ref.pid" "$reference_time_limit" "$ref.stderr" \
            "${casegen[@]}" <<<"$1" >"$ref.stdout")
        ended=$(cat "$ref.ended" 2>/dev/null)
        [ ! -e "$ref.ended.left" ] || left=', leaving processes running'
        if [ "$ended$left" != 'exit 0' ] || [ -s "$ref.stdout" ] || [ -s "$ref.stderr" ]; then
            echo "the run of $1 cases: ${ended:-no end said}$left: $(cat "$ref.stdout" "$ref.stderr" | head -c 200)" >&2
            return 1
        fi
        mv "$ref.new" "$ref" || return 1
    fi
    echo "$ref"
}

# The row's directory gets the cases 1 to N as an uninterrupted run writes
# them.
set_of() {
    active || return 0
    local ref
    ref=$(reference "$1") && cp -p "$ref"/.[0-9]* . || framework_failure "a set of $1 cases"
}

# Cases 1 to K in the row's directory are byte for byte those of an
# uninterrupted run (of M cases, if given): one digest listing of each,
# compared.
expect_cases_whole() {
    active || return 0
    [ "$1" -ge 1 ] || return 0
    local ref first
    ref=$(reference "${2:-$1}") || { fail "a run of ${2:-$1} cases failed"; return 0; }
    first=$(cmp <(cd "$ref" && cksum $(cases "$1") 2>&1) <(cksum $(cases "$1") 2>&1) | sed -n 's/.* line \([0-9]*\)$/\1/p')
    [ -z "$first" ] || fail "case $(((first + 1) / 2)) is not whole"
}

# The file given holds what an uninterrupted run writes into the case file
# named second (.3.in, say): for a line read from a FIFO at that name.
expect_as_written() {
    active || return 0
    local ref k=${2#.}
    k=${k%%.*}
    ref=$(reference "$k") || { fail "a run of $k cases failed"; return 0; }
    cmp -s "$1" "$ref/$2" || fail "$1 is not what $2 should hold"
}

# The directory holds exactly the whole cases 1 to K, for some K >= 1.
# With "then_failure", the input file of case K+1 may be there too, and
# standard error names the file of case K+1 that failed.
expect_whole_cases() {
    active || return 0
    local outs=(.*.out) k next
    [ -e "${outs[0]}" ] || { fail "not even one whole case"; return 0; }
    k=${#outs[@]} next=.$((k + 1)).in
    if [ "${1:-}" = then_failure ]; then
        if [ -e "$next" ]; then
            expect_files $(cases "$k") "$next"
            next=.$((k + 1)).out
        else
            expect_files $(cases "$k")
        fi
        grep -qF "casegen: $next: " "$err" || fail "standard error does not name $next"
    else
        expect_files $(cases "$k")
    fi
    expect_cases_whole "$k"
}

# The one line of the case file, without its line end; fails unless the
# file is one line ended as the platform ends lines.
text() {
    local line
    one_line "$1" && echo "$line"
}

# Sets $line to the one line the file holds, without its line end; fails
# unless the file is exactly one line ended as the platform ends lines.
# (Builtins only: rows check tens of thousands of files.)
one_line() {
    local rest=''
    { IFS= read -r line && ! IFS= read -r rest && [ -z "$rest" ]; } <"$1" || return 1
    if [ "$windows" = 1 ]; then
        [[ $line == *$'\r' ]] || return 1
        line=${line%$'\r'}
    fi
    [[ $line != *$'\r'* ]]
}

# The largest numbers a case file holds (the docs say so too, and the docs
# test holds them to these): the smallest of the three, the middle, the
# largest, and the step count.
case_max_a=10
case_max_b=100
case_max_c=1000000000
case_max_steps=43

# Every case file in the current directory is one well-formed line: three
# ascending positive numbers within the case ranges, or a step count of 1
# to case_max_steps.
well_formed() {
    local f line a b c
    for f in .*.in; do
        [ -f "$f" ] || continue
        one_line "$f" || return 1
        [[ $line =~ ^([1-9][0-9]*)\ ([1-9][0-9]*)\ ([1-9][0-9]*)$ ]] || return 1
        a=${BASH_REMATCH[1]} b=${BASH_REMATCH[2]} c=${BASH_REMATCH[3]}
        ((a <= b && b <= c && a <= case_max_a && b <= case_max_b && c <= case_max_c)) || return 1
    done
    for f in .*.out; do
        [ -f "$f" ] || continue
        one_line "$f" && [[ $line =~ ^[1-9][0-9]?$ ]] && ((line <= case_max_steps)) || return 1
    done
}
