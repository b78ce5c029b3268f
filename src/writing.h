// The case file being written: where it is, its name and phase, whether it
// was opened through a symbolic link, and what its removal left. The writer
// (driver.cpp) sets each piece, the removal (case_files.cpp) and a stop
// that gives the case up (signals.cpp) read them; all of it is here.
#ifndef CASEGEN_WRITING_H
#define CASEGEN_WRITING_H

#include <atomic>
#include <cstdio>
#ifndef _WIN32
#include <sys/stat.h>
#endif

// The case file is open on descriptor 1, under the stream stdout. On POSIX
// the writer lets 1 go at the start and after each file, so that each open
// takes it (standard input is open: the count was read from it); a check
// reads each file on it too.
const int case_fd = 1;
inline std::FILE *case_stream()
{
    return stdout;
}

// Whether a signal handler may touch an atomic of type T: only a lock-free
// one (on Windows the handler runs on a thread of its own, on POSIX in the
// middle of the writer's). Every atomic the handler reads is held to it.
template <typename T> constexpr bool handler_safe = std::atomic<T>::is_always_lock_free;

// Where the case file being written stands, for a stop that gives the
// case up (POSIX): what the give-up does with it.
enum class phase {
    none,    // no file: nothing
    opening, // its open may still wait: removed only once it is open on
             // the case descriptor, else what stands at the name is left
    open,    // open on the case descriptor: removed if it is the file there
    closing, // let go, its close not yet done: removed by its name
    failed   // failed, and its removal already made: nothing more
};

// The writer's marks, in order: opening just before a file's open, which
// also forgets the link of the file before; open once the open has put it
// on the case descriptor; closing before its close; none once the close
// has returned; failed once a failure's removal is done, with left what the
// removal gave (0, or why the file is left, say.h), which a give-up then
// reports. name is one of the two name buffers (case_files.h), or null
// with phase::none, which keeps the last name. The name and left are
// stored before the phase, and read after it.
void mark_file(const char *name, phase p, int left = 0);

#ifndef _WIN32
// Marks the file being opened as opened through the symbolic link that
// stands at name, noted by its device and inode numbers (POSIX): a link
// found at the name later that is not this one is another program's. And,
// once the open through it returned, whether it created the link's target.
// Only for such a name, between opening and open.
void mark_through(const char *name);
void mark_created(bool created);
#endif

// The marks as they stand, for a give-up.
struct file_mark {
    const char *name;
    phase p;
    int left;
};
file_mark marked();

#ifndef _WIN32
// Whether the file being written was opened through a symbolic link and
// at, the link that lstat finds at its name, is that one; whether the open
// through it created the link's target.
bool is_the_link(const struct stat &at);
bool target_created();
#endif

#endif
