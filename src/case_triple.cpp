#include "case_triple.h"

#include <algorithm>
#include <cstdint>

namespace {
// The Windows runtime's linear congruential generator, which starts at 1.
std::uint32_t draw_state = 1;
} // namespace

// The next draw, 0..32767; for the tests too (tests/hooks.h).
int draw()
{
    draw_state = draw_state * 214013U + 2531011U;
    return static_cast<int>((draw_state >> 16) & 0x7fffU);
}

// For tests alone (tests/hooks.h): the draw source back at its start.
void rewind_draws()
{
    draw_state = 1;
}

triple draw_case_triple()
{
    // The order of the nine draws is part of the output: std::generate takes
    // them one after another, first element to last.
    std::array<long long, 9> d{};
    std::generate(d.begin(), d.end(), draw);
    triple t = {
        (d[0] * 100 + d[1]) % 10 + 1,
        (d[2] * 100 + d[3]) % 100 + 1,
        (d[4] * 1000000 + d[5] * d[6] + d[7] * 10000 + d[8]) % 1000000000 + 1,
    };
    std::sort(t.begin(), t.end());
    return t;
}
