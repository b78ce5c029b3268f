// The signals that stop a run from outside: caught, so that a run stops
// only between cases and leaves whole cases behind.
#ifndef CASEGEN_SIGNALS_H
#define CASEGEN_SIGNALS_H

// While the count is awaited, a stop signal ends casegen at once, by its
// default action. On Windows that action is made the runtime's own stop,
// status 3: left alone, a Ctrl-C there would end the program with 0.
void await_count_signals();

// Called when standard input has ended without a count: a stop that came
// with that end ends casegen as a stop alone does. On Windows it may still
// be on its way, so there casegen waits for it, a moment at most (only
// when standard input is a pipe or a console). Elsewhere it was taken at
// once, and this returns at once.
void wait_for_late_stop();

// Starts catching the stops from outside: every signal whose default
// action ends the program and that something else sends (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGPIPE, SIGXCPU, SIGVTALRM,
// SIGPROF, SIGPOLL, SIGPWR, SIGSTKFLT and the real-time signals, where the
// system has them; on Windows SIGINT, SIGBREAK and SIGTERM), each unless
// it was ignored when casegen started.
// Only the first one stops the run between cases; a second one ends
// casegen at once (on POSIX only if it comes a second or more after the
// first: sooner, it is the same stop sent twice).
void catch_signals();

// The signal caught so far, or 0.
int caught_signal();

// Ends casegen as sig would have ended it had it not been caught.
[[noreturn]] void end_by_signal(int sig);

#endif
