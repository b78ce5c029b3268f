#include "case_triple.h"
#include "hooks.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The n-th draw (from 1) of the Windows runtime's unseeded rand(), found by
// composing the generator's affine step with itself (square and multiply)
// instead of stepping n times.
int nth_draw(std::uint64_t n)
{
    std::uint32_t mul = 1, add = 0;                        // the map taken so far
    std::uint32_t step_mul = 214013U, step_add = 2531011U; // the map for 2^i steps
    for (; n != 0; n >>= 1) {
        if ((n & 1U) != 0) {
            mul = mul * step_mul;
            add = add * step_mul + step_add;
        }
        step_add = step_add * step_mul + step_add;
        step_mul = step_mul * step_mul;
    }
    std::uint32_t state = 1U * mul + add;
    return static_cast<int>((state >> 16) & 0x7fffU);
}

TEST(draws, start_as_the_windows_runtime)
{
    const int first[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    rewind_draws();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(draw(), first[i]) << "draw " << i + 1;
    }
    for (std::uint64_t n = 1; n <= 10; ++n) {
        EXPECT_EQ(nth_draw(n), first[n - 1]) << "jump-ahead check, draw " << n;
    }
}

TEST(draws, agree_with_jump_ahead_far_on)
{
    rewind_draws();
    int d = 0;
    for (int n = 1; n <= 1000000; ++n) {
        d = draw();
        if (n % 99991 == 0) {
            ASSERT_EQ(d, nth_draw(static_cast<std::uint64_t>(n))) << "draw " << n;
        }
    }
    EXPECT_EQ(d, nth_draw(1000000));
}

// From the first nine draws by hand: (41*100 + 18467) % 10 + 1 = 8,
// (6334*100 + 26500) % 100 + 1 = 1, and
// (19169*10^6 + 15724*11478 + 29358*10^4 + 26962) % 10^9 + 1 = 643087035.
TEST(triples, first_case_is_known)
{
    rewind_draws();
    EXPECT_EQ(draw_case_triple(), (triple{1, 8, 643087035}));
}

TEST(triples, take_exactly_nine_draws)
{
    rewind_draws();
    for (int k = 0; k < 1000; ++k) {
        draw_case_triple();
    }
    EXPECT_EQ(draw(), nth_draw(9001));
}

TEST(triples, ranges_and_order)
{
    rewind_draws();
    bool equal_members = false;
    for (int k = 0; k < 200000; ++k) {
        triple t = draw_case_triple();
        ASSERT_GE(t[0], 1);
        ASSERT_LE(t[0], t[1]);
        ASSERT_LE(t[1], t[2]);
        ASSERT_LE(t[0], 10);
        ASSERT_LE(t[1], 100);
        ASSERT_LE(t[2], 1000000000);
        equal_members = equal_members || t[0] == t[1];
    }
    EXPECT_TRUE(equal_members) << "equal members occur in the sequence";
}

} // namespace
