#include "case_triple.h"

#include <algorithm>
#include <cstdint>

namespace {
// The Windows runtime's linear congruential generator, which starts at 1.
std::uint32_t draw_state = 1;
}

int draw()
{
    draw_state = draw_state * 214013U + 2531011U;
    return static_cast<int>((draw_state >> 16) & 0x7fffU);
}

void rewind_draws()
{
    draw_state = 1;
}

triple draw_case_triple()
{
    // One draw a statement: the order of the nine draws is part of the output.
    long long d[9];
    for (long long &v : d) {
        v = draw();
    }
    triple t = {
        (d[0] * 100 + d[1]) % 10 + 1,
        (d[2] * 100 + d[3]) % 100 + 1,
        (d[4] * 1000000 + d[5] * d[6] + d[7] * 10000 + d[8]) % 1000000000 + 1,
    };
    std::sort(t.begin(), t.end());
    return t;
}
