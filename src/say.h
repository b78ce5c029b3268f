// How casegen says a failure: one line on standard error,
// "casegen: WHAT: WHY", with the reason saved from the call that failed.
// Each of these makes only calls that a signal handler may make, but for
// say_left's strerror outside one.
#ifndef CASEGEN_SAY_H
#define CASEGEN_SAY_H

#include <cerrno>

// The reason to report for the call that has just failed: the errno value
// it left, or EIO where it failed without setting one.
int reason();

// Says "casegen: WHAT: WHY", or with more "casegen: WHAT: WHY: MORE".
void say(const char *what, const char *why, const char *more = nullptr);

// Says "casegen: WHAT: WHY" with WHY the system's words for the errno
// value error (not in a handler).
void say_error(const char *what, int error);

// Says "casegen: WHAT SHOWN (WHY)": an argument refused, shown quoted.
void say_refused(const char *what, const char *shown, const char *why);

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

// Says the line that names the case file name left, and why: for a
// failure, whose errno value is failed, "casegen: NAME: FAILED (not
// removed: WHY)"; for a give-up (failed 0) "casegen: NAME: given up, not
// removed: WHY"; for left_linked, "removed, but the file is left under
// another name" stands in place of "not removed: WHY". In a handler
// (in_handler) an errno value is said in the words keep_words kept, else
// as "error N", and nothing is said into a pipe that is full: the handler
// must not block.
void say_left(const char *name, int failed, int why, bool in_handler);

#ifndef _WIN32
// The reasons a lookup or a removal can give: the handler says them in
// the system's words, which keep_words copies beforehand (a handler may
// not ask strerror).
inline constexpr int worded[] = {EACCES,       EBADF,  EBUSY,   EINTR,   EIO,       ELOOP,
                                 ENAMETOOLONG, ENOENT, ENOMEM,  ENOTDIR, EOVERFLOW, EPERM,
                                 EROFS,        ESTALE, ETXTBSY, ENOTCONN};
#endif
void keep_words();

#endif
