// The mail-to address: the subject and footer, line breaks as %0A, and the
// characters that would end or change the address encoded, so the mail
// program gets the note whole.
#include <gtest/gtest.h>

#include <string>

#include "planner/text/MailText.h"

namespace planner {
namespace {

const std::string kFooter =
    "%0A%0A%0A-----------------------------------%0Aby%20Dorvel%20傳送%0A"
    "https%3A%2F%2Fwww.orvana.example%2F%0A-----------------------------------%0A"
    "2024%2F3%2F5%20上午%209%20點%2030%20分";

TEST(MailTextTest, TwoLinesAreTheBodyFollowedByTheFooter) {
    EXPECT_EQ(MailSubject(2024, 3, 5, 1), "Dorvel 傳送記事(2024/3/5-1)");
    EXPECT_EQ(
        MailAddress(MailSubject(2024, 3, 5, 1), "A\r\nB", "2024/3/5 上午 9 點 30 分"),
        "mailto:?att:filename=&subject=Dorvel%20傳送記事%282024%2F3%2F5-1%29&body=A%0AB" + kFooter);
}

TEST(MailTextTest, CharactersThatWouldCutTheAddressAreEncoded) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    const Case cases[] = {
        {"a&b", "a%26b"},
        {"#1 ?", "%231%20%3F"},
        {"100% off", "100%25%20off"},
        {"x=1&subject=y", "x%3D1%26subject%3Dy"},
        {"one\ntwo\r\nthree", "one%0Atwo%0Athree"},
        {"\r\n\r\n", "%0A%0A"},
        {"lone\rCR", "lone%0DCR"},
        {"中文-._~", "中文-._~"},
        {"'\"<>+", "%27%22%3C%3E%2B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MailtoEncode(c.text), c.encoded);
    }
    const std::string address = MailAddress("s", "a&b#c?d%e", "t");
    EXPECT_EQ(address.find('#'), std::string::npos);
    EXPECT_EQ(address.find('?'), address.find("?att:"));  // the query's only "?"
    EXPECT_NE(address.find("&body=a%26b%23c%3Fd%25e%0A"), std::string::npos);
}

}  // namespace
}  // namespace planner
