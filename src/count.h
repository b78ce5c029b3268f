// Reading the case count from standard input.
#ifndef CASEGEN_COUNT_H
#define CASEGEN_COUNT_H

#include <cstddef>
#include <cstdio>

// What read_count found.
enum class count_result {
    ok,           // count holds the number
    missing,      // no word at all before the end of input
    not_number,   // the first word is not an optional sign and digits
    out_of_range, // a number outside the signed 64-bit range
    unreadable    // the input could not be read; error says why
};

// The most bytes of a word that a message shows, and the room the shown
// word takes in quotes: each byte may take four characters (\xHH), and the
// quotes, "..." and the terminating null come on top.
const std::size_t shown_bytes = 32;
const std::size_t quoted_size = 4 * shown_bytes + sizeof "''...";

// The start of the first word, as read, for messages: its first length
// bytes (at most shown_bytes), and whether the word went on beyond them.
struct count_word {
    char text[shown_bytes];
    std::size_t length;
    bool cut;
};

// Reads the case count: the first white-space-delimited word of in, an
// optional sign and decimal digits within the signed 64-bit range. Leading
// white space is skipped; nothing after the first word is looked at (and
// of a word that is no number, no more than word can show). count is set
// only when the result is ok, error (an errno value) only when it is
// unreadable; word is always set.
count_result read_count(std::FILE *in, long long &count, int &error, count_word &word);

// Writes the first length bytes (at most shown_bytes) in quotes into out,
// for a message: every byte that is not printable ASCII, and the quote and
// the backslash, written as escapes (\xEF, \', \\), and "..." after the
// closing quote when cut. Returns out.
const char *quote(char (&out)[quoted_size], const char *bytes, std::size_t length, bool cut);

#endif
