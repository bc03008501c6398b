// The suite's own installer, as a release ships it, downloaded and started
// by OVTupdate.exe: signed by the suite's publisher, it passes the trust
// check and, started with no parameters, shows its first page.
//
// Run by scripts/tests/installer_test.sh in its Wine prefix, with
// ORVANA_SETUP naming the OrvanaSetup.exe it packaged and signed with the
// tests' publisher certificate; not a CTest entry of its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/testing/Wait.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/Process.h"
#include "platform/win/UniqueHandle.h"
#include "platform/win/WideText.h"
#include "updater/tests/UpdaterTestSupport.h"

namespace updater {
namespace {

using namespace testing;
namespace win = platform::win;
using platform::ui::testing::WaitFor;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The installer's caption (installer/Orvana.nsi).
constexpr wchar_t kSetupCaption[] = L"Orvana Dorvel 安裝程式";

std::wstring Environment(const wchar_t* name) {
    std::wstring value(32768, L'\0');
    const DWORD length =
        GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    value.resize(length < value.size() ? length : 0);
    return value;
}

// A visible top-level window titled `title`.
HWND VisibleWindowTitled(const std::wstring& title) {
    struct Search {
        const std::wstring* title;
        HWND found;
    } search{&title, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            wchar_t text[256] = {};
            GetWindowTextW(window, text, 256);
            if (IsWindowVisible(window) && *s->title == text) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class SuiteInstallerStart : public UpdaterServicesTest {};

TEST_F(SuiteInstallerStart, ADownloadedSignedSetupShowsItsFirstPage) {
    const std::wstring setup = Environment(L"ORVANA_SETUP");
    ASSERT_FALSE(setup.empty()) << "ORVANA_SETUP names the packaged OrvanaSetup.exe";
    const std::optional<std::string> installer = ReadFile(win::Narrow(setup));
    ASSERT_TRUE(installer) << win::Narrow(setup);
    ASSERT_FALSE(VisibleWindowTitled(kSetupCaption)) << "no installer shows before";

    const std::string program = m_tools + "OVTupdate.exe";
    fs::copy_file(fs::path(win::Widen(win::ExecutableFolder())) / UPDATER_NAME,
                  fs::path(win::Widen(program)));
    // Kind 2: a trusted installer starts at once, without a question.
    m_update.SetOffer("OVSQU", Offering({"OVSQU", "090801", "02", "b"}, 2, "\n", *installer));
    TitledWindow caller("Tradora");
    win::StartedProcess updater = win::StartProcess(
        win::Widen(program), L" \"Tradora\" \"Quenta\" \"OVSQU\" \"090723\" \"01\" \"b\" \"" +
                                 win::Widen(m_quenta) + L"\"");
    ASSERT_TRUE(updater.process);

    HWND page = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
            page = VisibleWindowTitled(kSetupCaption);
            return page != nullptr;
        },
        180s))
        << "the installer's first page shows";
    EXPECT_EQ(WaitForSingleObject(updater.process.Get(), 60000), WAIT_OBJECT_0)
        << "the updater ends once the installer runs";
    EXPECT_EQ(ReadFile(m_quenta + "OVTUPTMP\\OVSQU09080102b2.exe"), installer);

    // The page waits for the user; the installer is ended here, by the id
    // of the process that owns its window, which this test made run.
    DWORD id = 0;
    GetWindowThreadProcessId(page, &id);
    win::UniqueHandle setupProcess(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
    ASSERT_TRUE(setupProcess);
    TerminateProcess(setupProcess.Get(), 0);
    EXPECT_EQ(WaitForSingleObject(setupProcess.Get(), 30000), WAIT_OBJECT_0);
}

}  // namespace
}  // namespace updater
