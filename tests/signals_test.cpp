#include "say.h"
#include "signals.h"
#include "writing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// When set, the clock the handler reads fails, and sets errno as a failing
// call does.
volatile bool clock_fails = false;
// When not negative, the time the monotonic clock shows, in nanoseconds;
// the wall clock then shows that plus wall_offset, which a test steps as
// the system's time is set.
volatile long long fake_now = -1;
volatile long long wall_offset = 0;

const long long second = 1000000000;
// With a fraction of a second, so that a clock read in whole seconds is
// seen to be wrong.
const long long start = 100 * second + 600000000;
} // namespace

// Stands in for the C library's clock_gettime in this program: a failure
// or a time on demand, or else the real clock.
extern "C" int clock_gettime(clockid_t clock, struct timespec *ts)
{
    if (clock_fails) {
        errno = EINVAL;
        return -1;
    }
    if (fake_now >= 0) {
        long long now = clock == CLOCK_MONOTONIC ? fake_now : fake_now + wall_offset;
        ts->tv_sec = static_cast<time_t>(now / second);
        ts->tv_nsec = static_cast<long>(now % second);
        return 0;
    }
    // The call that fills a timespec of this size: on a 32-bit system, a
    // 64-bit time_t's or a 32-bit one's (which a C library with only the
    // former may not name at all).
#ifdef SYS_clock_gettime64
    if (sizeof ts->tv_sec == 8) {
        return static_cast<int>(syscall(SYS_clock_gettime64, clock, ts));
    }
#endif
#ifdef SYS_clock_gettime
    return static_cast<int>(syscall(SYS_clock_gettime, clock, ts));
#else
    errno = ENOSYS;
    return -1;
#endif
}

namespace {

// Ends the death test's child: status 0 when ok, else 1 with why.
[[noreturn]] void verdict(bool ok, const char *why)
{
    if (!ok) {
        (void)std::fputs(why, stderr);
    }
    std::_Exit(ok ? 0 : 1);
}

// A CPU-time limit, ending the process by SIGKILL once used up.
void limit_cpu(rlim_t seconds)
{
    struct rlimit cpu {};
    cpu.rlim_cur = seconds;
    cpu.rlim_max = seconds;
    (void)setrlimit(RLIMIT_CPU, &cpu);
}

// The first stop, at the start time, in a child with the stops caught. The
// give-up alarm it sets is let go, so that only what the test sends comes:
// how much was left of it is returned.
unsigned first_stop(int sig)
{
    fake_now = start;
    await_count_signals();
    catch_signals();
    (void)std::raise(sig);
    return alarm(0);
}

// The first stop sig, then another signal a second later, which gives the
// case up and must end the child by sig. Should the handler loop instead,
// the CPU-time limit ends it by SIGKILL.
[[noreturn]] void give_up_after(int sig)
{
    limit_cpu(2);
    (void)first_stop(sig);
    fake_now = start + second;
    (void)std::raise(SIGUSR2);
    verdict(false, "not given up");
}

// A stop can land between a failed call and the reading of its errno: the
// handler must leave errno as it found it, whatever its own calls do.
TEST(stop_handler, leaves_errno_as_it_found_it)
{
    EXPECT_EXIT(
        {
            await_count_signals();
            catch_signals();
            clock_fails = true;
            errno = EDOM;
            (void)std::raise(SIGUSR1);
            int after = errno;
            clock_fails = false;
            (void)alarm(0);
            verdict(caught_signal() == SIGUSR1 && after == EDOM, "errno changed");
        },
        testing::ExitedWithCode(0), "");
}

// Until the run writes, a stop ends casegen at once, by that stop.
TEST(stop_handler, a_stop_before_the_run_writes_ends_at_once)
{
    EXPECT_EXIT(
        {
            await_count_signals();
            (void)std::raise(SIGTERM);
            verdict(false, "not ended");
        },
        testing::KilledBySignal(SIGTERM), "");
}

// The first stop sets the give-up alarm a second ahead.
TEST(stop_handler, gives_up_a_second_after_the_first_stop)
{
    EXPECT_EXIT(
        {
            unsigned left = first_stop(SIGTERM);
            verdict(left == 1 && caught_signal() == SIGTERM, "no give-up alarm of 1 s");
        },
        testing::ExitedWithCode(0), "");
}

// A second stop just inside the window is the same stop sent twice: the
// case goes on.
TEST(stop_handler, a_second_stop_within_a_second_is_the_same_stop)
{
    EXPECT_EXIT(
        {
            (void)first_stop(SIGINT);
            fake_now = start + second - 1;
            (void)std::raise(SIGINT);
            verdict(caught_signal() == SIGINT, "the first stop was forgotten");
        },
        testing::ExitedWithCode(0), "");
}

// A signal a second after the first stop (the give-up alarm, or a second
// stop) gives the case up, and casegen ends by the first stop.
TEST(stop_handler, a_signal_a_second_later_ends_by_the_first_stop)
{
    EXPECT_EXIT(give_up_after(SIGINT), testing::KilledBySignal(SIGINT), "");
}

// A give-up that must name a file it leaves, with standard error a pipe
// whose reader has gone: the SIGPIPE its line raises, taken once the
// handler returns, does not start the give-up again, and casegen ends by
// the first stop.
TEST(stop_handler, a_give_up_ends_by_the_first_stop_whatever_its_line_raises)
{
    EXPECT_EXIT(
        {
            int ends[2];
            if (pipe(ends) != 0 || close(ends[0]) != 0 || dup2(ends[1], STDERR_FILENO) < 0) {
                verdict(false, "no pipe");
            }
            mark_file(".1.in", phase::failed, EPERM);
            give_up_after(SIGTERM);
        },
        testing::KilledBySignal(SIGTERM), "");
}

// The give-up names a file left in the words strerror gives, which the
// handler may not ask for: it has them copied for every reason a lookup or
// a removal can give, each checked here (a word not kept would show as
// "error N").
TEST(stop_handler, a_give_up_names_each_reason_in_the_system_words)
{
    for (int why : worded) {
        std::string line = std::string("^casegen: \\.1\\.in: given up, not removed: ") +
                           std::strerror(why) + "\n$";
        EXPECT_EXIT(
            {
                mark_file(".1.in", phase::failed, why);
                give_up_after(SIGTERM);
            },
            testing::KilledBySignal(SIGTERM), line)
            << "errno " << why;
    }
}

// The wall clock set back, or on by seconds, in the second after the first
// stop: the handler goes by the monotonic clock alone. A stop half a second
// on is still the same stop, and one a second on gives the case up.
TEST(stop_handler, a_wall_clock_step_changes_nothing)
{
    for (long long step : {-10 * second, 5 * second}) {
        EXPECT_EXIT(
            {
                (void)first_stop(SIGTERM);
                wall_offset = step;
                fake_now = start + second / 2;
                (void)std::raise(SIGTERM);
                verdict(caught_signal() == SIGTERM, "the first stop was forgotten");
            },
            testing::ExitedWithCode(0), "")
            << "a stop half a second on, the wall clock stepped by " << step / second << " s";
        EXPECT_EXIT(
            {
                limit_cpu(2);
                (void)first_stop(SIGTERM);
                wall_offset = step;
                fake_now = start + second;
                (void)std::raise(SIGTERM);
                verdict(false, "not given up");
            },
            testing::KilledBySignal(SIGTERM), "")
            << "a stop a second on, the wall clock stepped by " << step / second << " s";
    }
}

// An outside SIGALRM inside the window leaves the give-up alarm as it was:
// set again, the give-up would come later.
TEST(stop_handler, an_outside_alarm_leaves_the_give_up_alarm)
{
    EXPECT_EXIT(
        {
            (void)first_stop(SIGTERM);
            // A give-up alarm that can be seen to be set again.
            (void)alarm(100);
            fake_now = start + second / 2;
            (void)std::raise(SIGALRM);
            unsigned left = alarm(0);
            verdict(left > 90 && caught_signal() == SIGTERM, "the alarm was set again");
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
