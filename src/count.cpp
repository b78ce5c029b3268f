#include "count.h"

#include <cerrno>
#include <climits>
#include <cstdio>

namespace {

bool is_blank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The reason of a read that failed: errno, or EIO where it says none.
int read_error()
{
    return errno != 0 ? errno : EIO;
}

} // namespace

count_result read_count(std::FILE *in, long long &count, int &error)
{
    // The errno of a failed read is taken as soon as the stream shows it.
    errno = 0;
    int c = std::getc(in);
    while (c != EOF && is_blank(c)) {
        c = std::getc(in);
    }
    if (std::ferror(in) != 0) {
        error = read_error();
        return count_result::unreadable;
    }
    if (c == EOF) {
        return count_result::missing;
    }
    bool negative = c == '-';
    if (c == '-' || c == '+') {
        c = std::getc(in);
    }
    // Accumulate towards the sign so that LLONG_MIN is reachable; leading
    // zeros are fine, so a long word is read to its end without storing it.
    long long value = 0;
    bool digits = false;
    bool fits = true;
    for (; c != EOF && !is_blank(c); c = std::getc(in)) {
        if (c < '0' || c > '9') {
            return count_result::not_number;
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
    if (std::ferror(in) != 0) {
        error = read_error();
        return count_result::unreadable;
    }
    if (!digits) {
        return count_result::not_number;
    }
    if (!fits) {
        return count_result::out_of_range;
    }
    count = value;
    return count_result::ok;
}
