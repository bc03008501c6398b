/*
 * Tests that ParseServiceHosts falls back to the defaults on empty or separator-only input and
 * splits names on semicolons, commas and blanks, and that ServicePortOf keeps an in-range port but
 * otherwise uses each kind's default.
 */
#include <gtest/gtest.h>

#include "suite/net/ServiceHosts.h"

namespace suite::net {
namespace {

TEST(ServiceHosts, SettingReplacesTheDefaultsAndPorts) {
    EXPECT_EQ(ParseServiceHosts(""),
              std::vector<std::string>(kDefaultServiceHosts.begin(), kDefaultServiceHosts.end()));
    EXPECT_EQ(ParseServiceHosts(" ;, "), ParseServiceHosts(""));
    EXPECT_EQ(ParseServiceHosts("127.0.0.2"), std::vector<std::string>{"127.0.0.2"});
    // Six names yield five, because the list stops at the most hosts allowed.
    EXPECT_EQ(ParseServiceHosts("a;b, c\td;;e;f"),
              (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    // A zero or line end inside the value ends a name (found by fuzzing).
    EXPECT_EQ(ParseServiceHosts(std::string_view("127.0.0.1\0evil;b\r\n", 18)),
              (std::vector<std::string>{"127.0.0.1", "evil", "b"}));
    EXPECT_EQ(ServicePortOf(8080, ServiceKind::Message), 8080);
    // An out-of-range port falls back by kind: Message 80, Update 443, Usage 53.
    EXPECT_EQ(ServicePortOf(-32767, ServiceKind::Message), 80);
    EXPECT_EQ(ServicePortOf(0, ServiceKind::Update), 443);
    EXPECT_EQ(ServicePortOf(65536, ServiceKind::Usage), 53);
}

}  // namespace
}  // namespace suite::net
