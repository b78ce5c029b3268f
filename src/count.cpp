#include "count.h"

#include "say.h"

#include <cerrno>
#include <climits>
#include <cstdio>

namespace {

bool is_blank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Keeps c in word, or notes that the word went on beyond what it shows.
void keep(count_word &word, int c)
{
    if (word.length < sizeof word.text) {
        word.text[word.length++] = static_cast<char>(c);
    } else {
        word.cut = true;
    }
}

// Adds the digit d to value, towards the sign; false, and value unchanged,
// when the result would not fit.
bool add_digit(long long &value, int d, bool negative)
{
    if (negative ? value < (LLONG_MIN + d) / 10 : value > (LLONG_MAX - d) / 10) {
        return false;
    }
    value = negative ? value * 10 - d : value * 10 + d;
    return true;
}

} // namespace

count_result read_count(std::FILE *in, long long &count, int &error, count_word &word)
{
    word.length = 0;
    word.cut = false;
    // The errno of a failed read is taken as soon as the stream shows it.
    errno = 0;
    int c = std::getc(in);
    while (c != EOF && is_blank(c)) {
        c = std::getc(in);
    }
    if (std::ferror(in) != 0) {
        error = reason();
        return count_result::unreadable;
    }
    if (c == EOF) {
        return count_result::missing;
    }
    bool negative = c == '-';
    if (c == '-' || c == '+') {
        keep(word, c);
        c = std::getc(in);
    }
    // Accumulate towards the sign so that LLONG_MIN is reachable; leading
    // zeros are fine, so a long word is read to its end, but kept only as
    // far as word shows it.
    long long value = 0;
    bool digits = false;
    bool number = true;
    bool fits = true;
    for (; c != EOF && !is_blank(c); c = std::getc(in)) {
        keep(word, c);
        number = number && c >= '0' && c <= '9';
        if (!number) {
            // No number: only what the message shows is read.
            if (word.cut) {
                break;
            }
            continue;
        }
        digits = true;
        fits = fits && add_digit(value, c - '0', negative);
    }
    if (std::ferror(in) != 0) {
        error = reason();
        return count_result::unreadable;
    }
    if (!number || !digits) {
        return count_result::not_number;
    }
    if (!fits) {
        return count_result::out_of_range;
    }
    count = value;
    return count_result::ok;
}

const char *quote(char (&out)[quoted_size], const char *bytes, std::size_t length, bool cut)
{
    static const char hex[] = "0123456789ABCDEF";
    std::size_t n = 0;
    out[n++] = '\'';
    for (std::size_t i = 0; i < length && i < shown_bytes; ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\'' || b == '\\') {
            out[n++] = '\\';
            out[n++] = static_cast<char>(b);
        } else if (b >= 0x20 && b < 0x7f) {
            out[n++] = static_cast<char>(b);
        } else {
            out[n++] = '\\';
            out[n++] = 'x';
            out[n++] = hex[b >> 4];
            out[n++] = hex[b & 0xfU];
        }
    }
    out[n++] = '\'';
    if (cut || length > shown_bytes) {
        out[n++] = '.';
        out[n++] = '.';
        out[n++] = '.';
    }
    out[n] = '\0';
    return out;
}
