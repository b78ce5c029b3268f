// Prints the words and numbers of the program's own C library that the
// end-to-end scripts compare with, one "NAME VALUE" line each: the reason
// strerror gives for each errno value that the rows make happen, the stop
// signals that this library has, the number of each of those errno values
// that a give-up names by its number, having no words kept for it
// ("UNWORDED_EXDEV 18": not in casegen's worded list), and, where the system has them, the
// real-time signals SIGRTMIN and SIGRTMAX as this library numbers them,
// and "LIBC glibc" when it is glibc.
#include "say.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

struct named {
    const char *name;
    int value;
};

const named errors[] = {
    {"EACCES", EACCES}, {"EFBIG", EFBIG},   {"EINTR", EINTR}, {"EINVAL", EINVAL},
    {"EIO", EIO},       {"EISDIR", EISDIR}, {"ELOOP", ELOOP}, {"EMFILE", EMFILE},
    {"ENFILE", ENFILE}, {"ENOSPC", ENOSPC}, {"EPERM", EPERM}, {"EAGAIN", EAGAIN},
    {"EXDEV", EXDEV},   {"EBADF", EBADF},
};

#ifndef _WIN32
// The stops the rows send, as this library numbers them: a system may lack
// SIGIO (SIGPOLL), SIGPWR or SIGSTKFLT.
const named signals[] = {
    {"SIGINT", SIGINT},       {"SIGTERM", SIGTERM},     {"SIGHUP", SIGHUP},   {"SIGQUIT", SIGQUIT},
    {"SIGALRM", SIGALRM},     {"SIGUSR1", SIGUSR1},     {"SIGUSR2", SIGUSR2}, {"SIGPIPE", SIGPIPE},
    {"SIGXCPU", SIGXCPU},     {"SIGVTALRM", SIGVTALRM}, {"SIGPROF", SIGPROF},
#ifdef SIGIO
    {"SIGIO", SIGIO},
#endif
#ifdef SIGPWR
    {"SIGPWR", SIGPWR},
#endif
#ifdef SIGSTKFLT
    {"SIGSTKFLT", SIGSTKFLT},
#endif
};
#endif

} // namespace

int main()
{
    for (const named &e : errors) {
        std::printf("%s %s\n", e.name, std::strerror(e.value));
    }
#ifndef _WIN32
    for (const named &e : errors) {
        if (std::find(std::begin(worded), std::end(worded), e.value) == std::end(worded)) {
            std::printf("UNWORDED_%s %d\n", e.name, e.value);
        }
    }
    for (const named &sig : signals) {
        std::printf("%s %d\n", sig.name, sig.value);
    }
#endif
#ifdef SIGRTMIN
    std::printf("SIGRTMIN %d\nSIGRTMAX %d\n", SIGRTMIN, SIGRTMAX);
#endif
    // The C library, where its calls differ (musl's close reports EINTR as
    // success).
#ifdef __GLIBC__
    std::printf("LIBC glibc\n");
#endif
    return std::fflush(stdout) == 0 ? 0 : 1;
}
