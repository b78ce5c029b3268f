#include "case_files.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>

char infile[32];
char outfile[32];

void name_file(char *name, long long k, const char *suffix)
{
    // The buffers hold the longest name, so snprintf cannot cut it.
    (void)std::snprintf(name, sizeof infile, ".%lld%s", k, suffix);
}

int reason(int saved)
{
    return saved != 0 ? saved : EIO;
}

int discard(const char *name)
{
#ifdef _WIN32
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
    if (!S_ISREG(at.st_mode)) {
        return 0;
    }
    return unlink(name) == 0 ? 0 : reason(errno);
#endif
}

#ifndef _WIN32
int discard_open(const char *name)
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
    if (!S_ISREG(open.st_mode)) {
        return 0;
    }
    if (!there) {
        return open.st_nlink > 0 ? left_moved : 0;
    }
    if (at.st_dev == open.st_dev && at.st_ino == open.st_ino) {
        return unlink(name) == 0 ? 0 : reason(errno);
    }
    // A link at the name was written through: it and its target are left,
    // as by discard. Any other file there is another program's.
    if (S_ISLNK(at.st_mode) || open.st_nlink == 0) {
        return 0;
    }
    return left_replaced;
}
#endif

const char *left_words(int why)
{
    if (why == left_replaced) {
        return "another file stands at ";
    }
    if (why == left_moved) {
        return "it was moved to another name";
    }
    return nullptr;
}

const char *left_why(char *out, std::size_t size, const char *name, int why)
{
    const char *own = left_words(why);
    if (own != nullptr) {
        (void)std::snprintf(out, size, "%s%s", own, why == left_replaced ? name : "");
    } else {
        (void)std::snprintf(out, size, "%s", std::strerror(why));
    }
    return out;
}
