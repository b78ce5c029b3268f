// casegen: reads a case count from standard input and writes the numbered
// test cases .1.in, .1.out, .2.in, ... into the current directory, or, with
// --check, proves that the directory holds them unaltered.
#include "check.h"
#include "count.h"
#include "driver.h"
#include "signals.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Exit statuses.
const int exit_file = 1;  // a file could not be written, or a check found a bad one
const int exit_input = 2; // no usable case count on standard input, or a bad argument

const char usage[] = "usage: casegen [--check] < count\n"
                     "Writes the test cases .1.in, .1.out, ... up to the count read from standard\n"
                     "input into the current directory.\n"
                     "\n"
                     "  --check      compare cases 1 to the count in the current directory, byte\n"
                     "               for byte, with what casegen writes; name each file that is\n"
                     "               missing or differs, and exit 1 if any is\n"
#ifdef _WIN32
                     "  -h, --help, /?\n"
                     "               print this help and exit\n"
#else
                     "  -h, --help   print this help and exit\n"
#endif
                     "  --version    print the version and exit\n";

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
        return fail(exit_file, "standard output", std::strerror(errno != 0 ? errno : EIO));
    }
    return 0;
}

bool is(const char *arg, const char *option)
{
    return std::strcmp(arg, option) == 0;
}

// Refuses an argument casegen does not take: an unknown option, or any
// other word.
int refuse(const char *arg, bool first)
{
    std::string shown = quoted(arg, std::strlen(arg), false);
    std::string why = "unexpected argument " + shown;
    if (first && arg[0] == '-' && arg[1] != '\0') {
        why = "unknown option " + shown + " (see casegen --help)";
    } else if (arg[0] != '-') {
        why += " (the count is read from standard input)";
    }
    (void)std::fprintf(stderr, "casegen: %s\n", why.c_str());
    return exit_input;
}

// A refused count word, shown as read.
int bad_count(const char *why, const count_word &word)
{
    std::string text = why;
    text += ": ";
    text += quoted(word.text, word.length, word.cut);
    return fail(exit_input, "case count", text.c_str());
}

} // namespace

int main(int argc, char **argv)
{
    bool check = false;
    if (argc > 1) {
        const char *arg = argv[1];
        bool help = is(arg, "--help") || is(arg, "-h");
#ifdef _WIN32
        help = help || is(arg, "/?");
#endif
        if (!help && !is(arg, "--version") && !is(arg, "--check")) {
            return refuse(arg, true);
        }
        if (argc > 2) {
            return refuse(argv[2], false);
        }
        if (help) {
            return print(usage);
        }
        if (is(arg, "--version")) {
            return print("casegen " CASEGEN_VERSION "\n");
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
    switch (read_count(stdin, count, error, word)) {
    case count_result::ok:
        break;
    case count_result::missing:
        return fail(exit_input, "standard input", "no case count");
    case count_result::not_number:
        return bad_count("not a whole number", word);
    case count_result::out_of_range:
        return bad_count("out of range", word);
    case count_result::unreadable:
        return fail(exit_input, "standard input", std::strerror(error));
    }

    if (check) {
        // Nothing to leave whole: a signal ends a check at once.
        return check_cases(count) ? 0 : exit_file;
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
    if (f.name != nullptr) {
        // The write's reason, and the removal's if that failed too, each
        // from its own call.
        std::string why = std::strerror(f.error);
        if (f.kept != 0) {
            why += " (not removed: ";
            why += std::strerror(f.kept);
            why += ")";
        }
        return fail(exit_file, f.name, why.c_str());
    }
    if (int sig = caught_signal()) {
        end_by_signal(sig);
    }
    return 0;
}
