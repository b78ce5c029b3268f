// casegen: reads a case count from standard input and writes the numbered
// test cases .1.in, .1.out, .2.in, ... into the current directory.
#include "count.h"
#include "driver.h"
#include "signals.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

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
    // The count is read through the C runtime's standard input, like all
    // else: the C++ stream objects, set up at start, would cost a short run
    // more than writing a dozen cases.
    long long count = 0;
    int error = 0;
    await_count_signals();
    switch (read_count(stdin, count, error)) {
    case count_result::ok:
        break;
    case count_result::missing:
        return fail(exit_input, "standard input", "no case count");
    case count_result::not_number:
        return fail(exit_input, "case count", "not a whole number");
    case count_result::out_of_range:
        return fail(exit_input, "case count", "out of range");
    case count_result::unreadable:
        return fail(exit_input, "standard input", std::strerror(error));
    }

#ifndef _WIN32
    // A file-size limit then fails the write with EFBIG, and the file is
    // reported and removed like any other that cannot be written, instead of
    // the run being killed with the file left empty.
    (void)std::signal(SIGXFSZ, SIG_IGN);
#endif

    // Caught only now, so that a signal while the count is awaited (typed at
    // a terminal, say) ends casegen at once.
    catch_signals();
    failure f = write_cases(count);
    if (f.name != nullptr && f.kept != 0) {
        // The two reasons, each from its own call.
        std::string why = std::strerror(f.error);
        why += " (not removed: ";
        why += std::strerror(f.kept);
        why += ")";
        return fail(exit_file, f.name, why.c_str());
    }
    if (f.name != nullptr) {
        return fail(exit_file, f.name, std::strerror(f.error));
    }
    if (int sig = caught_signal()) {
        end_by_signal(sig);
    }
    return 0;
}
