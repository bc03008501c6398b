// Opening links through the shell: the link opens on a thread of its own,
// and a link the shell cannot open takes nothing down with it.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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

TEST(OpenLink, OpensOnAThreadOfItsOwnAndOutlivesWhatItCannotOpen) {
    const std::string folder = JoinPath(ExecutableFolder(), "open-link-test");
    ASSERT_TRUE(CreateFolders(folder));
    const std::string script = JoinPath(folder, "mark.cmd");
    const std::string mark = JoinPath(folder, "opened.txt");
    DeleteFileW(Widen(mark).c_str());
    {
        // A command script stands in for a browser: opening it leaves a mark.
        std::ofstream out(std::filesystem::path(Widen(script)), std::ios::binary);
        out << "@echo opened> \"" << mark << "\"\r\n";
    }

    // Links the shell cannot open, even text that is no UTF-8, end quietly
    // on their threads; the process lives on to see the next one open.
    OpenLink(JoinPath(folder, "missing.html"));
    OpenLink(std::string("\xFF\xFE\xFD"));
    OpenLink(script);
    EXPECT_TRUE(WaitFor([&] { return FileExists(mark); }, 30s));

    DeleteFileW(Widen(mark).c_str());
    DeleteFileW(Widen(script).c_str());
    RemoveDirectoryW(Widen(folder).c_str());
}

}  // namespace
}  // namespace platform::win
