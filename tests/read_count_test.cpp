#include "count.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

namespace {

using file = std::unique_ptr<std::FILE, int (*)(std::FILE *)>;

// A stream to read text from, as standard input would give it.
file holding(const char *text)
{
    file f(std::tmpfile(), std::fclose);
    if (f) {
        std::fputs(text, f.get());
        std::rewind(f.get());
    }
    return f;
}

struct count_case {
    const char *input;
    count_result status;
    long long value; // when status is count_result::ok
};

// A row's input as a test's name shows it: "\xHH" for a byte that is not
// printable ASCII.
void print_input(const char *input, std::ostream *os)
{
    *os << '"';
    for (const char *c = input; *c != '\0'; ++c) {
        auto b = static_cast<unsigned char>(*c);
        if (b >= 0x20 && b < 0x7f && b != '"' && b != '\\') {
            *os << *c;
        } else {
            const char *hex = "0123456789ABCDEF";
            *os << "\\x" << hex[b >> 4] << hex[b & 15];
        }
    }
    *os << '"';
}

void PrintTo(const count_case &c, std::ostream *os)
{
    print_input(c.input, os);
}

class counts : public ::testing::TestWithParam<count_case> {};

TEST_P(counts, reads_the_first_word)
{
    const count_case &c = GetParam();
    file in = holding(c.input);
    ASSERT_TRUE(in);
    long long value = -12345;
    int error = 0;
    count_word word{};
    EXPECT_EQ(read_count(in.get(), value, error, word), c.status) << '"' << c.input << '"';
    EXPECT_EQ(value, c.status == count_result::ok ? c.value : -12345) << '"' << c.input << '"';
}

INSTANTIATE_TEST_SUITE_P(
    table, counts,
    ::testing::Values(count_case{"12", count_result::ok, 12},
                      count_case{" \t\r\n\v\f\n7 junk", count_result::ok, 7},
                      count_case{"+5\n", count_result::ok, 5},
                      count_case{"-3", count_result::ok, -3}, count_case{"-0", count_result::ok, 0},
                      count_case{"00000000000000000000000042", count_result::ok, 42},
                      count_case{"9223372036854775807", count_result::ok, 9223372036854775807LL},
                      count_case{"-9223372036854775808", count_result::ok,
                                 -9223372036854775807LL - 1},
                      count_case{"9223372036854775808", count_result::out_of_range, 0},
                      count_case{"-9223372036854775809", count_result::out_of_range, 0},
                      count_case{"99999999999999999999999999", count_result::out_of_range, 0},
                      count_case{"", count_result::missing, 0},
                      count_case{" \n\n\t ", count_result::missing, 0},
                      count_case{"abc", count_result::not_number, 0},
                      count_case{"12abc", count_result::not_number, 0},
                      count_case{"+", count_result::not_number, 0},
                      count_case{"- 5", count_result::not_number, 0},
                      count_case{"+-5", count_result::not_number, 0},
                      // a word too large to fit is still checked to its end
                      count_case{"99999999999999999999x", count_result::not_number, 0}));

TEST(counts_file, stops_after_the_first_word)
{
    file in = holding("  3 rest of input");
    ASSERT_TRUE(in);
    long long value = 0;
    int error = 0;
    count_word word{};
    ASSERT_EQ(read_count(in.get(), value, error, word), count_result::ok);
    char rest[32] = "";
    ASSERT_NE(std::fgets(rest, sizeof rest, in.get()), nullptr);
    EXPECT_STREQ(rest, "rest of input");
}

// The word a message shows: as read, up to what it can hold, and no
// further into the input than that for a word that is no number.
struct word_case {
    const char *input;
    const char *shown;
    bool cut;
    const char *rest; // what is left to read after the call
};

void PrintTo(const word_case &c, std::ostream *os)
{
    print_input(c.input, os);
}

class words : public ::testing::TestWithParam<word_case> {};

TEST_P(words, keep_the_start_of_the_word)
{
    const word_case &c = GetParam();
    file in = holding(c.input);
    ASSERT_TRUE(in);
    long long value = 0;
    int error = 0;
    count_word word{};
    (void)read_count(in.get(), value, error, word);
    EXPECT_EQ(std::string(word.text, word.length), c.shown) << '"' << c.input << '"';
    EXPECT_EQ(word.cut, c.cut) << '"' << c.input << '"';
    char rest[64] = "";
    (void)std::fgets(rest, sizeof rest, in.get());
    EXPECT_STREQ(rest, c.rest) << '"' << c.input << '"';
}

INSTANTIATE_TEST_SUITE_P(
    table, words,
    ::testing::Values(word_case{"  12abc rest", "12abc", false, "rest"},
                      word_case{"\xEF\xBB\xBF"
                                "12\n",
                                "\xEF\xBB\xBF"
                                "12",
                                false, ""},
                      word_case{"- 5", "-", false, "5"},
                      word_case{"99999999999999999999999 x", "99999999999999999999999", false, "x"},
                      // 40 bytes: 32 kept, the 33rd shows the cut, the rest stays
                      word_case{"abcdefghijklmnopqrstuvwxyz0123456789ABCD",
                                "abcdefghijklmnopqrstuvwxyz012345", true, "789ABCD"},
                      // a number is read to its end however long
                      word_case{"1234567890123456789012345678901234567890 x",
                                "12345678901234567890123456789012", true, "x"}));

// A word in quotes, as a message shows it.
std::string shown(const char *bytes, std::size_t length, bool cut)
{
    char out[quoted_size];
    return quote(out, bytes, length, cut);
}

TEST(quoting, escapes_what_is_not_printable_ascii)
{
    EXPECT_EQ(shown("12", 2, false), "'12'");
    EXPECT_EQ(shown("\xEF\xBB\xBF"
                    "12",
                    5, false),
              "'\\xEF\\xBB\\xBF12'");
    EXPECT_EQ(shown("a'b\\c\x01\x7f", 7, false), "'a\\'b\\\\c\\x01\\x7F'");
    EXPECT_EQ(shown("abc", 3, true), "'abc'...");
}

TEST(quoting, cuts_a_long_word_and_fits_the_widest)
{
    // 40 bytes that each take four characters: the first 32 are shown.
    std::string word(40, '\x01');
    std::string want = "'";
    for (int i = 0; i < 32; ++i) {
        want += "\\x01";
    }
    EXPECT_EQ(shown(word.data(), word.size(), false), want + "'...");
    EXPECT_EQ(shown(word.data(), 32, true), want + "'...");
}

TEST(counts_file, unreadable_input)
{
#ifdef _WIN32
    GTEST_SKIP() << "Wine's runtime ends a read of a write-only stream without setting its error "
                    "indicator, so no read error can be made here";
#endif
    // A stream open for writing only cannot be read.
    const char *name = "read_count_test.tmp";
    file in(std::fopen(name, "w"), std::fclose);
    ASSERT_TRUE(in);
    long long value = 0;
    int error = 0;
    count_word word{};
    EXPECT_EQ(read_count(in.get(), value, error, word), count_result::unreadable);
    EXPECT_NE(error, 0) << "a reason is always given";
    in.reset();
    std::remove(name);
}

} // namespace
