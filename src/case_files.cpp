#include "case_files.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

char infile[32];
char outfile[32];

void name_in(long long k)
{
    // The buffers hold the longest name, so snprintf cannot cut it.
    (void)std::snprintf(infile, sizeof infile, ".%lld.in", k);
}

void name_out(long long k)
{
    (void)std::snprintf(outfile, sizeof outfile, ".%lld.out", k);
}

int reason(int saved)
{
    return saved != 0 ? saved : EIO;
}

#ifndef _WIN32
namespace {

// The link that stood at the name of the file opened through it, as
// note_link found it: noted before the file is marked through, and read
// only once it is. Whether the open then created the link's target, which
// a give-up may read as it is set.
bool link_noted = false;
dev_t link_dev = 0;
ino_t link_ino = 0;
volatile std::sig_atomic_t target_created = 0;

// Whether the link found at the name (by lstat) is the one written
// through.
bool is_the_link(const struct stat &at)
{
    return link_noted && at.st_dev == link_dev && at.st_ino == link_ino;
}

// Why a file written through that link is left.
int through_left()
{
    return target_created != 0 ? left_created : left_through;
}

} // namespace

void note_link(const char *name)
{
    struct stat at {};
    link_noted = lstat(name, &at) == 0 && S_ISLNK(at.st_mode);
    link_dev = at.st_dev;
    link_ino = at.st_ino;
    target_created = 0;
}

void note_created(bool created)
{
    target_created = created ? 1 : 0;
}
#endif

int discard(const char *name, bool through)
{
#ifdef _WIN32
    (void)through;
    DWORD a = GetFileAttributesA(name);
    const DWORD not_a_file =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    if (a == INVALID_FILE_ATTRIBUTES || (a & not_a_file) != 0) {
        return 0;
    }
    return std::remove(name) == 0 ? 0 : reason(errno);
#else
    struct stat at {};
    if (lstat(name, &at) != 0) {
        return errno == ENOENT ? 0 : reason(errno);
    }
    if (S_ISLNK(at.st_mode)) {
        if (!through || !is_the_link(at)) {
            // Put there since the open, by another program: the file
            // casegen opened is elsewhere, or gone.
            return left_replaced;
        }
        // The link written through is left, and so is its target: named
        // if it is a regular file, as one partly written.
        struct stat to {};
        return stat(name, &to) == 0 && S_ISREG(to.st_mode) ? through_left() : 0;
    }
    if (!S_ISREG(at.st_mode)) {
        return 0;
    }
    if (unlink(name) != 0) {
        return reason(errno);
    }
    // Counted before this name went: another name still holds the file.
    return at.st_nlink > 1 ? left_linked : 0;
#endif
}

#ifndef _WIN32
namespace {

bool same_file(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

int discard_open(const char *name, bool through)
{
    struct stat at {};
    bool there = lstat(name, &at) == 0;
    if (!there && errno != ENOENT) {
        return reason(errno);
    }
    struct stat open {};
    if (fstat(STDOUT_FILENO, &open) != 0) {
        return reason(errno);
    }
    if (!S_ISREG(open.st_mode) || open.st_nlink == 0) {
        // Not a file casegen made, or removed by another program already:
        // nothing of casegen's is left.
        return 0;
    }
    if (!there) {
        return left_moved;
    }
    if (S_ISLNK(at.st_mode)) {
        // A link that leads elsewhere, or nowhere, is another program's. One
        // that leads to the file open was written through if it is the
        // one that stood at the name at the open; else another program
        // moved the file and put the link there (to it, or to
        // /proc/self/fd/1).
        struct stat to {};
        if (stat(name, &to) != 0) {
            int error = errno;
            return error == ENOENT || error == ELOOP ? left_replaced : reason(error);
        }
        if (!same_file(to, open)) {
            return left_replaced;
        }
        return through && is_the_link(at) ? through_left() : left_moved;
    }
    if (!same_file(at, open)) {
        return left_replaced;
    }
    if (unlink(name) != 0) {
        return reason(errno);
    }
    // Counted before this name went: another name still holds the file.
    return open.st_nlink > 1 ? left_linked : 0;
}
#endif

namespace {

#ifndef _WIN32
// The reasons a lookup or a removal can give, with their words as
// keep_words copied them.
const int worded[] = {EACCES, EBADF,   EBUSY,     EINTR, EIO,   ELOOP,  ENAMETOOLONG, ENOENT,
                      ENOMEM, ENOTDIR, EOVERFLOW, EPERM, EROFS, ESTALE, ETXTBSY,      ENOTCONN};
char words[sizeof worded / sizeof worded[0]][64];
#endif

// The words keep_words kept for an errno value, or null.
const char *kept_words(int why)
{
#ifndef _WIN32
    for (std::size_t i = 0; i < sizeof worded / sizeof worded[0]; ++i) {
        if (worded[i] == why) {
            return words[i];
        }
    }
#else
    (void)why;
#endif
    return nullptr;
}

// Appends text to the line being built at end, within line_end.
char *put(char *end, const char *line_end, const char *text)
{
    while (*text != '\0' && end < line_end) {
        *end++ = *text++;
    }
    return end;
}

// Appends "error N" for an errno value that has no words kept.
char *put_number(char *end, const char *line_end, int why)
{
    char digits[16];
    char *d = digits + sizeof digits;
    *--d = '\0';
    auto v = static_cast<unsigned>(why);
    do {
        *--d = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    return put(put(end, line_end, "error "), line_end, d);
}

} // namespace

void keep_words()
{
#ifndef _WIN32
    for (std::size_t i = 0; i < sizeof worded / sizeof worded[0]; ++i) {
        (void)std::snprintf(words[i], sizeof words[i], "%s", std::strerror(worded[i]));
    }
#endif
}

std::size_t left_line(char *line, std::size_t size, const char *name, const char *failed, int why,
                      const char *why_words)
{
    // Room is kept for the line end.
    const char *line_end = line + size - 1;
    char *end = put(line, line_end, "casegen: ");
    end = put(put(end, line_end, name), line_end, ": ");
    end = put(end, line_end, failed != nullptr ? failed : "given up");
    end = put(end, line_end, failed != nullptr ? " (" : ", ");
    if (why == left_linked) {
        end = put(end, line_end, "removed, but the file is left under another name");
    } else {
        end = put(end, line_end, "not removed: ");
        if (why == left_replaced) {
            end = put(put(end, line_end, "another file stands at "), line_end, name);
        } else if (why == left_moved) {
            end = put(end, line_end, "it was moved to another name");
        } else if (why == left_through) {
            end =
                put(end, line_end, "it is a symbolic link, and its target is left partly written");
        } else if (why == left_created) {
            end = put(end, line_end,
                      "it is a symbolic link, and its target, created by this run, is left partly "
                      "written");
        } else if (why_words != nullptr) {
            end = put(end, line_end, why_words);
        } else if (const char *kept = kept_words(why); kept != nullptr) {
            end = put(end, line_end, kept);
        } else {
            end = put_number(end, line_end, why);
        }
    }
    if (failed != nullptr) {
        end = put(end, line_end, ")");
    }
    *end++ = '\n';
    return static_cast<std::size_t>(end - line);
}
