// The I/O floor of casegen --check: each of the 2N case files opened, read
// once and closed, and nothing else. Reads the count from standard input,
// as casegen does.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

int main()
{
    long long count = 0;
    if (std::scanf("%lld", &count) != 1) {
        return 2;
    }
    char name[32];
    char line[64];
    for (long long k = 1; k <= count; ++k) {
        for (const char *suffix : {".in", ".out"}) {
            std::snprintf(name, sizeof name, ".%lld%s", k, suffix);
            int fd = open(name, O_RDONLY);
            if (fd < 0 || read(fd, line, sizeof line) < 0 || close(fd) != 0) {
                std::perror(name);
                return 1;
            }
        }
    }
    return 0;
}
