# The launcher of every run of a row (start_casegen in lib.sh).
#
# usage: perl launch.pl [--stdin-closed] ENDFILE PIDFILE SECONDS STDERRFILE COMMAND...
#
# Runs COMMAND in a process group of its own and writes how it ended into
# ENDFILE: "exit N", "signal N", "timeout" (the whole group killed after
# SECONDS) or "runaway" (the whole group killed once the current
# directory, the row's own, held more than a row ever writes).
# A shell's status cannot tell an exit from a signal; this can.
#
# - The command's process ID goes into PIDFILE as soon as it has started.
# - Anything of the group still running once the command has ended (a
#   program that a wrapper such as strace let go of) is killed, and the
#   file ENDFILE.left says so.
# - A SIGTERM ends the group and the launcher at once.
# - The group is only ever signalled by its number while the launcher
#   holds that number (its leader not yet waited for, or held open as a
#   pidfd), so that no later process can take it.
# - Unless STDERRFILE is "-", the command's standard error reaches it
#   through a pipe, so that a limit the row sets on file writes does not
#   stop the message.
# - With --stdin-closed, the command starts with its standard input closed.
#   The launcher itself starts with one open: perl would open this script
#   on the lowest free descriptor, and hand it on, read to its end, as
#   the command's standard input.
use strict;
use warnings;
use POSIX qw(WNOHANG);
use Time::HiRes qw(time);

my $stdin_closed = @ARGV && $ARGV[0] eq "--stdin-closed" && shift @ARGV;
my ($endfile, $pidfile, $limit, $errfile) = splice @ARGV, 0, 4;

# A row writes a few thousand case files at most; a program that writes
# without end is stopped well before it fills a disk.
my $max_entries = 20_000;
my $max_blocks = 2 * 128 * 1024;    # 128 MiB, in the 512-byte blocks of stat

my ($r, $w, $drain);
if ($errfile ne "-") { pipe($r, $w) or die "pipe: $!\n"; }
my $pid = fork() // die "fork: $!\n";
if ($pid == 0) {
    setpgrp(0, 0) or die "setpgrp: $!\n";
    if ($w) { close $r; open STDERR, ">&", $w or die "stderr: $!\n"; close $w; }
    POSIX::close(0) if $stdin_closed;
    exec { $ARGV[0] } @ARGV;
    warn "$ARGV[0]: $!\n";
    exit 127;
}
if ($w) {
    # Drained by a process of its own, outside the group: the pipe ends
    # once the group is gone, whoever in it held it.
    close $w;
    $drain = fork() // die "fork: $!\n";
    if ($drain == 0) {
        open my $e, ">", $errfile or die "$errfile: $!\n";
        while (sysread($r, my $buf, 65536)) { print $e $buf }
        close $e;
        exit 0;
    }
    close $r;
}

# Written whole or not at all: a reader never sees half a file.
sub put {
    my ($file, $text) = @_;
    open my $f, ">", "$file.new" or die "$file: $!\n";
    print $f $text;
    close $f;
    rename "$file.new", $file;
}

# pidfd_open, numbered alike on every machine; without it the number is
# held only until the leader is waited for.
my $pidfd = syscall(434, $pid, 0);
put($pidfile, $pid);
my $held = sub { $pidfd >= 0 || waitpid($pid, WNOHANG) == 0 };
$SIG{TERM} = sub { kill "KILL", -$pid if $held->(); exit 0 };

# What the current directory holds, unless another file system is mounted
# on it (a row's own tmpfs or FUSE file system, which bounds itself and
# may hold a call on a file): its entries, and the blocks they take.
my @parent = stat "..";
my $own = @parent && (stat ".")[0] == $parent[0];
sub written {
    opendir(my $d, ".") or return (0, 0);
    my ($entries, $blocks) = (0, 0);
    while (defined(my $name = readdir $d)) {
        next if $name eq "." || $name eq "..";
        $entries++;
        my @s = lstat $name;
        $blocks += $s[12] // 0 if @s;
    }
    return ($entries, $blocks);
}

# Waits for the command's end, a tenth of a second at a time (at once when
# the pidfd says it has ended), looking at what the directory holds.
my $ended = "";
my $deadline = time + $limit;
until (waitpid($pid, WNOHANG) != 0) {
    if (time >= $deadline) {
        $ended = "timeout";
    } elsif ($own) {
        my ($entries, $blocks) = written();
        $ended = "runaway" if $entries > $max_entries || $blocks > $max_blocks;
    }
    if ($ended) {
        kill "KILL", -$pid if $held->();
        waitpid $pid, 0;
        last;
    }
    if ($pidfd >= 0) {
        my $bits = "";
        vec($bits, $pidfd, 1) = 1;
        select($bits, undef, undef, 0.1);
    } else {
        select(undef, undef, undef, 0.02);
    }
}
my $s = $?;

# Whatever the command left running in its group (a program that a wrapper
# let go of) is ended too, and said.
put("$endfile.left", "") if !$ended && $pidfd >= 0 && kill("KILL", -$pid);
waitpid $drain, 0 if $drain;
put($endfile, $ended ? $ended : $s & 127 ? "signal " . ($s & 127) : "exit " . ($s >> 8));
