// Proving a test set: the case files in the current directory compared
// with what casegen writes.
#ifndef CASEGEN_CHECK_H
#define CASEGEN_CHECK_H

// Compares both files of cases 1 to count in the current directory, byte
// for byte, with what casegen writes on this platform, and names on
// standard error each one that is missing, differs, is no regular file or
// cannot be read, one line each. Every case is looked at; nothing is
// written, created or changed. Returns whether all were equal.
bool check_cases(long long count);

#endif
