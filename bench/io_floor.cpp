// The I/O floor of casegen's work: the same 2N case files with the same
// lines, each file written with one open, one write and one close and
// nothing else; with --read, the floor of casegen --check: each file
// opened, read once and closed. Reads the count from standard input, as
// casegen does.
#include "case_triple.h"
#include "step_count.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void put(const char *name, const char *line, int length)
{
    int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0 || write(fd, line, static_cast<size_t>(length)) != length || close(fd) != 0) {
        std::perror(name);
        std::exit(1);
    }
}

void take(const char *name)
{
    char line[64];
    int fd = open(name, O_RDONLY);
    if (fd < 0 || read(fd, line, sizeof line) < 0 || close(fd) != 0) {
        std::perror(name);
        std::exit(1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    bool reading = argc > 1 && std::strcmp(argv[1], "--read") == 0;
    long long count = 0;
    if (std::scanf("%lld", &count) != 1) {
        return 2;
    }
    char in[32];
    char out[32];
    char line[64];
    for (long long k = 1; k <= count; ++k) {
        std::snprintf(in, sizeof in, ".%lld.in", k);
        std::snprintf(out, sizeof out, ".%lld.out", k);
        if (reading) {
            take(in);
            take(out);
            continue;
        }
        triple t = draw_case_triple();
        put(in, line, std::snprintf(line, sizeof line, "%lld %lld %lld\n", t[0], t[1], t[2]));
        put(out, line, std::snprintf(line, sizeof line, "%lld\n", count_steps(t[0], t[1], t[2])));
    }
    return 0;
}
