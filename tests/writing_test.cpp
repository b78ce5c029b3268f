#include "writing.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file opened through a link notes the link and whether the open made
// its target; the next file's open forgets both, so that its own failure
// or give-up is not said as through the link before.
TEST(file_mark, the_next_open_forgets_the_link_of_the_file_before)
{
    std::string link = testing::TempDir() + "casegen-writing-test-link";
    (void)unlink(link.c_str());
    ASSERT_EQ(symlink("nowhere", link.c_str()), 0);
    struct stat at {};
    ASSERT_EQ(lstat(link.c_str(), &at), 0);

    mark_file(".1.in", phase::opening);
    mark_through(link.c_str());
    mark_created(true);
    EXPECT_TRUE(is_the_link(at));
    EXPECT_TRUE(target_created());

    mark_file(".1.out", phase::opening);
    EXPECT_FALSE(is_the_link(at));
    EXPECT_FALSE(target_created());
    (void)unlink(link.c_str());
}

} // namespace
