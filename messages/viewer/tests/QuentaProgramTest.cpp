// The real Quenta.exe in processes of its own: one viewer at a time, the
// updater it starts, a second start handing its client over, and the links
// of a scripted service's channels.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

#include "messages/QuentaRecords.h"
#include "messages/QuentaWindows.h"
#include "messages/tests/TestSupport.h"
#include "messages/viewer/tests/ViewerTestSupport.h"
#include "platform/ui/testing/Wait.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/Process.h"
#include "platform/win/Shell.h"
#include "platform/win/UniqueHandle.h"
#include "platform/win/WideText.h"
#include "suite/SuiteConstants.h"
#include "suite/net/tests/FakeService.h"

namespace messages::viewer {
namespace {

namespace fs = std::filesystem;
namespace win = platform::win;
using platform::ui::testing::WaitFor;
using namespace std::chrono_literals;
using namespace messages::viewer::testing;
using suite::net::testing::FakeService;
using suite::net::testing::RecordOf;

// The viewers' windows: every top-level window titled "Tradora".
std::vector<HWND> ViewerWindows() {
    std::vector<HWND> found;
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            wchar_t text[64] = {};
            GetWindowTextW(window, text, 64);
            if (std::wstring(text) == L"Tradora")
                reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The one viewer window, once it exists (and shows, when `visible`); null
// when none comes within 15 seconds.
HWND WaitForViewerWindow(bool visible) {
    HWND found = nullptr;
    WaitFor(
        [&] {
            const auto windows = ViewerWindows();
            found = windows.size() == 1 && (!visible || IsWindowVisible(windows[0])) ? windows[0]
                                                                                     : nullptr;
            return found != nullptr;
        },
        15s);
    return found;
}

class QuentaProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearSuiteStores();
        PointServiceNowhere();
        m_folder = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        m_program = m_folder + "Quenta.exe";
        fs::copy_file(fs::path(win::Widen(win::ExecutableFolder())) / QUENTA_NAME,
                      fs::path(win::Widen(m_program)));
        // The updater is the probe that writes down its command line.
        m_updater = m_folder + "OVTupdate.exe";
        fs::copy_file(fs::path(win::Widen(INSTALLER_PROBE_PATH)), fs::path(win::Widen(m_updater)));
        SetSuiteString(suite::kRegCommonUpdateTools, "Path", m_updater);
    }
    void TearDown() override {
        for (win::UniqueHandle& process : m_processes) {
            if (WaitForSingleObject(process.Get(), 0) != WAIT_OBJECT_0) {
                TerminateProcess(process.Get(), 1);
                WaitForSingleObject(process.Get(), 5000);
            }
        }
        m_processes.clear();
        RemoveFolder(m_folder);
        ClearSuiteStores();
    }

    HANDLE Start(const std::wstring& arguments) {
        win::StartedProcess started = win::StartProcess(win::Widen(m_program), arguments);
        EXPECT_TRUE(started.process);
        const HANDLE process = started.process.Get();
        m_processes.push_back(std::move(started.process));
        return process;
    }
    static bool Ends(HANDLE process, DWORD limitMs = 10000) {
        return WaitForSingleObject(process, limitMs) == WAIT_OBJECT_0;
    }
    std::string UpdaterCommandLine() {
        const std::string ran = ReadWholeFile(m_updater + ".ran");
        return win::Narrow(std::wstring(reinterpret_cast<const wchar_t*>(ran.data()),
                                        ran.size() / sizeof(wchar_t)));
    }
    bool UpdaterRan() {
        return WaitFor([&] { return !UpdaterCommandLine().empty(); }, 10s);
    }

    std::string m_folder;
    std::string m_program;
    std::string m_updater;
    std::vector<win::UniqueHandle> m_processes;
};

TEST_F(QuentaProgramTest, ASecondStartHandsItsClientToTheRunningViewer) {
    HANDLE first = Start(L"");
    const HWND viewer = WaitForViewerWindow(true);
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(UpdaterRan());
    EXPECT_NE(
        UpdaterCommandLine().find("\"Tradora\" Quenta OVSQU 090723 01 b \"" + m_folder + "\""),
        std::string::npos)
        << UpdaterCommandLine();
    EXPECT_TRUE(FileExists(m_folder + "Quenta.tit"));
    EXPECT_TRUE(FileExists(m_folder + "Quenta.dat"));

    // Without a client, a second start ends at once and shows nothing.
    EXPECT_TRUE(Ends(Start(L" \"Dorvel\"")));
    // With one, the viewer shows beside the point and registers the client,
    // once however often it comes.
    EXPECT_TRUE(Ends(Start(L" \"Dorvel\" 100 300")));
    EXPECT_TRUE(Ends(Start(L" \"Dorvel\" 100 300")));
    EXPECT_TRUE(Ends(Start(L" \"Halvix\" 100 300")));
    EXPECT_EQ(ViewerWindows().size(), 1u);
    RECT place{};
    ASSERT_TRUE(WaitFor(
        [&] {
            GetWindowRect(viewer, &place);
            return place.left == 100 && place.top == 300 - 124;
        },
        5s))
        << place.left << "," << place.top;

    // Two clients: the first release hides it, the second ends it.
    PostMessageW(viewer, WM_QUENTA_RELEASE, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(viewer); }, 5s));
    EXPECT_FALSE(Ends(first, 500));
    PostMessageW(viewer, WM_QUENTA_RELEASE, 0, 0);
    EXPECT_TRUE(Ends(first));
}

TEST_F(QuentaProgramTest, AClientStartsItHiddenWithTheUpdaterForTheClient) {
    HANDLE viewer = Start(L" \"Dorvel\" 100 300 Dorvel OVTDV 090723 01 b \"C:\\Orvana\\Dorvel\\\"");
    const HWND window = WaitForViewerWindow(false);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(UpdaterRan());
    EXPECT_NE(UpdaterCommandLine().find("\"Dorvel\" Dorvel OVSQU 090723 01 b \"" + m_folder +
                                        "\" OVTDV 090723 01 b \"C:\\Orvana\\Dorvel\\\""),
              std::string::npos)
        << UpdaterCommandLine();
    Sleep(300);
    EXPECT_FALSE(IsWindowVisible(window));
    PostMessageW(window, WM_QUENTA_SHOW, 50, 300);
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(window) != FALSE; }, 5s));
    // The client that started it is its only one.
    PostMessageW(window, WM_QUENTA_RELEASE, 0, 0);
    EXPECT_TRUE(Ends(viewer));
}

TEST_F(QuentaProgramTest, AChannelLinkToAProgramOpensNothing) {
    // The service changes every built-in channel: those of even index link
    // to a program, the others to a web site. It never answers the request
    // for the channel after them: once that request comes, the changed
    // channels are in the viewer's table.
    constexpr int kChanged = 8;
    const QuentaRequestFramer requests;
    FakeService::Options options;
    options.Framer = &requests;
    FakeService service(options, [&](RecordView request) -> std::vector<FakeService::Write> {
        switch (request[0]) {
            case kHandshakeRecord:
                return {{RecordOf(",")}};
            case kSendHelloRecord:
                return {{messages::testing::HelloReplyRecord(
                    kChanged + 1,
                    std::vector<std::pair<std::string, std::string>>(kChanged + 1,
                                                                     {"091001", "02"}),
                    300, 15)}};
            case kRequestChannelRecord: {
                const int index = request[1];
                if (index >= kChanged) return {};
                const char* link =
                    index % 2 == 0 ? "C:\\Windows\\System32\\cmd.exe" : "www.example.org/odd";
                return {{messages::testing::ChannelReplyRecord(index, 0, "091001", "02", "link",
                                                               "link", "link", link)}};
            }
        }
        return {};
    });
    PointServiceAt(service.Port());
    const auto lastRequested = [&] {
        for (const Record& r : service.Requests())
            if (r[0] == kRequestChannelRecord && r[1] == kChanged) return true;
        return false;
    };

    // What the viewer would open is written down instead.
    const std::string log = m_folder + "links.txt";
    ASSERT_TRUE(SetEnvironmentVariableW(win::kLinkLogVariable, win::Widen(log).c_str()));
    Start(L"");
    SetEnvironmentVariableW(win::kLinkLogVariable, nullptr);
    const HWND viewer = WaitForViewerWindow(true);
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(WaitFor(lastRequested, 30s));

    // Clicks on the first two lines (two neighbouring channels: one links
    // to the program, one to the site) and on the logo, whose site opens.
    const auto click = [&](int x, int y) {
        PostMessageW(viewer, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        PostMessageW(viewer, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    };
    click(80, 62);
    click(80, 87);
    click(60, 16);
    const auto lines = [&] {
        std::vector<std::string> opened;
        std::istringstream text(ReadWholeFile(log));
        for (std::string line; std::getline(text, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            opened.push_back(line);
        }
        std::sort(opened.begin(), opened.end());
        return opened;
    };
    EXPECT_TRUE(WaitFor([&] { return lines().size() >= 2; }, 15s));
    // The program's line was refused at its click; one more click on the
    // logo, and nothing but the three web addresses has arrived.
    click(60, 16);
    EXPECT_TRUE(WaitFor([&] { return lines().size() >= 3; }, 15s));
    const std::string site = std::string(suite::kMessageServiceWebSite) + "?ow=QU";
    EXPECT_EQ(lines(), (std::vector<std::string>{site, site, "http://www.example.org/odd"}));
}

}  // namespace
}  // namespace messages::viewer
