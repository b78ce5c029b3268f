// The case files: their names and the line each holds. The writer and the
// check both take them from here, so that they cannot drift apart.
#ifndef CASEGEN_CASE_FILES_H
#define CASEGEN_CASE_FILES_H

#include <cstddef>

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

// Why a case file that failed or was given up is left (else 0): an errno
// value of the lookup or the removal that failed, or one of these.
const int left_replaced = -1; // another file now stands at its name
const int left_moved = -2;    // it was moved to another name

// Removes the case file name by its name, once standard output has let it
// go, so that no empty or partial case file is left looking complete, and
// returns 0, or why it is left. Only a regular file of that name is
// removed: a link (whose target was written through), a directory, a FIFO
// or a device in the way is left alone, and so is a file that some other
// program put at the name in the meantime. Nothing at the name is nothing
// left. Only calls that a signal handler may make.
int discard(const char *name);

// The same for the file still open on standard output (POSIX only): it is
// removed only if it is the regular file at name. A file that another
// program has since moved away is left (left_moved, or left_replaced when
// another file stands at the name), one already removed is not left, and
// anything not a regular file on standard output is left alone.
int discard_open(const char *name);

// casegen's own words for why a file is left (for left_replaced, the
// file's name follows them), or null for an errno value. A signal handler
// may call it.
const char *left_words(int why);

// Why a file is left, in words, into out (of size bytes): the system's
// words for an errno value, or casegen's own for the others. Returns out.
const char *left_why(char *out, std::size_t size, const char *name, int why);

// The lines of a case's two files, as printf formats: the sorted triple,
// and the step count. Text mode ends them with CR LF on Windows.
#define CASE_IN_LINE "%lld %lld %lld\n"
#define CASE_OUT_LINE "%lld\n"

#endif
