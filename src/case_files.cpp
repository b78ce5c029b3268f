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
    struct stat st {};
    if (lstat(name, &st) != 0 || !S_ISREG(st.st_mode)) {
        return 0;
    }
    return unlink(name) == 0 ? 0 : reason(errno);
#endif
}
