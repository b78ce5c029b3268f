#include "signals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Each stop a Windows program receives is caught: Ctrl-C, Ctrl-Break and
// SIGTERM. Wine sends a program only Ctrl-C from outside, so the runtime's
// own raise stands in for the console here. The runtime puts the default
// action back before it calls the handler, so each is raised once.
TEST(stop_handler, catches_every_windows_stop)
{
    catch_signals();
    for (int sig : {SIGINT, SIGBREAK, SIGTERM}) {
        ASSERT_EQ(std::raise(sig), 0);
        EXPECT_EQ(caught_signal(), sig) << "signal " << sig;
    }
}

} // namespace
