#include "signals.h"

#include "case_files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#endif

namespace {

// Set by the handler, read by the case loop. POSIX runs the handler in the
// middle of the loop's own thread, Windows on a thread of its own: a
// lock-free atomic is safe in both.
std::atomic<int> caught{0};
static_assert(std::atomic<int>::is_always_lock_free, "a handler may only touch a lock-free atomic");

// The case file being written, its phase and, once failed, why it is
// left: for a stop that gives the case up. The name and left are stored
// before the phase, and read after it.
std::atomic<const char *> in_progress{nullptr};
static_assert(std::atomic<const char *>::is_always_lock_free,
              "a handler may only touch a lock-free atomic");
std::atomic<phase> file_phase{phase::none};
static_assert(std::atomic<phase>::is_always_lock_free,
              "a handler may only touch a lock-free atomic");
std::atomic<int> file_left{0};
// Whether the file was opened through a link that stood at its name.
std::atomic<bool> file_through{false};
static_assert(std::atomic<bool>::is_always_lock_free,
              "a handler may only touch a lock-free atomic");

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

// Names a file that a give-up leaves, and why, in one line on standard
// error (see left_line), but not into a pipe that is full (the failure's
// own message may be held there): the handler must not block. Should the
// pipe have no reader, the SIGPIPE that the write raises changes nothing
// (see giving_up).
void say_left(const char *name, int why)
{
    char line[192];
    std::size_t length = left_line(line, sizeof line, name, nullptr, why, nullptr);
    struct pollfd err {};
    err.fd = STDERR_FILENO;
    err.events = POLLOUT;
    if (poll(&err, 1, 0) == 1 && (err.revents & POLLOUT) != 0) {
        (void)write(STDERR_FILENO, line, length);
    }
}

// Sends sig to casegen itself with kill, not raise: the kernel lets a
// signal that a process sends by kill past the limit of queued signals
// (RLIMIT_SIGPENDING, counted for the user across all of the user's
// processes), and refuses a real-time one that raise sends once that queue
// is full. Should even kill fail, casegen ends at once with the status a
// shell gives for an end by sig: it must not go on as if no stop had come.
void send_self(int sig)
{
    if (kill(getpid(), sig) != 0) {
        _exit(128 + sig);
    }
}

// Set once the give-up has begun. The signals that are pending when it is
// done (the first stop, sent again with its default action; a SIGPIPE from
// its line; any other stop meanwhile) are taken once the handler returns,
// lower numbers first: a handler run for any of them then does nothing, so
// that the first stop ends casegen and the give-up never starts again.
// Only the handler touches it, and no two of its runs overlap.
volatile std::sig_atomic_t giving_up = 0;

// Gives up the case in progress: its file is removed as its phase allows,
// a file left is named, and casegen ends by the first stop, as if it had
// not been caught. That signal is blocked in the handler and is taken as
// soon as the handler returns. The lookups are made here, not by the
// writer: they cost a run nothing.
void give_up()
{
    giving_up = 1;
    phase p = file_phase.load();
    const char *name = in_progress.load();
    bool through = file_through.load();
    int left = 0;
    switch (p) {
    case phase::none:
        break;
    case phase::opening:
        // While the open still waits (a lease being broken, a FIFO no one
        // reads), standard output has no file, and whatever stands at the
        // name, an earlier run's file say, is left as it stands.
        if (fcntl(STDOUT_FILENO, F_GETFD) >= 0) {
            left = discard_open(name, through);
        }
        break;
    case phase::open:
        left = discard_open(name, through);
        break;
    case phase::closing:
        left = discard(name, through);
        break;
    case phase::failed:
        left = file_left.load();
        break;
    }
    if (left != 0) {
        say_left(name, left);
    }
    int sig = caught.load(std::memory_order_relaxed);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    (void)sigaction(sig, &dfl, nullptr);
    send_self(sig);
}

extern "C" void note_signal(int sig)
{
    if (giving_up != 0) {
        return;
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
void catch_one(int sig, const sigset_t &stops)
{
    // SA_RESTART: a write in progress finishes instead of failing with
    // EINTR. The other stops wait while the handler runs.
    struct sigaction sa {};
    sa.sa_handler = note_signal;
    sa.sa_flags = SA_RESTART;
    sa.sa_mask = stops;
    struct sigaction old {};
    if (sigaction(sig, &sa, &old) == 0 && old.sa_handler == SIG_IGN) {
        (void)sigaction(sig, &old, nullptr);
    }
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
    sigset_t stops;
    sigemptyset(&stops);
    for (int sig = 1; sig <= last_signal; ++sig) {
        if (is_stop(sig)) {
            sigaddset(&stops, sig);
        }
    }
    keep_words();
    sigset_t was;
    (void)sigprocmask(SIG_BLOCK, &stops, &was);
    for (int sig = 1; sig <= last_signal; ++sig) {
        if (sigismember(&stops, sig) == 1) {
            catch_one(sig, stops);
        }
    }
    (void)sigprocmask(SIG_SETMASK, &was, nullptr);
#endif
}

void mark_file(const char *name, phase p, int left)
{
    if (name != nullptr) {
        in_progress.store(name);
    }
    file_left.store(left);
    if (p == phase::opening) {
        file_through.store(false);
    }
    file_phase.store(p);
}

void mark_through()
{
    file_through.store(true);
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
#ifdef _WIN32
    (void)std::raise(sig);
#else
    // Sent as the give-up sends it, past a full queue of signals; taken
    // before kill returns, as sig is not blocked here.
    send_self(sig);
#endif
    // Not reached: the default action of each caught signal ends the program.
    std::_Exit(128 + sig);
}
