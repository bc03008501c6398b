// Opening links through the shell: only a web or mail address is opened,
// on a thread of its own, and nothing the caller passes takes it down.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/ui/testing/Wait.h"
#include "platform/win/Files.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/Shell.h"
#include "platform/win/WideText.h"

namespace platform::win {
namespace {

using namespace std::chrono_literals;
using platform::ui::testing::WaitFor;

std::string ReadAll(const std::string& path) {
    std::ifstream in(std::filesystem::path(Widen(path)), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(OpenLink, OpensAWebAddressAndNeverAPathOrAProgram) {
    const std::string folder = JoinPath(ExecutableFolder(), "open-link-test");
    ASSERT_TRUE(CreateFolders(folder));
    const std::string script = JoinPath(folder, "mark.cmd");
    const std::string mark = JoinPath(folder, "opened.txt");
    const std::string log = JoinPath(folder, "links.txt");
    DeleteFileW(Widen(mark).c_str());
    DeleteFileW(Widen(log).c_str());
    {
        // A command script: opening it would leave a mark.
        std::ofstream out(std::filesystem::path(Widen(script)), std::ios::binary);
        out << "@echo opened> \"" << mark << "\"\r\n";
    }

    // With the shell itself: a program, a missing file and text that is no
    // UTF-8 are refused before any thread starts.
    EXPECT_FALSE(OpenLink(script));
    EXPECT_FALSE(OpenLink(JoinPath(folder, "missing.html")));
    EXPECT_FALSE(OpenLink(std::string("\xFF\xFE\xFD")));

    // Recording instead of opening: only the web address arrives, as the
    // address to open.
    ASSERT_TRUE(SetEnvironmentVariableW(kLinkLogVariable, Widen(log).c_str()));
    EXPECT_FALSE(OpenLink("file:///" + script));
    EXPECT_FALSE(OpenLink(" " + script));
    EXPECT_TRUE(OpenLink("www.example.org/?q=1"));
    EXPECT_TRUE(WaitFor([&] { return !ReadAll(log).empty(); }, 30s));
    SetEnvironmentVariableW(kLinkLogVariable, nullptr);
    EXPECT_EQ(ReadAll(log), "http://www.example.org/?q=1\r\n");
    EXPECT_FALSE(FileExists(mark));

    DeleteFileW(Widen(log).c_str());
    DeleteFileW(Widen(script).c_str());
    RemoveDirectoryW(Widen(folder).c_str());
}

}  // namespace
}  // namespace platform::win
