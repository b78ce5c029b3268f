#include "signals.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#ifndef _WIN32
#include <time.h>
#endif

namespace {

// Set by the handler, read by the case loop. POSIX runs the handler in the
// middle of the loop's own thread, Windows on a thread of its own: a
// lock-free atomic is safe in both.
std::atomic<int> caught{0};
static_assert(std::atomic<int>::is_always_lock_free, "a handler may only touch a lock-free atomic");

#ifdef _WIN32

// The stops a Windows program receives: Ctrl-C, Ctrl-Break, and SIGTERM,
// which only the program itself could raise.
const int stops[] = {SIGINT, SIGBREAK, SIGTERM};

extern "C" void note_signal(int sig)
{
    // The runtime has put the default action back before calling this, so
    // a second signal ends casegen at once.
    caught.store(sig, std::memory_order_relaxed);
}

extern "C" void end_now(int sig)
{
    end_by_signal(sig);
}

// Handles sig with handler, unless it was ignored at start.
void catch_one(int sig, void (*handler)(int))
{
    if (std::signal(sig, handler) == SIG_IGN) {
        (void)std::signal(sig, SIG_IGN);
    }
}

#else

// Every signal from outside whose default action ends the program.
const int stops[] = {
    SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,   SIGALRM, SIGUSR1,
    SIGUSR2, SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF,
#ifdef SIGPOLL
    SIGPOLL,
#endif
};

// When the first signal came, in nanoseconds of the monotonic clock.
std::atomic<long long> caught_at{0};
static_assert(std::atomic<long long>::is_always_lock_free,
              "a handler may only touch a lock-free atomic");

// A second signal within this time of the first is the same stop sent
// twice: timeout(1), for one, signals both the program and its process
// group.
const long long same_stop_ns = 1000000000;

long long now_ns()
{
    struct timespec ts {};
    (void)clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

extern "C" void note_signal(int sig)
{
    long long now = now_ns();
    if (caught.load(std::memory_order_relaxed) == 0) {
        caught_at.store(now, std::memory_order_relaxed);
        caught.store(sig, std::memory_order_relaxed);
        return;
    }
    if (now - caught_at.load(std::memory_order_relaxed) < same_stop_ns) {
        return;
    }
    // The case in progress is stuck (a hung device): the default action,
    // at once. The signal is blocked in here and is taken on return.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    (void)sigaction(sig, &dfl, nullptr);
    (void)raise(sig);
}

void catch_one(int sig)
{
    // A signal ignored at start (nohup, a background job) stays ignored.
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) {
        return;
    }
    // SA_RESTART: a write in progress finishes instead of failing with
    // EINTR. The other stop signals wait while the handler runs.
    struct sigaction sa {};
    sa.sa_handler = note_signal;
    sa.sa_flags = SA_RESTART;
    sigemptyset(&sa.sa_mask);
    for (int stop : stops) {
        sigaddset(&sa.sa_mask, stop);
    }
    (void)sigaction(sig, &sa, nullptr);
}

#endif

} // namespace

void await_count_signals()
{
#ifdef _WIN32
    // Left at its default, a Ctrl-C here ends the program with status 0
    // under Wine, which reads as success.
    for (int stop : stops) {
        catch_one(stop, end_now);
    }
#endif
}

void catch_signals()
{
    for (int stop : stops) {
#ifdef _WIN32
        catch_one(stop, note_signal);
#else
        catch_one(stop);
#endif
    }
}

int caught_signal()
{
    return caught.load(std::memory_order_relaxed);
}

void end_by_signal(int sig)
{
    // The default action: on POSIX the end by that signal, which the calling
    // shell sees (SIGQUIT and SIGXCPU with a core dump, as ever); the
    // Windows runtime's ends the program with status 3.
    (void)std::signal(sig, SIG_DFL);
    (void)std::raise(sig);
    // Not reached: the default action of each caught signal ends the program.
    std::_Exit(128 + sig);
}
