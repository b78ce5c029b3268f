// Writing the case files.
#ifndef CASEGEN_DRIVER_H
#define CASEGEN_DRIVER_H

// Names of the current case's files: a dot, the case number, ".in" or ".out".
// The longest, for the largest 64-bit case number, is 24 characters.
extern char infile[32];
extern char outfile[32];

// Writes the name of case k's file with the given suffix (".in", ".out")
// into name, one of the two buffers above.
void name_file(char *name, long long k, const char *suffix);

// The lines of a case's two files, as printf formats: the sorted triple,
// and the step count. Text mode ends them with CR LF on Windows.
#define CASE_IN_LINE "%lld %lld %lld\n"
#define CASE_OUT_LINE "%lld\n"

// A case file that could not be created or completely written: its name,
// the errno value of the call that failed, and, when the file was then
// left because its removal failed, the removal's errno value (else 0).
// name is null when all went well.
struct failure {
    const char *name;
    int error;
    int kept;
};

// Writes both files of case k through standard output, each flushed and
// closed before the next is started. A file that fails is removed if it is
// a regular file; a file that could not be opened is never touched.
failure run_case(long long k);

// Runs cases 1 to count, stopping at the first failure, or after the case
// in progress when a signal has been caught (see signals.h). Standard
// output's first attachment is let go first, so that three descriptors
// (standard input, output and error) serve the whole run.
failure write_cases(long long count);

#endif
