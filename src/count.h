// Reading the case count from standard input.
#ifndef CASEGEN_COUNT_H
#define CASEGEN_COUNT_H

#include <cstdio>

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
count_result read_count(std::FILE *in, long long &count, int &error);

#endif
