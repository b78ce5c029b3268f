#include "signals.h"

#include "case_files.h"
#include "say.h"
#include "writing.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <time.h>
#include <unistd.h>
#endif

namespace {

// Set by the handler, read by the case loop. POSIX runs the handler in the
// middle of the loop's own thread, Windows on a thread of its own: a
// lock-free atomic is safe in both (writing.h).
std::atomic<int> caught{0};
static_assert(handler_safe<int>);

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

// How long a stop that came with the end of input takes to arrive: under
// a tenth of a second.
const DWORD late_stop_ms = 80;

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

// The stops from outside: every signal whose default action ends the
// program and that something else sends, named here or real-time. Not
// among them are the signals that report the program's own fault (SIGSEGV,
// SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS), which must end it
// where it stands, and SIGKILL and SIGSTOP, which cannot be caught. Those
// that only some systems have are named only where they exist.
const int named_stops[] = {
    SIGINT,    SIGTERM, SIGHUP,  SIGQUIT,   SIGALRM, SIGUSR1,
    SIGUSR2,   SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

bool is_stop(int sig)
{
#ifdef SIGRTMIN
    if (sig >= SIGRTMIN && sig <= SIGRTMAX) {
        return true;
    }
#endif
    return std::find(std::begin(named_stops), std::end(named_stops), sig) != std::end(named_stops);
}

// Every signal number there is: the stops are looked for among them.
#ifdef NSIG
const int last_signal = NSIG - 1;
#else
const int last_signal = 64;
#endif

// When the first stop came, in nanoseconds of the monotonic clock. Only
// the handler writes and reads it, and the stops are blocked while it runs,
// so no two of its runs overlap: a plain variable serves, and no 64-bit
// lock-free atomic is needed.
long long caught_at = 0;

// A second signal within this time of the first is the same stop sent
// twice: timeout(1), for one, signals both the program and its process
// group.
const long long same_stop_ns = 1000000000;

// A case still unfinished this long after the first stop is given up: held
// at a FIFO no one reads, say. The alarm comes no sooner than the end of
// the same-stop window, so it always counts as a later signal.
const unsigned give_up_s = 1;

long long now_ns()
{
    struct timespec ts {};
    (void)clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The stops, as set_handlers found them: each is blocked while the
// handler runs, and while casegen ends by one.
sigset_t stop_set;

// Set once the count is read for a run that writes its cases: from then a
// stop ends the run between cases. Until then, while the count is awaited,
// and through a check, a stop ends casegen at once.
volatile std::sig_atomic_t writing = 0;

// Ends casegen by sig as if it had not been caught, with calls that a
// handler may make. Its default action is put back, and it is sent again
// with kill, not raise: the kernel lets a signal that a process sends by
// kill past the limit of queued signals (RLIMIT_SIGPENDING, counted for the
// user across all of the user's processes), and refuses a real-time one
// that raise sends once that queue is full. Every stop is blocked first,
// and sig alone then let through, so that it is taken at once: any other
// stop pending (a SIGPIPE from a give-up's line, a storm of lower real-time
// signals) would else run the handler first, for as long as it lasts. Should
// sig still not end casegen (kill refused; casegen the first process of a
// PID namespace, whose own signals of default action the kernel drops), it
// exits at once with the status a shell gives for an end by sig: it never
// goes back to a call that a stop cut short, nor on as if no stop had come.
[[noreturn]] void end_now(int sig)
{
    (void)sigprocmask(SIG_BLOCK, &stop_set, nullptr);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    (void)sigaction(sig, &dfl, nullptr);
    if (kill(getpid(), sig) == 0) {
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, sig);
        (void)sigprocmask(SIG_UNBLOCK, &only, nullptr);
    }
    _exit(128 + sig);
}

// Gives up the case in progress: its file is removed as its phase allows,
// a file left is named, and casegen ends by the first stop, as if it had
// not been caught (end_now, which does not return). The lookups are made
// here, not by the writer: they cost a run nothing.
void give_up()
{
    file_mark f = marked();
    int left = 0;
    switch (f.p) {
    case phase::none:
        break;
    case phase::opening:
        // While the open still waits (a lease being broken, a FIFO no one
        // reads), standard output has no file, and whatever stands at the
        // name, an earlier run's file say, is left as it stands.
        if (fcntl(case_fd, F_GETFD) >= 0) {
            left = discard_open(f.name);
        }
        break;
    case phase::open:
        left = discard_open(f.name);
        break;
    case phase::closing:
        left = discard(f.name);
        break;
    case phase::failed:
        left = f.left;
        break;
    }
    if (f.p != phase::failed && (left == left_through || left == left_created)) {
        // The link written through stands as it stood at the open, and its
        // target holds what the case got to write, the whole line perhaps:
        // both are left, and nothing is said of them.
        left = 0;
    }
    if (left != 0) {
        say_left(f.name, 0, left, true);
    }
    end_now(caught.load(std::memory_order_relaxed));
}

extern "C" void note_signal(int sig)
{
    if (writing == 0) {
        end_now(sig);
    }
    // The handler can land between a failed call and the reading of its
    // errno: whatever its own calls leave there is put back.
    int saved_errno = errno;
    long long now = now_ns();
    if (caught.load(std::memory_order_relaxed) == 0) {
        caught_at = now;
        caught.store(sig, std::memory_order_relaxed);
        // The case in progress normally ends within microseconds; should it
        // hang, the alarm gives it up.
        (void)alarm(give_up_s);
    } else if (now - caught_at >= same_stop_ns) {
        // The give-up alarm, or a second stop a second or more after the
        // first: the case in progress is stuck. A signal sooner, a SIGALRM
        // from outside included, is the same stop and changes nothing: it
        // does not touch the alarm already set.
        give_up();
    }
    errno = saved_errno;
}

// Handles sig with note_signal, unless it was ignored at start (nohup, a
// background job), when it stays ignored. One call a signal: the old
// action comes back with the new one's setting. The caller blocks the
// stops meanwhile, so that one ignored at start is never taken.
void catch_one(int sig)
{
    // SA_RESTART: a write in progress finishes instead of failing with
    // EINTR. The other stops wait while the handler runs.
    struct sigaction sa {};
    sa.sa_handler = note_signal;
    sa.sa_flags = SA_RESTART;
    sa.sa_mask = stop_set;
    struct sigaction old {};
    if (sigaction(sig, &sa, &old) == 0 && old.sa_handler == SIG_IGN) {
        (void)sigaction(sig, &old, nullptr);
    }
}

// Sets the handlers of the stops, once for the whole run: the stops are
// blocked meanwhile, so that one ignored at start is never taken.
bool handlers_set = false;
void set_handlers()
{
    if (handlers_set) {
        return;
    }
    handlers_set = true;
    sigemptyset(&stop_set);
    for (int sig = 1; sig <= last_signal; ++sig) {
        if (is_stop(sig)) {
            sigaddset(&stop_set, sig);
        }
    }
    keep_words();
    sigset_t was;
    (void)sigprocmask(SIG_BLOCK, &stop_set, &was);
    for (int sig = 1; sig <= last_signal; ++sig) {
        if (sigismember(&stop_set, sig) == 1) {
            catch_one(sig);
        }
    }
    (void)sigprocmask(SIG_SETMASK, &was, nullptr);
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
#else
    // Caught from the start, each ending casegen at once until the run
    // writes (catch_signals), as its default action would: only as the
    // first process of a PID namespace, which no signal of default action
    // from within ends, does that differ.
    set_handlers();
#endif
}

void wait_for_late_stop()
{
#ifdef _WIN32
    // A Ctrl-C at the console also ends a program that writes casegen's
    // input, and that end of input can arrive before the runtime has run
    // the Ctrl-C's handler on a thread of its own. A pipe or a console can
    // be so ended; a file cannot.
    if (GetFileType(GetStdHandle(STD_INPUT_HANDLE)) != FILE_TYPE_DISK) {
        Sleep(late_stop_ms);
    }
#endif
}

void catch_signals()
{
#ifdef _WIN32
    for (int stop : stops) {
        catch_one(stop, note_signal);
    }
#else
    set_handlers();
    writing = 1;
#endif
}

int caught_signal()
{
    return caught.load(std::memory_order_relaxed);
}

void end_by_signal(int sig)
{
#ifdef _WIN32
    // The runtime's default action ends the program with status 3.
    (void)std::signal(sig, SIG_DFL);
    (void)std::raise(sig);
    // Not reached, as the default action ends the program.
    std::_Exit(128 + sig);
#else
    // The end by that signal, which the calling shell sees (SIGQUIT and
    // SIGXCPU with a core dump, as ever), sent as the give-up sends it.
    end_now(sig);
#endif
}
