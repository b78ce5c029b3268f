// The case files: their names and the line each holds. The writer and the
// check both take them from here, so that they cannot drift apart.
#ifndef CASEGEN_CASE_FILES_H
#define CASEGEN_CASE_FILES_H

// Names of the current case's files: a dot, the case number, ".in" or ".out".
// The longest, for the largest 64-bit case number, is 24 characters.
extern char infile[32];
extern char outfile[32];

// Writes the name of case k's file with the given suffix (".in", ".out")
// into name, one of the two buffers above.
void name_file(char *name, long long k, const char *suffix);

// The reason to report for a failed call: the errno value it left (saved),
// or EIO where it failed without setting one.
int reason(int saved);

// Removes the case file name, one that failed or was given up, so that no
// empty or partial case file is left looking complete, and returns 0, or
// the reason the removal failed. Only a regular file of that name is
// removed: a link (whose target was written through), a directory, a FIFO
// or a device in the way is left alone.
int discard(const char *name);

// The lines of a case's two files, as printf formats: the sorted triple,
// and the step count. Text mode ends them with CR LF on Windows.
#define CASE_IN_LINE "%lld %lld %lld\n"
#define CASE_OUT_LINE "%lld\n"

#endif
