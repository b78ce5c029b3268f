#include "case_files.h"

#include "say.h"
#include "writing.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>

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

#ifndef _WIN32
namespace {

// Why a file written through the link that stood at its name is left.
int through_left()
{
    return target_created() ? left_created : left_through;
}

} // namespace
#endif

int discard(const char *name)
{
#ifdef _WIN32
    DWORD a = GetFileAttributesA(name);
    const DWORD not_a_file =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    if (a == INVALID_FILE_ATTRIBUTES || (a & not_a_file) != 0) {
        return 0;
    }
    return std::remove(name) == 0 ? 0 : reason();
#else
    struct stat at {};
    if (lstat(name, &at) != 0) {
        return errno == ENOENT ? 0 : reason();
    }
    if (S_ISLNK(at.st_mode)) {
        if (!is_the_link(at)) {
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
        return reason();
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

int discard_open(const char *name)
{
    struct stat at {};
    bool there = lstat(name, &at) == 0;
    if (!there && errno != ENOENT) {
        return reason();
    }
    struct stat open {};
    if (fstat(case_fd, &open) != 0) {
        return reason();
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
            int error = reason();
            return error == ENOENT || error == ELOOP ? left_replaced : error;
        }
        if (!same_file(to, open)) {
            return left_replaced;
        }
        return is_the_link(at) ? through_left() : left_moved;
    }
    if (!same_file(at, open)) {
        return left_replaced;
    }
    if (unlink(name) != 0) {
        return reason();
    }
    // Counted before this name went: another name still holds the file.
    return open.st_nlink > 1 ? left_linked : 0;
}
#endif
