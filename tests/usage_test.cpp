// The help text of both platforms' programs, held to the texts the
// end-to-end rows expect of --help: the Windows one is checked here on
// every build, not only where the Windows program runs.
#include "help_texts.h"
#include "usage.h"

#include <gtest/gtest.h>

#include <string>

TEST(usage, posix_is_help_txt)
{
    EXPECT_EQ(std::string(usage_posix), std::string(help_txt)) << "tests/e2e/help.txt";
}

TEST(usage, windows_is_help_windows_txt)
{
    EXPECT_EQ(std::string(usage_windows), std::string(help_windows_txt))
        << "tests/e2e/help-windows.txt";
}
