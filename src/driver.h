// Reading the case count and writing the case files.
#ifndef CASEGEN_DRIVER_H
#define CASEGEN_DRIVER_H

#include <istream>

// Names of the current case's files: a dot, the case number, ".in" or ".out".
// The longest, for the largest 64-bit case number, is 24 characters.
extern char infile[32];
extern char outfile[32];

// What read_count found.
enum {
    count_ok,           // count holds the number
    count_missing,      // no word at all before the end of input
    count_not_number,   // the first word is not an optional sign and digits
    count_out_of_range, // a number outside the signed 64-bit range
    count_unreadable    // the input could not be read; errno says why
};

// Reads the case count: the first white-space-delimited word of in, an
// optional sign and decimal digits within the signed 64-bit range. Leading
// white space is skipped; nothing after the first word is looked at. count
// is set only when the result is count_ok.
int read_count(std::istream &in, long long &count);

// Writes both files of case k through standard output, each flushed and
// closed before the next is started. Returns null, or the name of the file
// that could not be created or completely written, with errno saying why;
// such a file, if it is a regular file, is removed.
const char *run_case(long long k);

// Runs cases 1 to count, stopping at the first failure. Returns null, or the
// failed file's name as run_case does.
const char *write_cases(long long count);

#endif
