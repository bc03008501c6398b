// Which addresses from data may reach the shell, and as what.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/text/WebAddress.h"

namespace platform::text {
namespace {

struct Case {
    std::string text;
    std::optional<std::string> opened;  // nothing: refused
};

TEST(SafeWebAddress, OpensWebAndMailAddressesOnly) {
    const Case cases[] = {
        // Web and mail addresses, the scheme in any case, as they are.
        {"http://www.velkor.com.tw/", "http://www.velkor.com.tw/"},
        {"HTTPS://Example.org/a?b=c#d", "HTTPS://Example.org/a?b=c#d"},
        {"hTtP://127.0.0.1:8080", "hTtP://127.0.0.1:8080"},
        {"mailto:service@velkor.com.tw?subject=Quenta 建議事項",
         "mailto:service@velkor.com.tw?subject=Quenta 建議事項"},
        {"MAILTO:a@b", "MAILTO:a@b"},
        {"http://例子.台灣/路徑", "http://例子.台灣/路徑"},
        // A "www." address opens as a web address.
        {"www.velkor.com.tw", "http://www.velkor.com.tw"},
        {"WWW.velkor.com.tw/x?y", "http://WWW.velkor.com.tw/x?y"},
        // Paths, shares and programs.
        {"C:\\Windows\\System32\\cmd.exe", std::nullopt},
        {"c:/windows/system32/cmd.exe", std::nullopt},
        {"\\\\server\\share\\x.exe", std::nullopt},
        {"//server/share/x.exe", std::nullopt},
        {"cmd.exe", std::nullopt},
        {"..\\..\\x.bat", std::nullopt},
        {"%SystemRoot%\\notepad.exe", std::nullopt},
        // Other schemes, and the allowed ones half written.
        {"file:///C:/Windows/System32/cmd.exe", std::nullopt},
        {"FILE://server/share", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"vbscript:msgbox", std::nullopt},
        {"ms-settings:", std::nullopt},
        {"shell:startup", std::nullopt},
        {"search-ms:query=x", std::nullopt},
        {"ftp://example.org/", std::nullopt},
        {"httpx://example.org/", std::nullopt},
        {"http:example.org", std::nullopt},
        {"http:/example.org", std::nullopt},
        {"http://", std::nullopt},
        {"http:///etc", std::nullopt},
        {"https://?q", std::nullopt},
        {"mailto:", std::nullopt},
        {"www.", std::nullopt},
        {"www./x", std::nullopt},
        {"wwwx.example.org", std::nullopt},
        {"", std::nullopt},
        // A backslash leads browsers and the shell to shares.
        {"http:\\\\server\\share", std::nullopt},
        {"http://example.org\\..\\x", std::nullopt},
        // Spaces at either end, control characters, invisible marks.
        {" http://example.org/", std::nullopt},
        {"http://example.org/ ", std::nullopt},
        {"\thttp://example.org/", std::nullopt},
        {"\xE3\x80\x80http://example.org/", std::nullopt},  // U+3000
        {"http://example.org/\xC2\xA0", std::nullopt},      // U+00A0
        {"http://example.org/\r\nC:\\x.exe", std::nullopt},
        {std::string("http://example.org/\0.exe", 24), std::nullopt},
        {"http://example.org/\x7F", std::nullopt},
        {"http://example.org/\xC2\x85", std::nullopt},  // U+0085
        {"http://example.org/\xE2\x80\xAE"
         "exe.txt",
         std::nullopt},                                     // U+202E
        {"\xE2\x80\x8Bhttp://example.org/", std::nullopt},  // U+200B
        {"\xEF\xBB\xBFhttp://example.org/", std::nullopt},  // U+FEFF
        // Not UTF-8: a lone byte, an overlong slash, a surrogate, a cut end.
        {"http://example.org/\xFF", std::nullopt},
        {"http://example.org/\xC0\xAF", std::nullopt},
        {"http://example.org/\xED\xA0\x80", std::nullopt},
        {"http://example.org/\xE4\xB8", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SafeWebAddress(c.text), c.opened) << c.text;
}

}  // namespace
}  // namespace platform::text
