#include "step_count.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct steps_case {
    long long x, y, limit, steps;
};

void PrintTo(const steps_case &c, std::ostream *os)
{
    *os << c.x << ' ' << c.y << ' ' << c.limit << " gives " << c.steps;
}

class steps : public ::testing::TestWithParam<steps_case> {};

TEST_P(steps, counts_until_one_value_passes_the_limit)
{
    const steps_case &c = GetParam();
    EXPECT_EQ(count_steps(c.x, c.y, c.limit), c.steps);
}

INSTANTIATE_TEST_SUITE_P(examples, steps,
                         ::testing::Values(steps_case{1, 1, 1, 1},
                                           // 1 2 -> 3 2: reaching the limit does not stop
                                           steps_case{1, 2, 3, 2}, steps_case{5, 5, 5, 1},
                                           steps_case{2, 3, 4, 1}, steps_case{3, 3, 10, 3},
                                           // the smaller value grows, whichever it is
                                           steps_case{7, 2, 20, 3},
                                           steps_case{10, 100, 1000000000, 35},
                                           // the largest count the case ranges allow
                                           steps_case{1, 1, 1000000000, 43}));

// Over the whole range of the first two values, 43 steps is the most and
// nothing overflows on the way.
TEST(steps_range, never_above_43_for_case_values)
{
    long long most = 0;
    for (long long x = 1; x <= 10; ++x) {
        for (long long y = x; y <= 100; ++y) {
            long long n = count_steps(x, y, 1000000000);
            EXPECT_GE(n, 1);
            most = n > most ? n : most;
        }
    }
    EXPECT_EQ(most, 43);
}

} // namespace
