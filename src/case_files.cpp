#include "case_files.h"

#include <cstdio>

char infile[32];
char outfile[32];

void name_file(char *name, long long k, const char *suffix)
{
    // The buffers hold the longest name, so snprintf cannot cut it.
    (void)std::snprintf(name, sizeof infile, ".%lld%s", k, suffix);
}
