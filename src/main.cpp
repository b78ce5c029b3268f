// casegen: reads a case count from standard input and writes the numbered
// test cases .1.in, .1.out, .2.in, ... into the current directory, or, with
// --check, proves that the directory holds them unaltered.
#include "case_files.h"
#include "check.h"
#include "count.h"
#include "driver.h"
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

int fail(int status, const char *what, const char *why)
{
    // A message that cannot be written has nowhere else to go.
    (void)std::fprintf(stderr, "casegen: %s: %s\n", what, why);
    return status;
}

// Prints text on standard output, for --help and --version.
int print(const char *text)
{
    errno = 0;
    if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        return fail(exit_failure, "standard output", std::strerror(errno != 0 ? errno : EIO));
    }
    return 0;
}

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

// Refuses arg, shown as a count word is: "casegen: WHAT 'ARG' (WHY)".
int refused(const char *what, const char *arg, const char *why)
{
    char shown[quoted_size];
    (void)std::fprintf(stderr, "casegen: %s %s (%s)\n", what,
                       quote(shown, arg, std::strlen(arg), false), why);
    return exit_refused;
}

const char word_why[] = "the count is read from standard input";

// Refuses an argument before "--" that casegen does not take: a second
// option (second: arg follows an option), an unknown option, or a word.
int refuse(const char *arg, bool second)
{
    if (second && is_option(arg)) {
        return refused("unexpected option", arg, "casegen takes one option");
    }
    if (arg[0] == '-' && arg[1] != '\0') {
        return refused("unknown option", arg, "see casegen --help");
    }
    return refused("unexpected argument", arg, word_why);
}

// A refused count word, shown as read.
int bad_count(const char *why, const count_word &word)
{
    char shown[quoted_size];
    (void)std::fprintf(stderr, "casegen: case count: %s: %s\n", why,
                       quote(shown, word.text, word.length, word.cut));
    return exit_refused;
}

// Prints the line that names a case file left, and why (see left_line):
// for a failure, with failed its reason, else for a give-up.
void say_left(const char *name, const char *failed, int why)
{
    char line[256];
    std::size_t length =
        left_line(line, sizeof line, name, failed, why, why > 0 ? std::strerror(why) : nullptr);
    (void)std::fwrite(line, 1, length, stderr);
}

// A case file that could not be written: the write's reason, and why the
// file is left if it is, each from its own call.
int bad_file(const failure &f)
{
    if (f.removal_error == 0) {
        return fail(exit_failure, f.name, std::strerror(f.error));
    }
    // strerror may hand back one buffer for every call: the first reason
    // is copied out before the second is asked for.
    char why[128];
    (void)std::snprintf(why, sizeof why, "%s", std::strerror(f.error));
    say_left(f.name, why, f.removal_error);
    return exit_failure;
}

} // namespace

int main(int argc, char **argv)
{
    // One option at most, and "--" ends the options, as for every utility;
    // no word is taken, before it or after.
    const char *option = nullptr;
    int i = 1;
    for (; i < argc; ++i) {
        if (is(argv[i], "--")) {
            ++i;
            break;
        }
        if (option != nullptr || !is_option(argv[i])) {
            return refuse(argv[i], option != nullptr);
        }
        option = argv[i];
    }
    if (i < argc) {
        return refused("unexpected argument", argv[i], word_why);
    }
    // Each option runs its own code only: one that is_option accepts and
    // nothing here handles yet is refused, as casegen does not know it.
    bool check = false;
    if (option != nullptr) {
        if (is_help(option)) {
            return print(usage);
        }
        if (is(option, "--version")) {
            return print("casegen " CASEGEN_VERSION "\n");
        }
        if (!is(option, "--check")) {
            return refused("unknown option", option, "see casegen --help");
        }
        check = true;
    }

    // The count is read through the C runtime's standard input, like all
    // else: the C++ stream objects, set up at start, would cost a short run
    // more than writing a dozen cases.
    long long count = 0;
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
        break;
    case count_result::missing:
        wait_for_late_stop();
        return fail(exit_refused, "standard input",
                    "no case count (give it as: echo 12 | casegen)");
    case count_result::not_number:
        return bad_count("not a whole number", word);
    case count_result::out_of_range:
        return bad_count("out of range", word);
    case count_result::unreadable:
        return fail(exit_refused, "standard input", std::strerror(error));
    }

    if (check) {
        // Nothing to leave whole: a stop ends a check at once, as while the
        // count was awaited.
        return check_cases(count) ? 0 : exit_failure;
    }

#ifndef _WIN32
    // A file-size limit then fails the write with EFBIG, and the file is
    // reported and removed like any other that cannot be written, instead of
    // the run being killed with the file left empty.
    (void)std::signal(SIGXFSZ, SIG_IGN);
#endif

    // Only now does a stop wait for the case in progress: one while the
    // count is awaited (typed at a terminal, say) ended casegen at once.
    catch_signals();
    failure f = write_cases(count);
    int sig = caught_signal();
    // A call that fails with EINTR once a stop has come was cut short by it
    // (a close on NFS, which SA_RESTART does not restart): the run ends as
    // the stop, with the file in progress given up. Any other failure is
    // reported as such, a stop or not.
    bool cut_short = f.name != nullptr && sig != 0 && f.error == EINTR;
    if (f.name != nullptr && !cut_short) {
        return bad_file(f);
    }
    if (cut_short && f.removal_error != 0) {
        // A case file given up by the stop that cut its call short, and left.
        say_left(f.name, nullptr, f.removal_error);
    }
    if (sig != 0) {
        end_by_signal(sig);
    }
    return 0;
}
