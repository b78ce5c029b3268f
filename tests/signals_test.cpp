#include "signals.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// When set, the clock the handler reads fails, and sets errno as a failing
// call does.
volatile bool clock_fails = false;
} // namespace

// Stands in for the C library's clock_gettime in this program: the real
// clock, or a failure on demand.
extern "C" int clock_gettime(clockid_t clock, struct timespec *ts)
{
    if (clock_fails) {
        errno = EINVAL;
        return -1;
    }
#ifdef SYS_clock_gettime64
    // A 32-bit system whose C library has a 64-bit time_t: the call of
    // that size.
    return static_cast<int>(syscall(SYS_clock_gettime64, clock, ts));
#else
    return static_cast<int>(syscall(SYS_clock_gettime, clock, ts));
#endif
}

namespace {

// A stop can land between a failed call and the reading of its errno: the
// handler must leave errno as it found it, whatever its own calls do.
TEST(stop_handler, leaves_errno_as_it_found_it)
{
    catch_signals();
    clock_fails = true;
    errno = EDOM;
    ASSERT_EQ(std::raise(SIGUSR1), 0);
    int after = errno;
    clock_fails = false;
    // The stop armed the alarm that gives a stuck case up: this program
    // goes on.
    (void)alarm(0);
    EXPECT_EQ(caught_signal(), SIGUSR1);
    EXPECT_EQ(after, EDOM);
}

} // namespace
