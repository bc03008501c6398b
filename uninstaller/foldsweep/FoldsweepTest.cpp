// The folder remover as the uninstaller starts it: a copy of the program,
// one argument (a blank and the folder in quotes, ending with a backslash).
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/win/KnownFolders.h"
#include "platform/win/Process.h"
#include "platform/win/UniqueHandle.h"
#include "platform/win/WideText.h"

namespace uninstaller {
namespace {

namespace fs = std::filesystem;
namespace win = platform::win;

class FoldsweepTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Each test gets its own root, named after the test, beside the test executable; it is
        // cleared first so that files left by an earlier run cannot change the result.
        m_root = fs::path(win::Widen(win::ExecutableFolder())) /
                 (L"foldsweep-" + win::Widen(info->name()));
        fs::remove_all(m_root);
        // The program folder sits two levels down under a parent whose name has a blank and
        // non-ASCII characters; the tests check that the program folder goes while its neighbour
        // bin stays.
        m_program = m_root / L"Orvana 程式" / L"Dorvel";
        fs::create_directories(m_root / L"bin");
        fs::create_directories(m_program);
        // The remover runs from a copy in a sibling bin folder, so its self-deletion takes only
        // that copy and it never sits inside the folder it removes.
        m_remover = m_root / L"bin" / L"Foldsweep.exe";
        fs::copy_file(fs::path(win::Widen(win::ExecutableFolder())) / FOLDSWEEP_NAME, m_remover);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    // Runs the remover to its end; its own deletion follows shortly after.
    void RunRemover(const std::wstring& parameters) {
        const win::StartedProcess remover = win::StartProcess(m_remover.wstring(), parameters);
        ASSERT_TRUE(remover.process);
        // A failed assertion here leaves only this helper; 30 s is well above the remover's own
        // wait, retry and close times, which add up to about 9 s.
        ASSERT_EQ(WaitForSingleObject(remover.process.Get(), 30000), WAIT_OBJECT_0);
    }

    bool RemoverDeletesItself() {
        // Polls up to 100 times at 100 ms intervals, giving the self-deletion about 10 s.
        for (int i = 0; i < 100 && fs::exists(m_remover); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return !fs::exists(m_remover);
    }

    // Builds the argument as the uninstaller does: a blank, a quote, the folder, a backslash and a
    // closing quote.
    std::wstring QuotedProgramArgument() const { return L" \"" + m_program.wstring() + L"\\\""; }

    fs::path m_root;
    fs::path m_program;
    fs::path m_remover;
};

TEST_F(FoldsweepTest, RemovesTheEmptiedFolderAndItself) {
    RunRemover(QuotedProgramArgument());
    EXPECT_FALSE(fs::exists(m_program));
    EXPECT_TRUE(fs::exists(m_root / L"bin"));
    EXPECT_TRUE(RemoverDeletesItself());
}

TEST_F(FoldsweepTest, AFolderWithAUsersFileStaysWithTheFile) {
    const fs::path userFile = m_program / L"我的記事.txt";
    std::ofstream(userFile) << "keep me";
    RunRemover(QuotedProgramArgument());
    // RemoveDirectoryW fails on the non-empty folder, so the remover retries until its limit, then
    // closes and leaves the file in place.
    EXPECT_TRUE(fs::exists(userFile));
    EXPECT_TRUE(RemoverDeletesItself());
}

TEST_F(FoldsweepTest, WithoutAnArgumentRemovesNothingAndStillDeletesItself) {
    RunRemover(L"");
    EXPECT_TRUE(fs::exists(m_program));
    EXPECT_TRUE(RemoverDeletesItself());
}

TEST_F(FoldsweepTest, WaitsForAnUninstallerThatEndsLate) {
    // The uninstaller's own file disappears three seconds after the start,
    // a second after the remover's first try.
    const fs::path uninstaller = m_program / L"UnInstall.exe";
    // Timing: the first try at 2 s fails because of this file, the file goes at 3 s, and the retry
    // near 3.25 s removes the now empty folder.
    std::ofstream(uninstaller) << "still running";
    std::thread lateUninstaller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(3000));
        fs::remove(uninstaller);
    });
    RunRemover(QuotedProgramArgument());
    lateUninstaller.join();
    EXPECT_FALSE(fs::exists(m_program));
    EXPECT_TRUE(RemoverDeletesItself());
}

}  // namespace
}  // namespace uninstaller
