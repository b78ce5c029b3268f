// casegen: reads a case count from standard input and writes the numbered
// test cases .1.in, .1.out, .2.in, ... into the current directory.
#include "driver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace {

// Exit statuses.
const int exit_file = 1;  // a case file could not be created or written
const int exit_input = 2; // no usable case count on standard input

int fail(int status, const char *what, const char *why)
{
    // A message that cannot be written has nowhere else to go.
    (void)std::fprintf(stderr, "casegen: %s: %s\n", what, why);
    return status;
}

} // namespace

int main()
{
    std::ios_base::sync_with_stdio(false);

    long long count = 0;
    switch (read_count(std::cin, count)) {
    case count_ok:
        break;
    case count_missing:
        return fail(exit_input, "standard input", "no case count");
    case count_not_number:
        return fail(exit_input, "case count", "not a whole number");
    case count_out_of_range:
        return fail(exit_input, "case count", "out of range");
    default:
        return fail(exit_input, "standard input", errno != 0 ? std::strerror(errno) : "read error");
    }

    if (const char *failed = write_cases(count)) {
        return fail(exit_file, failed, std::strerror(errno));
    }
    return 0;
}
