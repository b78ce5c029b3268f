// Built for Windows only: the draw source must give what the runtime's own
// unseeded rand() gives, or the files would differ from that platform's.
#include "case_triple.h"
#include "hooks.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(runtime_rand, same_first_million_draws)
{
    rewind_draws();
    for (int n = 1; n <= 1000000; ++n) {
        int ours = draw();
        int theirs = std::rand();
        if (ours != theirs) {
            FAIL() << "draw " << n << ": " << ours << ", runtime " << theirs;
        }
    }
}

} // namespace
