// What the programs may take for granted about the Windows they run on, as
// the test harness sets it up to match the users' Traditional-Chinese
// systems.
#include <windows.h>

#include <gtest/gtest.h>

namespace platform::win {
namespace {

TEST(Environment, AnsiCodePageIsBig5) {
    // INI files written by the system and by the suite's installer are in
    // the ANSI code page, which on the users' systems is 950.
    EXPECT_EQ(GetACP(), 950u);
}

}  // namespace
}  // namespace platform::win
