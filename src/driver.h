// Writing the case files.
#ifndef CASEGEN_DRIVER_H
#define CASEGEN_DRIVER_H

// Names of the current case's files: a dot, the case number, ".in" or ".out".
// The longest, for the largest 64-bit case number, is 24 characters.
extern char infile[32];
extern char outfile[32];

// A case file that could not be created or completely written: its name
// and the errno value of the call that failed. name is null when all went
// well.
struct failure {
    const char *name;
    int error;
};

// Writes both files of case k through standard output, each flushed and
// closed before the next is started. A file that fails, if it is a regular
// file, is removed.
failure run_case(long long k);

// Runs cases 1 to count, stopping at the first failure, or after the case
// in progress when a signal has been caught (see signals.h).
failure write_cases(long long count);

#endif
