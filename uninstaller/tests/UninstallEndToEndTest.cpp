// The real UnInstall.exe in a staged program folder, used as a person uses
// it: the mouse presses "移除", then OK; the uninstaller, the folder remover
// and the folder are gone afterwards, and nothing outside them changed.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/text/Big5.h"
#include "platform/ui/testing/Wait.h"
#include "platform/win/IniFile.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/Process.h"
#include "platform/win/Registry.h"
#include "platform/win/UniqueHandle.h"
#include "platform/win/WideText.h"
#include "suite/SuiteConstants.h"
#include "suite/SuiteSettings.h"
#include "uninstaller/InstallList.h"
#include "uninstaller/InstallListRules.h"
#include "uninstaller/InstallListWriter.h"

namespace uninstaller {
namespace {

namespace fs = std::filesystem;
namespace win = platform::win;
using platform::ui::testing::WaitFor;
using namespace std::chrono_literals;

// A left click of the real mouse at a screen point.
void ClickScreen(POINT point) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3]{};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = static_cast<LONG>((point.x * 65535 + width / 2) / (width - 1));
        input.mi.dy = static_cast<LONG>((point.y * 65535 + height / 2) / (height - 1));
        input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    }
    inputs[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    SendInput(1, &inputs[0], sizeof(INPUT));
    std::this_thread::sleep_for(150ms);
    SendInput(2, &inputs[1], sizeof(INPUT));
}

class UninstallEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::path(win::Widen(win::ExecutableFolder())) / L"uninstall-e2e";
        Clean();
        m_own = m_root / L"Orvana 程式" / L"Dorvel";
        fs::create_directories(m_own / L"profile");
        const fs::path build(win::Widen(win::ExecutableFolder()));
        fs::copy_file(build / UNINSTALL_NAME, m_own / L"UnInstall.exe");
        fs::copy_file(build / FOLDSWEEP_NAME, m_own / L"Foldsweep.Uni");
        std::ofstream(m_own / L"Dorvel.exe") << "program";
        std::ofstream(m_own / L"Pick.mdb") << "notes";
        std::ofstream(m_root / L"其他程式.txt") << "not ours";
    }
    void TearDown() override { Clean(); }
    void Clean() {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
        fs::remove(suite::kFoldsweepCopyPath, ignored);
        win::DeleteRegistryTree(HKEY_LOCAL_MACHINE, suite::kRegMakerRoot,
                                suite::kSuiteRegistryView);
    }
    // What is left of the program folder and the remover, for a failure message.
    std::string Remains() const {
        std::string left;
        std::error_code ignored;
        if (fs::exists(m_own, ignored))
            for (const auto& entry : fs::directory_iterator(m_own, ignored))
                left += win::Narrow(entry.path().filename().wstring()) + " ";
        if (fs::exists(suite::kFoldsweepCopyPath, ignored)) left += suite::kFoldsweepCopyPath;
        return left;
    }
    std::string Own() const { return win::Narrow(m_own.wstring()) + "\\"; }

    // The list as the installer leaves it, in the registry and the file.
    void WriteList() {
        InstallListContent list;
        list.groupName = "Orvana tools";
        list.projectName = "Dorvel";
        list.windowTitle = "Dorvel";
        list.files = {Own() + "Dorvel.exe", Own() + "Pick.mdb", Own() + "UnInstall.exe",
                      Own() + "Foldsweep.Uni"};
        list.folders = {Own() + "profile", Own()};
        ASSERT_TRUE(WriteInstallList(Own(), list));
    }

    fs::path m_root;
    fs::path m_own;
};

TEST_F(UninstallEndToEndTest, RemoveThenOkLeavesNothingOfTheProgram) {
    WriteList();
    const win::StartedProcess uninstall =
        win::StartProcess((m_own / L"UnInstall.exe").wstring(), L"", m_own.wstring());
    ASSERT_TRUE(uninstall.process);

    HWND window = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] { return (window = FindWindowW(nullptr, L"Dorvel 移除精靈")) != nullptr; }, 20s));
    std::this_thread::sleep_for(500ms);  // let it paint and settle
    RECT frame{};
    ASSERT_TRUE(GetWindowRect(window, &frame));
    ASSERT_EQ(frame.right - frame.left, 572);

    // "移除" lies in the footer at (466, 280) + half its 86 x 30.
    ClickScreen({frame.left + 466 + 43, frame.top + 266 + 14 + 15});
    // The message box (290 x 74) is centred on the window; its single OK
    // button sits at (117, 48), 56 x 20.
    const POINT box{frame.left + (572 - 290) / 2, frame.top + (325 - 74) / 2};
    // The removal runs before the box shows.
    ASSERT_TRUE(WaitFor([&] { return !fs::exists(m_own / L"Dorvel.exe"); }, 10s));
    std::this_thread::sleep_for(700ms);
    ClickScreen({box.x + 117 + 28, box.y + 48 + 10});

    ASSERT_EQ(WaitForSingleObject(uninstall.process.Get(), 20000), WAIT_OBJECT_0);
    EXPECT_TRUE(
        WaitFor([&] { return !fs::exists(m_own) && !fs::exists(suite::kFoldsweepCopyPath); }, 30s))
        << "left: " << Remains();
    EXPECT_FALSE(win::RegistryKey::Open(HKEY_LOCAL_MACHINE, InstallKeyPath("Dorvel"),
                                        KEY_QUERY_VALUE | suite::kSuiteRegistryView));
    EXPECT_TRUE(fs::exists(m_root / L"其他程式.txt"));
}

}  // namespace
}  // namespace uninstaller
