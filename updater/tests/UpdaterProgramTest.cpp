// OVTupdate.exe in processes of its own, staged in a folder of its own,
// against the scripted services: its hidden windows, its single instance,
// the notice of a pending installer, and a download whose installer runs.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/ui/testing/Wait.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/Process.h"
#include "platform/win/UniqueHandle.h"
#include "platform/win/WideText.h"
#include "suite/net/RecordFields.h"
#include "updater/MsgBoxForm.h"
#include "updater/tests/CoreSupport.h"
#include "updater/tests/UpdaterTestSupport.h"

namespace updater {
namespace {

using namespace testing;
namespace win = platform::win;
using platform::ui::testing::WaitFor;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The newer Quenta build offered in the download tests; its joined fields name the download.
const VersionFields kNewQuenta{"OVSQU", "090801", "02", "b"};

// The process handle owned by UniqueHandle, plus the id used to find its windows.
struct Process {
    win::UniqueHandle handle;
    DWORD id = 0;
};

// A top-level window of process `id` with the given title.
HWND WindowOf(DWORD id, const std::wstring& title) {
    // The lambda captures nothing, so it can serve as EnumWindows's callback, and the search state
    // travels through LPARAM.
    struct Search {
        DWORD id;
        const std::wstring* title;
        HWND found;
    } search{id, &title, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t text[256] = {};
            // A title longer than 255 characters is cut short and so never matches.
            GetWindowTextW(window, text, 256);
            if (owner == s->id && *s->title == text) {
                s->found = window;
                // FALSE stops the enumeration at the first match.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Counts visible top-level windows of every process, so a second notice from any updater would
// show up here.
int VisibleWindowsTitled(const std::wstring& title) {
    struct Count {
        const std::wstring* title;
        int count;
    } count{&title, 0};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* c = reinterpret_cast<Count*>(data);
            wchar_t text[256] = {};
            GetWindowTextW(window, text, 256);
            if (IsWindowVisible(window) && *c->title == text) ++c->count;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count.count;
}

class UpdaterProgramTest : public UpdaterServicesTest {
protected:
    void SetUp() override {
        UpdaterServicesTest::SetUp();
        m_program = m_tools + "OVTupdate.exe";
        // Each test runs its own copy of the built updater, placed in its tools folder.
        fs::copy_file(fs::path(win::Widen(win::ExecutableFolder())) / UPDATER_NAME,
                      fs::path(win::Widen(m_program)));
    }

    // The updater as the message viewer starts it.
    std::wstring QuentaArguments() const {
        // The caller's display and program names, then one group of five: the Quenta build and its
        // folder.
        return L" \"Tradora\" \"Quenta\" \"OVSQU\" \"090723\" \"01\" \"b\" \"" +
               win::Widen(m_quenta) + L"\"";
    }

    Process Start(const std::wstring& arguments) {
        win::StartedProcess started = win::StartProcess(win::Widen(m_program), arguments);
        EXPECT_TRUE(started.process);
        // The handle is moved into Process, which then owns it.
        return {std::move(started.process), started.id};
    }

    // The exit code, or -1 when the process has not ended in time.
    static int Ended(const Process& process, DWORD limitMs) {
        // A limit of 0 only polls, for a process that has already ended.
        if (WaitForSingleObject(process.handle.Get(), limitMs) != WAIT_OBJECT_0) return -1;
        DWORD code = 0;
        GetExitCodeProcess(process.handle.Get(), &code);
        return static_cast<int>(code);
    }

    std::string m_program;
};

TEST_F(UpdaterProgramTest, APendingInstallerIsOfferedAndASecondStartOnlyReports) {
    TitledWindow caller("Tradora");
    const std::string pending = m_quenta + "OVTUPTMP\\OVSQU09072301b0.exe";
    // The probe at the pending path leaves a ".ran" file beside itself when started.
    PlaceInstallerProbe(pending);

    Process first = Start(QuentaArguments());
    HWND shown = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            // Polls until the notice is shown, for up to 30 seconds.
            shown = WindowOf(first.id, L"程式更新通知");
            return shown && IsWindowVisible(shown);
        },
        30s))
        << "the notice of the pending installer shows";

    // The main window exists, hidden, 1 × 1 beyond the screen's corner; the
    // application title is the display name alone now.
    const HWND main = WindowOf(first.id, L"Orvana update");
    ASSERT_TRUE(main);
    EXPECT_FALSE(IsWindowVisible(main));
    RECT bounds{};
    GetWindowRect(main, &bounds);
    // Placed one pixel past the bottom-right corner of the screen and 1 × 1 in size.
    EXPECT_EQ(bounds.left, GetSystemMetrics(SM_CXSCREEN) + 1);
    EXPECT_EQ(bounds.top, GetSystemMetrics(SM_CYSCREEN) + 1);
    EXPECT_EQ(bounds.right - bounds.left, 1);
    EXPECT_EQ(bounds.bottom - bounds.top, 1);
    EXPECT_TRUE(WindowOf(first.id, L"Orvana tools 更新程式"));
    // The title has no program name appended.
    EXPECT_FALSE(WindowOf(first.id, L"Orvana tools 更新程式OVTupdate"));

    // A second start reports its use and ends.
    Process second = Start(QuentaArguments());
    EXPECT_EQ(Ended(second, 30000), 0);
    // The second start showed no notice of its own.
    EXPECT_EQ(VisibleWindowsTitled(L"程式更新通知"), 1);
    const std::vector<Record> reports = m_usage.Reports(2);
    ASSERT_EQ(reports.size(), 2u);
    // Each of the two starts reports the updater's fields, the key, the caller's build and one
    // run.
    for (const Record& report : reports)
        EXPECT_EQ(
            ReadUsageReport(report),
            (UsageReport{
                {"OVTUP", "090723", "01", "b"}, "KEY-0042", {"OVSQU", "090723", "01", "b"}, 1}));
    EXPECT_EQ(m_update.Connections(), 0) << "a pending installer needs no service";

    // "下次更新", clicked where it shows.
    const platform::ui::Rect no = notice::kRightButton;
    // The centre of the right button, in the notice's client coordinates, with a press and release
    // posted to it.
    const LPARAM at = MAKELPARAM(no.left + no.width / 2, no.top + no.height / 2);
    PostMessageW(shown, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(shown, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(Ended(first, 30000), 0);
    // Gives an installer time to write its ".ran" file before checking that it did not.
    Sleep(300);
    EXPECT_FALSE(FileExists(pending + ".ran"));
    EXPECT_TRUE(FileExists(pending)) << "left for the next start";
}

TEST_F(UpdaterProgramTest, AnotherUpdatersWindowEndsTheStartAfterItsReport) {
    // A window with the main window's title marks an updater as already running.
    TitledWindow running("Orvana tools 更新程式");
    TitledWindow caller("Tradora");
    const std::string pending = m_quenta + "OVTUPTMP\\OVSQU09072301b2.exe";
    PlaceInstallerProbe(pending);
    EXPECT_EQ(Ended(Start(QuentaArguments()), 30000), 0);
    EXPECT_EQ(m_usage.Reports(1).size(), 1u);
    EXPECT_EQ(m_update.Connections(), 0);
    Sleep(300);
    // No ".ran" file appears even though the pending installer is kind 2.
    EXPECT_FALSE(FileExists(pending + ".ran")) << "no installer step";
}

TEST_F(UpdaterProgramTest, ADownloadedInstallerRunsWhileTheCallerRuns) {
    const std::optional<std::string> installer = ReadFile(InstallerProbe(Signing::Signed));
    ASSERT_TRUE(installer);
    // The offer for OVSQU is kind 2 with a bare newline as its message and the signed probe as its
    // installer.
    m_update.SetOffer("OVSQU", Offering(kNewQuenta, 2, "\n", *installer));
    TitledWindow caller("Tradora");

    Process updater = Start(QuentaArguments());
    // The updater runs its check on its window thread; this thread must
    // keep the caller's window answering meanwhile.
    ASSERT_TRUE(WaitFor(
        [&] {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
            // A zero timeout only checks whether the updater has ended, so the loop can keep
            // pumping for up to 120 seconds.
            return WaitForSingleObject(updater.handle.Get(), 0) == WAIT_OBJECT_0;
        },
        120s));
    EXPECT_EQ(Ended(updater, 0), 0);
    // The joined fields of kNewQuenta plus the kind digit 2 and ".exe".
    const std::string downloaded = m_quenta + "OVTUPTMP\\OVSQU09080102b2.exe";
    EXPECT_EQ(ReadFile(downloaded), installer);
    ASSERT_TRUE(InstallerRan(downloaded));
    // Started by the shell's "open" verb with no parameters, whatever the
    // kind: its command line is its own name alone, quoted or not.
    const std::optional<std::string> ran = ReadFile(downloaded + ".ran");
    ASSERT_TRUE(ran);
    // The ".ran" file holds the command line as UTF-16; an odd final byte is dropped and trailing
    // blanks are trimmed before the compare.
    std::wstring commandLine(ran->size() / sizeof(wchar_t), L'\0');
    std::memcpy(commandLine.data(), ran->data(), commandLine.size() * sizeof(wchar_t));
    while (!commandLine.empty() && commandLine.back() == L' ') commandLine.pop_back();
    const std::wstring path = win::Widen(downloaded);
    EXPECT_TRUE(commandLine == path || commandLine == L"\"" + path + L"\"")
        << win::Narrow(commandLine);
    // The updater queried its own service first, then the caller's.
    EXPECT_EQ(m_update.Queried(), (std::vector<std::string>{"OVTUP", "OVSQU"}));
}

TEST_F(UpdaterProgramTest, AnUnsignedDownloadIsNeverStartedAndTheUserIsToldOnce) {
    const std::optional<std::string> installer = ReadFile(InstallerProbe(Signing::Unsigned));
    ASSERT_TRUE(installer);
    // Kind 2: a trusted one would run at once, without asking.
    m_update.SetOffer("OVSQU", Offering(kNewQuenta, 2, "\n", *installer));
    TitledWindow caller("Tradora");
    const std::string downloaded = m_quenta + "OVTUPTMP\\OVSQU09080102b2.exe";

    Process updater = Start(QuentaArguments());
    HWND shown = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
            shown = WindowOf(updater.id, L"程式更新通知");
            // Also stops when the updater ends, so the assert below fails at once instead of
            // waiting out the 120 seconds.
            return (shown && IsWindowVisible(shown)) ||
                   WaitForSingleObject(updater.handle.Get(), 0) == WAIT_OBJECT_0;
        },
        120s));
    ASSERT_TRUE(shown) << "the updater tells the user";
    EXPECT_EQ(VisibleWindowsTitled(L"程式更新通知"), 1);
    EXPECT_FALSE(FileExists(downloaded)) << "set aside before the user is told";
    // The unsigned bytes are kept under the first set-aside name.
    EXPECT_EQ(ReadFile(downloaded + ".untrusted"), installer);

    // Its one button closes it, and the updater ends without another word.
    const platform::ui::Rect button = notice::kSingleButton;
    // The centre of the only button, clicked as in the first test.
    const LPARAM at = MAKELPARAM(button.left + button.width / 2, button.top + button.height / 2);
    PostMessageW(shown, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(shown, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(Ended(updater, 30000), 0);
    EXPECT_EQ(VisibleWindowsTitled(L"程式更新通知"), 0);
    Sleep(300);
    EXPECT_FALSE(FileExists(downloaded + ".ran"));
    // Neither the downloaded name nor its set-aside name was ever started.
    EXPECT_FALSE(FileExists(downloaded + ".untrusted.ran"));
}

TEST_F(UpdaterProgramTest, OneOrTwoArgumentsReportNothing) {
    EXPECT_EQ(Ended(Start(L" \"Tradora\""), 30000), 0);
    EXPECT_EQ(m_update.Connections(), 0);
    // With one argument the updater makes no OVTUPTMP folder in its own folder.
    EXPECT_FALSE(FolderExists(m_tools + "OVTUPTMP"));

    EXPECT_EQ(Ended(Start(L" \"Tradora\" \"Quenta\""), 30000), 0);
    // Two arguments only query the updater's own service, create its OVTUPTMP folder, and send no
    // usage report.
    EXPECT_EQ(m_update.Queried(), std::vector<std::string>{"OVTUP"});
    EXPECT_TRUE(FolderExists(m_tools + "OVTUPTMP"));
    EXPECT_TRUE(m_usage.Requests().empty());
}

}  // namespace
}  // namespace updater
