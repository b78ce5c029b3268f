#include "check.h"

#include "case_files.h"
#include "case_triple.h"
#include "say.h"
#include "step_count.h"
#include "writing.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

#ifdef _WIN32
// Compared as bytes: the files hold CR LF, which text mode would hide.
const int read_flags = O_RDONLY | O_BINARY;
const char *const eol = "\r\n";
const char *const other_eol = "\n";
const char *const other_eol_verdict = "differs: LF line ends";
#else
// A FIFO in the way must not hold the check up, nor a terminal become it.
const int read_flags = O_RDONLY | O_NONBLOCK | O_NOCTTY;
const char *const eol = "\n";
const char *const other_eol = "\r\n";
const char *const other_eol_verdict = "differs: CR LF line ends";
#endif

// The verdict on something at a case name that is not a regular file.
const char *const not_regular = "not a regular file";

// The longest line a case file holds, with room to spare: a file that
// fills the buffer differs anyway.
const int line_max = 64;

// Whether something that is not a regular file stands at name, for a file
// that could not be opened: a directory, a socket, a device.
bool in_the_way(const char *name)
{
#ifdef _WIN32
    // The runtime cannot open a directory, and says EACCES.
    DWORD a = GetFileAttributesA(name);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
#else
    struct stat st {};
    return stat(name, &st) == 0 && !S_ISREG(st.st_mode);
#endif
}

// Whether the length bytes of got are the formatted line want (ending in
// "\n", of want_length bytes) with the line end end instead.
bool same_line(const char *got, long long length, const char *want, int want_length,
               const char *end)
{
    auto body = static_cast<std::size_t>(want_length - 1);
    std::size_t end_length = std::strlen(end);
    return length >= 0 && static_cast<std::size_t>(length) == body + end_length &&
           std::memcmp(got, want, body) == 0 && std::memcmp(got + body, end, end_length) == 0;
}

// Reads up to size bytes from the start of the file open on fd. On POSIX
// with pread, which a FIFO, a socket or a terminal refuses (ESPIPE): what
// they hold is not taken out of them. Windows has no such files at a case
// name.
long long read_start(int fd, char *buf, std::size_t size)
{
#ifdef _WIN32
    return read(fd, buf, static_cast<unsigned>(size));
#else
    return pread(fd, buf, size, 0);
#endif
}

// Looks at one case file, which should hold the line formatted in want
// (ending in "\n"); reports it unless it is equal. A good file costs one
// open, one read and one close: a line shorter than the read asked for is
// the whole of a regular file (a read from the start that a stream does
// not allow), and only a file that is not equal is looked up to say why.
bool check_file(const char *name, const char *want, int want_length)
{
    int fd = open(name, read_flags);
    if (fd < 0) {
        int error = errno;
        if (error == ENOENT) {
            say(name, "missing");
        } else if (in_the_way(name)) {
            say(name, not_regular);
        } else {
            say_error(name, error);
        }
        return false;
    }
    char got[line_max];
    long long length = read_start(fd, got, sizeof got);
    int error = length < 0 ? errno : 0;
    if (length >= 0 && length < line_max && same_line(got, length, want, want_length, eol)) {
        (void)close(fd);
        return true;
    }
    struct stat st {};
    bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    (void)close(fd);
    if (!regular) {
        say(name, not_regular);
    } else if (error != 0) {
        say_error(name, error);
    } else if (length < line_max && same_line(got, length, want, want_length, other_eol)) {
        say(name, other_eol_verdict);
    } else {
        say(name, "differs");
    }
    return false;
}

} // namespace

bool check_cases(long long count)
{
    bool all = true;
    char want[line_max];
    if (count < 1) {
        return all;
    }
#ifndef _WIN32
    // Nothing is written to standard output, so the case descriptor is let
    // go, and the files are read on it: standard input, output and error are
    // all the descriptors a check needs, as for a run.
    (void)close(case_fd);
#endif
    // Counted as the writer counts, so that the largest count ends.
    for (long long k = 1;; ++k) {
        triple t = draw_case_triple();
        name_in(k);
        int n = std::snprintf(want, sizeof want, CASE_IN_LINE, t[0], t[1], t[2]);
        all = check_file(infile, want, n) && all;
        name_out(k);
        n = std::snprintf(want, sizeof want, CASE_OUT_LINE, count_steps(t[0], t[1], t[2]));
        all = check_file(outfile, want, n) && all;
        if (k == count) {
            break;
        }
    }
    return all;
}
