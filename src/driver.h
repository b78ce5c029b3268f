// Reading the case count and writing the case files.
#ifndef CASEGEN_DRIVER_H
#define CASEGEN_DRIVER_H

#include <istream>

// Names of the current case's files: a dot, the case number, ".in" or ".out".
// The longest, for the largest 64-bit case number, is 24 characters.
extern char infile[32];
extern char outfile[32];

// What read_count found.
enum class count_result {
    ok,           // count holds the number
    missing,      // no word at all before the end of input
    not_number,   // the first word is not an optional sign and digits
    out_of_range, // a number outside the signed 64-bit range
    unreadable    // the input could not be read; error says why
};

// Reads the case count: the first white-space-delimited word of in, an
// optional sign and decimal digits within the signed 64-bit range. Leading
// white space is skipped; nothing after the first word is looked at. count
// is set only when the result is ok, error (an errno value) only when it is
// unreadable.
count_result read_count(std::istream &in, long long &count, int &error);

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
