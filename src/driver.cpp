#include "driver.h"

#include "case_triple.h"
#include "step_count.h"

#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <cerrno>
#include <climits>
#include <cstdio>

char infile[32];
char outfile[32];

namespace {

bool is_blank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Each case file gets this buffer; left to itself the runtime would look
// every new file up once more (fstat) to size one.
char file_buffer[BUFSIZ];

// Points standard output at a new, empty file called name.
bool open_file(const char *name)
{
    if (std::freopen(name, "w", stdout) == nullptr) {
        return false;
    }
    // Only a saving: should it fail, the runtime's own buffer serves.
    (void)std::setvbuf(stdout, file_buffer, _IOFBF, sizeof file_buffer);
    return true;
}

// Closes the descriptor of the file standard output is attached to, so that
// a failed close is seen (freopen would close it without a word). The
// stream itself stays for the next freopen, whose new file then takes the
// freed descriptor number: nothing is left to move or close. On Windows the
// runtime's freopen closes the file itself.
bool close_file()
{
#ifdef _WIN32
    return true;
#else
    return close(STDOUT_FILENO) == 0;
#endif
}

// Completes the file standard output is attached to: pushes the line printed
// into it and closes it. freopen would do both when standard output moves
// on, but would not say if either failed; a full device shows here.
bool finish_file(const char *name, int printed)
{
    if (printed >= 0 && std::fflush(stdout) == 0 && close_file()) {
        return true;
    }
    // Remove what was written, so that no truncated case is left looking
    // complete. The stream is let go first, as Windows cannot remove an open
    // file; whatever is not a regular file (a device the name links to, say)
    // is left alone. errno is kept for the report.
    int saved = errno;
    (void)std::fclose(stdout);
    struct stat st {};
    if (stat(name, &st) == 0 && S_ISREG(st.st_mode)) {
        // At worst the file stays; the failure is reported either way.
        (void)std::remove(name);
    }
    errno = saved;
    return false;
}

} // namespace

int read_count(std::istream &in, long long &count)
{
    int c = in.get();
    while (c != EOF && is_blank(c)) {
        c = in.get();
    }
    if (in.bad()) {
        return count_unreadable;
    }
    if (c == EOF) {
        return count_missing;
    }
    bool negative = c == '-';
    if (c == '-' || c == '+') {
        c = in.get();
    }
    // Accumulate towards the sign so that LLONG_MIN is reachable; leading
    // zeros are fine, so a long word is read to its end without storing it.
    long long value = 0;
    bool digits = false;
    bool fits = true;
    for (; c != EOF && !is_blank(c); c = in.get()) {
        if (c < '0' || c > '9') {
            return count_not_number;
        }
        digits = true;
        int d = c - '0';
        if (!fits) {
            continue;
        }
        if (negative ? value < (LLONG_MIN + d) / 10 : value > (LLONG_MAX - d) / 10) {
            fits = false;
        } else {
            value = negative ? value * 10 - d : value * 10 + d;
        }
    }
    if (in.bad()) {
        return count_unreadable;
    }
    if (!digits) {
        return count_not_number;
    }
    if (!fits) {
        return count_out_of_range;
    }
    count = value;
    return count_ok;
}

const char *run_case(long long k)
{
    // The buffers hold the longest name, so neither snprintf can cut it.
    (void)std::snprintf(infile, sizeof infile, ".%lld.in", k);
    if (!open_file(infile)) {
        return infile;
    }
    triple t = draw_case_triple();
    if (!finish_file(infile, std::printf("%lld %lld %lld\n", t[0], t[1], t[2]))) {
        return infile;
    }

    (void)std::snprintf(outfile, sizeof outfile, ".%lld.out", k);
    if (!open_file(outfile)) {
        return outfile;
    }
    if (!finish_file(outfile, std::printf("%lld\n", count_steps(t[0], t[1], t[2])))) {
        return outfile;
    }
    return nullptr;
}

const char *write_cases(long long count)
{
    if (count < 1) {
        return nullptr;
    }
    // Counted so that the largest count ends without the case number
    // overflowing.
    for (long long k = 1;; ++k) {
        if (const char *failed = run_case(k)) {
            return failed;
        }
        if (k == count) {
            return nullptr;
        }
    }
}
