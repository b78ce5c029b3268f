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

// The reason to report for a failed call: the errno value it left (saved),
// or EIO where it failed without setting one.
int reason(int saved);

// Why a case file that failed or was given up is left (else 0): an errno
// value of the lookup or the removal that failed, or one of these.
const int left_replaced = -1; // another file now stands at its name
const int left_moved = -2;    // it was moved to another name
const int left_linked = -3;   // its name is removed, but it has another one
// Written through the symbolic link that stood at its name at the open,
// which still stands there: the link and its target are left, the target
// partly written (for left_created, made by the open: the link led to
// nothing).
const int left_through = -4;
const int left_created = -5;

// Notes which symbolic link stands at name, by its device and inode
// numbers, before a case file is opened through it: a link found at the
// name later that is not this one is another program's. And whether the
// open through it then created its target (POSIX only; on Windows a link
// is not told from its target). The writer calls them only for such a
// name, before marking it (mark_through, signals.h), which a give-up reads
// first.
void note_link(const char *name);
void note_created(bool created);

// Removes the case file name by its name, once standard output has let it
// go, so that no empty or partial case file is left looking complete, and
// returns 0, or why it is left. through: the file was opened through a
// symbolic link that stood at the name (see mark_through in signals.h).
// Only a regular file of that name is removed, and one with another hard
// link is left under the other (left_linked). The link written through is
// left with its target (left_through, left_created), and a directory, a
// FIFO or a device in the way is left alone; any other link at the name,
// put there since the open, is another program's (left_replaced). Nothing
// at the name is nothing left. Only calls that a signal handler may make.
int discard(const char *name, bool through);

// The same for the file still open on standard output (POSIX only): the
// name is removed only if it is that regular file. A file that another
// program has since moved away is left (left_moved, or left_replaced when
// another file, or a link that does not lead to it, stands at the name),
// one that has another hard link loses this name and is left under the
// other (left_linked), one already removed is not left, and anything not a
// regular file on standard output is left alone. A link at the name that
// leads to the file open is the one written through if it stood there at
// the open (through, and note_link noted it): it and its target are left
// (left_through, left_created); else another program moved the file and
// put the link there (left_moved). Only calls that a handler may make.
int discard_open(const char *name, bool through);

// Copies the system's words for the reasons a lookup or a removal can
// fail, for left_line in a signal handler, which may not ask strerror.
void keep_words();

// Writes into line (of size bytes) the one line that names a case file
// left, and why, and returns its length: for a failure
// "casegen: NAME: FAILED (not removed: WHY)", for a give-up (failed null)
// "casegen: NAME: given up, not removed: WHY"; for left_linked,
// "removed, but the file is left under another name" stands in place of
// "not removed: WHY". For an errno value WHY is why_words, or where that
// is null the words keep_words kept (else "error N"): so a signal handler
// may call it.
std::size_t left_line(char *line, std::size_t size, const char *name, const char *failed, int why,
                      const char *why_words);

// The lines of a case's two files, as printf formats: the sorted triple,
// and the step count. Text mode ends them with CR LF on Windows.
#define CASE_IN_LINE "%lld %lld %lld\n"
#define CASE_OUT_LINE "%lld\n"

#endif
