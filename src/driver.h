// Writing the case files.
#ifndef CASEGEN_DRIVER_H
#define CASEGEN_DRIVER_H

// A case file that could not be created or completely written: its name,
// the errno value of the call that failed, and, when the file was then
// left, why (an errno value or a left_ value of say.h; else 0).
// name is null when all went well.
struct failure {
    const char *name;
    int error;
    int removal_error;
};

// Runs cases 1 to count, stopping at the first failure, or after the case
// in progress when a signal has been caught (see signals.h). Each file of
// a case is flushed and closed before the next is started; one that fails
// is removed if it is the regular file casegen opened, and one that could
// not be opened is never touched. Standard output's first attachment is
// let go first, so that three descriptors (standard input, output and
// error) serve the whole run.
failure write_cases(long long count);

#endif
