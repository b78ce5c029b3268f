// casegen: reads a case count from standard input and writes the numbered
// test cases .1.in, .1.out, .2.in, ... into the current directory, or, with
// --check, proves that the directory holds them unaltered.
#include "case_files.h"
#include "check.h"
#include "count.h"
#include "driver.h"
#include "say.h"
#include "signals.h"
#include "usage.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

// Exit statuses.
const int exit_failure = 1; // a case file or standard output could not be written,
                            // or a check found a bad file
const int exit_refused = 2; // no usable case count on standard input, or a bad
                            // argument: nothing was done

#ifdef _WIN32
const char *const usage = usage_windows;
#else
const char *const usage = usage_posix;
#endif

// What the count is read from, as the messages name it.
const char *const input = "standard input";

// What the command line asks for.
enum class act { write, check, help, version, refused };

// An argument refused, in the words that say so.
struct refusal {
    const char *what;
    const char *why;
};
const refusal second_option{"unexpected option", "casegen takes one option"};
const refusal unknown_option{"unknown option", "see casegen --help"};
const refusal a_word{"unexpected argument", "the count is read from standard input"};

bool is(const char *arg, const char *option)
{
    return std::strcmp(arg, option) == 0;
}

bool is_help(const char *arg)
{
#ifdef _WIN32
    if (is(arg, "/?")) {
        return true;
    }
#endif
    return is(arg, "--help") || is(arg, "-h");
}

bool is_option(const char *arg)
{
    return is_help(arg) || is(arg, "--version") || is(arg, "--check");
}

// Says why arg is refused, shown as a count word is:
// "casegen: WHAT 'ARG' (WHY)".
act refuse(const refusal &r, const char *arg)
{
    char shown[quoted_size];
    say_refused(r.what, quote(shown, arg, std::strlen(arg), false), r.why);
    return act::refused;
}

// What the option given asks for, if any. Each option runs its own code
// only: one that is_option accepts and nothing here names is refused, as
// casegen does not know it.
act asked(const char *option)
{
    if (option == nullptr) {
        return act::write;
    }
    if (is_help(option)) {
        return act::help;
    }
    if (is(option, "--version")) {
        return act::version;
    }
    if (is(option, "--check")) {
        return act::check;
    }
    return refuse(unknown_option, option);
}

// What the command line asks for: one option at most, and "--" ends the
// options, as for every utility; no word is taken, before it or after. A
// refused argument is said here.
act parse(int argc, char **argv)
{
    const char *option = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (is(arg, "--")) {
            return i + 1 < argc ? refuse(a_word, argv[i + 1]) : asked(option);
        }
        if (!is_option(arg)) {
            return refuse(arg[0] == '-' && arg[1] != '\0' ? unknown_option : a_word, arg);
        }
        if (option != nullptr) {
            return refuse(second_option, arg);
        }
        option = arg;
    }
    return asked(option);
}

// Prints text on standard output, for --help and --version.
int print(const char *text)
{
    errno = 0;
    if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        say_error("standard output", reason());
        return exit_failure;
    }
    return 0;
}

// A refused count word, shown as read.
int bad_count(const char *why, const count_word &word)
{
    char shown[quoted_size];
    say("case count", why, quote(shown, word.text, word.length, word.cut));
    return exit_refused;
}

// Reads the count from standard input, with the stops caught from here
// on: returns 0, or the status of a refusal, said. Read through the C
// runtime's standard input, like all else: the C++ stream objects, set up
// at start, would cost a short run more than writing a dozen cases.
int read_the_count(long long &count)
{
    int error = 0;
    count_word word{};
    await_count_signals();
    count_result got = read_count(stdin, count, error, word);
#ifndef _WIN32
    // A seekable standard input is set back to just after what was used,
    // now, so that a later command sharing it finds the rest whatever the
    // end of casegen: at exit the runtime would do it too, but not when a
    // signal ends the run. On a pipe or a terminal there is nothing to set.
    // (POSIX defines fflush on an input stream so; Windows does not.)
    // cppcheck-suppress fflushOnInputStream
    (void)std::fflush(stdin);
#endif
    switch (got) {
    case count_result::ok:
        return 0;
    case count_result::missing:
        wait_for_late_stop();
        say(input, "no case count (give it as: echo 12 | casegen)");
        break;
    case count_result::not_number:
        return bad_count("not a whole number", word);
    case count_result::out_of_range:
        return bad_count("out of range", word);
    case count_result::unreadable:
        say_error(input, error);
        break;
    }
    return exit_refused;
}

// Writes the cases, a stop from here on waiting for the case in progress.
failure run(long long count)
{
#ifndef _WIN32
    // A file-size limit then fails the write with EFBIG, and the file is
    // reported and removed like any other that cannot be written, instead of
    // the run being killed with the file left empty.
    (void)std::signal(SIGXFSZ, SIG_IGN);
#endif
    catch_signals();
    return write_cases(count);
}

// The end of a run: a case file that failed said, with the file left if it
// is, or the end by the stop that came.
int end(const failure &f)
{
    int sig = caught_signal();
    // A call that fails with EINTR once a stop has come was cut short by it
    // (a close on NFS, which SA_RESTART does not restart): the run ends as
    // the stop, with the file in progress given up. Any other failure is
    // reported as such, a stop or not.
    bool cut_short = f.name != nullptr && sig != 0 && f.error == EINTR;
    if (f.name != nullptr && !cut_short) {
        if (f.removal_error == 0) {
            say_error(f.name, f.error);
        } else {
            say_left(f.name, f.error, f.removal_error, false);
        }
        return exit_failure;
    }
    if (cut_short && f.removal_error != 0) {
        say_left(f.name, 0, f.removal_error, false);
    }
    if (sig != 0) {
        end_by_signal(sig);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    act what = parse(argc, argv);
    switch (what) {
    case act::refused:
        return exit_refused;
    case act::help:
        return print(usage);
    case act::version:
        return print("casegen " CASEGEN_VERSION "\n");
    case act::check:
    case act::write:
        break;
    }
    long long count = 0;
    if (int refused = read_the_count(count); refused != 0) {
        return refused;
    }
    if (what == act::check) {
        // Nothing to leave whole: a stop ends a check at once, as while the
        // count was awaited.
        return check_cases(count) ? 0 : exit_failure;
    }
    return end(run(count));
}
