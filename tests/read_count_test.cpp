#include "count.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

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

class counts : public ::testing::TestWithParam<count_case> {};

TEST_P(counts, reads_the_first_word)
{
    const count_case &c = GetParam();
    file in = holding(c.input);
    ASSERT_TRUE(in);
    long long value = -12345;
    int error = 0;
    EXPECT_EQ(read_count(in.get(), value, error), c.status) << '"' << c.input << '"';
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
    ASSERT_EQ(read_count(in.get(), value, error), count_result::ok);
    char rest[32] = "";
    ASSERT_NE(std::fgets(rest, sizeof rest, in.get()), nullptr);
    EXPECT_STREQ(rest, "rest of input");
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
    EXPECT_EQ(read_count(in.get(), value, error), count_result::unreadable);
    EXPECT_NE(error, 0) << "a reason is always given";
    in.reset();
    std::remove(name);
}

} // namespace
