// The I/O floor of casegen's work: the same 2N case files with the same
// lines, each file written with one open, one write and one close and
// nothing else. Reads the count from standard input, as casegen does.
#include "case_triple.h"
#include "step_count.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

void put(const char *name, const char *line, int length)
{
    int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0 || write(fd, line, static_cast<size_t>(length)) != length || close(fd) != 0) {
        std::perror(name);
        std::exit(1);
    }
}

} // namespace

int main()
{
    long long count = 0;
    if (std::scanf("%lld", &count) != 1) {
        return 2;
    }
    char name[32];
    char line[64];
    for (long long k = 1; k <= count; ++k) {
        triple t = draw_case_triple();
        std::snprintf(name, sizeof name, ".%lld.in", k);
        put(name, line, std::snprintf(line, sizeof line, "%lld %lld %lld\n", t[0], t[1], t[2]));
        std::snprintf(name, sizeof name, ".%lld.out", k);
        put(name, line, std::snprintf(line, sizeof line, "%lld\n", count_steps(t[0], t[1], t[2])));
    }
    return 0;
}
