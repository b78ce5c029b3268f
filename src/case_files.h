// The case files: their names and the line each holds. The writer and the
// check both take them from here, so that they cannot drift apart.
#ifndef CASEGEN_CASE_FILES_H
#define CASEGEN_CASE_FILES_H

#include <cstddef>

// Names of the current case's files: a dot, the case number, ".in" or ".out".
// The longest, for the largest 64-bit case number, is 24 characters.
extern char infile[32];
extern char outfile[32];

// Write the name of case k's input file (".K.in") into infile, and of its
// output file (".K.out") into outfile: the suffixes stand only there.
void name_in(long long k);
void name_out(long long k);

// Removes the case file name by its name, once standard output has let it
// go, so that no empty or partial case file is left looking complete, and
// returns 0, or why it is left (say.h). Only a regular file of that name is removed, and one with
// another hard link is left under the other (left_linked). The link written through is left with
// its target (left_through, left_created), and a directory, a FIFO or a device in the way is left
// alone; any other link at the name, put there since the open, is another program's
// (left_replaced). Nothing at the name is nothing left. Only calls that a signal handler may make.
int discard(const char *name);

// The same for the file still open on the case descriptor (POSIX only): the
// name is removed only if it is that regular file. A file that another
// program has since moved away is left (left_moved, or left_replaced when
// another file, or a link that does not lead to it, stands at the name),
// one that has another hard link loses this name and is left under the
// other (left_linked), one already removed is not left, and anything not a
// regular file there is left alone. A link at the name that leads to the
// file open is the one written through if it stood there at the open
// (mark_through noted it): it and its target are left
// (left_through, left_created); else another program moved the file and
// put the link there (left_moved). Only calls that a handler may make.
int discard_open(const char *name);

// The lines of a case's two files, as printf formats: the sorted triple,
// and the step count. Text mode ends them with CR LF on Windows.
#define CASE_IN_LINE "%lld %lld %lld\n"
#define CASE_OUT_LINE "%lld\n"

#endif
