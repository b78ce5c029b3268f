// The signals that stop a run from outside: caught, so that a run stops
// only between cases and leaves whole cases behind.
#ifndef CASEGEN_SIGNALS_H
#define CASEGEN_SIGNALS_H

// While the count is awaited, a stop signal ends casegen at once, as its
// default action does. On POSIX the stops are caught from here on (see
// catch_signals), each ending casegen until the run writes: so it ends
// even as the first process of a PID namespace, which the default action
// of a signal sent from within does not end. On Windows that action is
// made the runtime's own stop, status 3: left alone, a Ctrl-C there would
// end the program with 0.
void await_count_signals();

// Called when standard input has ended without a count: a stop that came
// with that end ends casegen as a stop alone does. On Windows it may still
// be on its way, so there casegen waits for it, a moment at most (only
// when standard input is a pipe or a console). Elsewhere it was taken at
// once, and this returns at once.
void wait_for_late_stop();

// Starts stopping the run between cases on the stops from outside: every
// signal whose default action ends the program and that something else
// sends (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2,
// SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR, SIGSTKFLT and the
// real-time signals that the C library lets a program have, where the
// system has them; on Windows SIGINT, SIGBREAK and SIGTERM), each unless
// it was ignored when casegen started. On POSIX they are caught once, by
// the first of the two calls (await_count_signals, then this one), and
// this one changes what a stop then does.
// The first one stops the run after the case in progress. On POSIX a case
// still unfinished a second later is given up: its file in progress is
// removed once its open has returned (see phase, writing.h), a file it cannot
// remove is named on standard error, and casegen ends by that first
// signal. The give-up comes by SIGALRM, a second after the first stop
// whatever comes between; a second signal a second or more after the first
// gives up at once too (sooner, it is the same stop sent twice). On
// Windows a second one ends casegen at once.
void catch_signals();

// The give-up's state (POSIX): the first stop's number (caught_signal),
// when it came (a second signal within a second is the same stop, a later
// one gives the case up at once), the alarm it set a second on (SIGALRM
// gives up), and whether the run writes (catch_signals: until then every
// stop ends casegen at once); the case file being written as the writer
// marks it (writing.h). A give-up does with the file what its phase says,
// names on standard error a file it leaves (say_left), and ends casegen by
// the first stop (end_now), never returning to the call it cut short: with
// every stop blocked, the first sent again and then let through alone, or
// should the kernel not end casegen by it, an exit with 128 + its number.

// The signal caught so far, or 0.
int caught_signal();

// Ends casegen as sig would have ended it had it not been caught, even
// with the user's queue of pending signals full (on POSIX sig is sent with
// kill, which the kernel takes past it) and before any other stop pending;
// should the kernel not end casegen by it (refused, or dropped as the first
// process of a PID namespace sends it itself), with status 128 + sig.
[[noreturn]] void end_by_signal(int sig);

#endif
