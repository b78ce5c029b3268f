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
// removed once its open has returned (see phase), a file it cannot
// remove is named on standard error, and casegen ends by that first
// signal. The give-up comes by SIGALRM, a second after the first stop
// whatever comes between; a second signal a second or more after the first
// gives up at once too (sooner, it is the same stop sent twice). On
// Windows a second one ends casegen at once.
void catch_signals();

// The give-up's state, all in signals.cpp (POSIX):
//   caught       the first stop's number, 0 before it (caught_signal);
//   caught_at    when it came: a second signal within a second is the same
//                stop, a later one gives the case up at once;
//   the alarm    set by the first stop, a second on: SIGALRM gives up;
//   writing      set by catch_signals: until then every stop ends casegen
//                at once;
//   in_progress, file_phase, file_left, file_through
//                the case file being written, as mark_file and
//                mark_through leave them.
// The writer (driver.cpp) marks each file: opening just before its open,
// through when the name was a link, open once the open has put it on
// descriptor 1 (which is free, so the open takes it, until then), closing
// before its close, none once the close has returned, failed once a
// failure's removal is done. A give-up does with the file what its phase
// below says, names on standard error a file it leaves (say_left), and
// ends casegen by the first stop (end_now), never returning to the call it
// cut short: with every stop blocked, the first sent again and then let
// through alone, or should the kernel not end casegen by it, an exit with
// 128 + its number.
//
// Where the case file being written stands, for a stop that gives the
// case up (POSIX): what the give-up does with it.
enum class phase {
    none,    // no file: nothing
    opening, // its open may still wait: removed only once it is open on
             // standard output, else what stands at the name is left
    open,    // open on standard output: removed if it is the file there
    closing, // let go, its close not yet done: removed by its name
    failed   // failed, and its removal already made: nothing more
};

// Marks name (one of the two name buffers, or null with phase::none) as in
// the given phase. With phase::failed, left is what the removal gave (0,
// or why the file is left), which a give-up then reports.
void mark_file(const char *name, phase p, int left = 0);

// Marks the file being opened (since the last mark with phase::opening)
// as opened through a symbolic link that stood at its name (the one
// note_link noted, case_files.h): a give-up leaves that link and its
// target, as written through, and says nothing of them; it takes any other
// link at the name as another program's.
void mark_through();

// The signal caught so far, or 0.
int caught_signal();

// Ends casegen as sig would have ended it had it not been caught, even
// with the user's queue of pending signals full (on POSIX sig is sent with
// kill, which the kernel takes past it) and before any other stop pending;
// should the kernel not end casegen by it (refused, or dropped as the first
// process of a PID namespace sends it itself), with status 128 + sig.
[[noreturn]] void end_by_signal(int sig);

#endif
