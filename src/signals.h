// The signals that stop a run from outside: caught, so that a run stops
// only between cases and leaves whole cases behind.
#ifndef CASEGEN_SIGNALS_H
#define CASEGEN_SIGNALS_H

// Starts catching SIGINT, SIGTERM and SIGHUP (on Windows SIGINT, SIGBREAK
// and SIGTERM), each unless it was ignored when casegen started. Only the
// first one stops the run between cases; a second one ends casegen at once
// (on POSIX only if it comes a second or more after the first: sooner, it
// is the same stop sent twice).
void catch_signals();

// The signal caught so far, or 0.
int caught_signal();

// Ends casegen as sig would have ended it had it not been caught.
[[noreturn]] void end_by_signal(int sig);

#endif
