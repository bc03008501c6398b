// The message panel on a real form: the window the viewer finds, its
// drawing, the rotation, the viewer's messages, the pointer, and the
// programs it starts. The viewer is played by a form titled "Tradora" that
// writes down what it receives; programs started are the updater's test
// probe, which writes its command line to "<its path>.ran".
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "messages/ChannelFiles.h"
#include "messages/PanelNotify.h"
#include "messages/QuentaWindows.h"
#include "messages/WinIniStore.h"
#include "messages/viewer/tests/ViewerTestSupport.h"
#include "planner/messagepanel/TCNQuenta.h"
#include "platform/ui/Form.h"
#include "platform/ui/testing/GuiTest.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/UniqueHandle.h"
#include "platform/win/WideText.h"
#include "suite/SuiteConstants.h"

namespace planner {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace win = platform::win;
namespace support = messages::viewer::testing;
using namespace std::chrono_literals;

constexpr ui::TColor kMainColor = 16113102;

// A stand-in for the running viewer: its window title, and every message
// of the viewer's protocol it receives.
class ViewerProbe : public ui::Form {
public:
    struct Received {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::string data;  // WM_COPYDATA
    };
    ViewerProbe() : Form("TTForm_Main", {170, 249}) { SetCaption(messages::kViewerTitle); }
    std::vector<Received> received;
    int Count(UINT message) const {
        int n = 0;
        for (const Received& r : received) n += r.message == message;
        return n;
    }

protected:
    std::optional<LRESULT> HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COPYDATA) {
            const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            received.push_back({message, wParam, 0,
                                std::string(static_cast<const char*>(copy->lpData), copy->cbData)});
            return TRUE;
        }
        if (message >= messages::WM_QUENTA_SHOW && message <= messages::WM_QUENTA_RELEASE) {
            received.push_back({message, wParam, lParam, {}});
            return 0;
        }
        return Form::HandleMessage(message, wParam, lParam);
    }
};

class TCNQuentaTest : public ui::testing::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        support::ClearSuiteStores();
        m_folder =
            support::FreshFolder(std::string("panel-") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        suite::FillVersionInfo(m_version, suite::kDorvelIdentity);
        m_form = std::make_unique<ui::Form>("TTForm_Main", ui::Size{600, 80});
        m_form->SetCaption(m_version.DisplayName);
        m_form->SetColor(kMainColor);
        m_form->SetPosition({200, 150});
        m_panel = &m_form->Add<TCNQuenta>(nullptr, "TCNQuenta_Msg", {20, 22, 358, 20});
        m_panel->OpenLink = [this](const std::string& address) { m_opened.push_back(address); };
    }
    void TearDown() override {
        m_form.reset();
        support::RemoveFolder(m_folder);
        support::ClearSuiteStores();
        GuiTest::TearDown();
    }

    // The viewer's folder, where its title file lives, and the viewer
    // itself as the probe (or as a path where nothing is).
    void PlaceViewer(bool present) {
        support::SetSuiteString(suite::kRegCommonQuenta, suite::kValuePath,
                                m_folder + "Quenta.exe");
        if (present) CopyProbe("Quenta.exe");
    }
    void PlaceUpdater() {
        support::SetSuiteString(suite::kRegCommonUpdateTools, suite::kValuePath,
                                m_folder + "OVTupdate.exe");
        CopyProbe("OVTupdate.exe");
    }
    void CopyProbe(const std::string& name) {
        fs::copy_file(fs::path(win::Widen(PROBE_PATH)), fs::path(win::Widen(m_folder + name)));
    }
    // The command line a probe ran with; "" until it ran.
    std::string RanWith(const std::string& name) {
        std::string ran;
        PumpUntil(
            [&] {
                const std::string bytes = support::ReadWholeFile(m_folder + name + ".ran");
                ran = win::Narrow(std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()),
                                               bytes.size() / sizeof(wchar_t)));
                return !ran.empty();
            },
            10s);
        return ran;
    }

    // A title file as the viewer writes it: titles and their read flags.
    void WriteTitleFile(const std::vector<std::pair<std::string, bool>>& titles, int seconds) {
        messages::WinIniStore store(m_folder + messages::kTitleFileName);
        messages::EncryptedIni file(store, messages::kChannelFilePassPhrase);
        file.WriteInteger("QUENTA_C", "QUENTA_C", static_cast<int>(titles.size()));
        file.WriteInteger("QUENTA_S", "QUENTA_S", seconds);
        for (size_t i = 0; i < titles.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            file.WriteInteger("QUENTA_P", messages::ChannelKey("QUENTA_P", n),
                              titles[i].second ? 1 : 0);
            file.WriteText("QUENTA_A", messages::ChannelKey("QUENTA_A", n), titles[i].first);
        }
    }

    void Show() {
        m_form->ShowNoActivate();
        Pump();
    }
    // One tick of the rotation timer, as the system delivers it.
    void Tick() { SendMessageW(m_panel->Handle(), WM_TIMER, 1, 0); }
    void MouseAt(ui::Point point) {
        SendMessageW(m_panel->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    }
    void ClickPanelAt(ui::Point point) {
        SendMessageW(m_panel->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        SendMessageW(m_panel->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    }
    ui::TColor PanelPixel(ui::Point point) {
        POINT at{point.x, point.y};
        ClientToScreen(m_panel->Handle(), &at);
        return ScreenPixel({at.x, at.y});
    }
    int PanelScreenTop() {
        POINT at{0, 0};
        ClientToScreen(m_panel->Handle(), &at);
        return at.y;
    }

    std::string m_folder;
    suite::SYSTEM_VERSION_INFO m_version;
    std::unique_ptr<ui::Form> m_form;
    TCNQuenta* m_panel = nullptr;
    std::vector<std::string> m_opened;
};

TEST_F(TCNQuentaTest, IsAChildWindowTheViewerFindsAndDrawsItsParts) {
    m_panel->Init(&m_version, kMainColor);
    EXPECT_EQ(messages::FindClientPanel(m_version.DisplayName), m_panel->Handle());
    EXPECT_EQ(GetParent(m_panel->Handle()), m_form->Handle());

    // Its height stays 20; the line follows the width.
    m_panel->SetSize({400, 35});
    RECT r{};
    GetClientRect(m_panel->Handle(), &r);
    EXPECT_EQ(r.right, 400);
    EXPECT_EQ(r.bottom, TCNQuenta::kHeight);
    EXPECT_EQ(m_panel->MessageLine(), (ui::Rect{45, 3, 350, 14}));
    m_panel->SetSize({358, 20});

    Show();
    ASSERT_TRUE(PumpUntil([&] { return PanelPixel({200, 4}) == ui::clWhite; }));
    EXPECT_EQ(PanelPixel({0, 0}), kMainColor);  // outside the rounded corner
    EXPECT_EQ(PanelPixel({3, 10}), TCNQuenta::kBackColor);
    EXPECT_EQ(PanelPixel({0, 10}), TCNQuenta::kBorderColor);
    EXPECT_EQ(PanelPixel({355, 10}), TCNQuenta::kBackColor);
    EXPECT_EQ(m_panel->MessageText(), "「Quenta 資訊欄」");
    // The logo is drawn, in colour.
    const ui::TColor logo = PanelPixel({12, 10});
    EXPECT_NE(logo, TCNQuenta::kBackColor);
    EXPECT_NE(logo, ui::clWhite);
}

TEST_F(TCNQuentaTest, DrawingAndTheTimerLeaveNoObjectsBehind) {
    auto cycle = [this] {
        ui::Form form("TTForm_Main", {400, 40});
        auto& panel = form.Add<TCNQuenta>(nullptr, "TCNQuenta_Msg", {0, 10, 358, 20});
        panel.Init(&m_version, kMainColor);
        form.ShowNoActivate();
        SendMessageW(panel.Handle(), WM_TIMER, 1, 0);
        // The logo's hint, then the line's.
        SendMessageW(panel.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(15, 8));
        SendMessageW(panel.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(200, 8));
        RedrawWindow(panel.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        Pump();
    };
    cycle();  // the first one makes the caches the system keeps
    Pump();
    const auto before = ui::testing::CountGuiObjects();
    for (int i = 0; i < 50; ++i) cycle();
    Pump();
    EXPECT_EQ(ui::testing::CountGuiObjects(), before);
}

TEST_F(TCNQuentaTest, WithoutATitleFileTheBuiltInTitlesRotate) {
    PlaceViewer(false);
    m_panel->Init(&m_version, kMainColor);
    Show();
    Tick();
    ASSERT_EQ(m_panel->Titles().Count(), 13);
    std::vector<std::string> shown;
    for (int i = 0; i < 13; ++i) {
        shown.push_back(m_panel->MessageText());
        EXPECT_EQ(m_panel->MessageTextColor(), TCNQuenta::kTitleColor);
        Tick();
    }
    EXPECT_EQ(m_panel->TimerInterval(), kQuentaRotationMs);
    // Every title once, in the table's order from where it began.
    const int start = RotationIndex(m_panel->RotationTag() - 13, 13);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(shown[i], m_panel->Titles().Entry((start + i) % 13).Title) << i;
}

TEST_F(TCNQuentaTest, TheViewersTitlesRotateReadOnesInGrey) {
    PlaceViewer(false);
    WriteTitleFile({{"甲頻道", false}, {"乙頻道", true}, {"丙頻道", false}}, 20);
    m_panel->Init(&m_version, kMainColor);
    Show();
    for (int i = 0; i < 3; ++i) {
        Tick();
        const int index = RotationIndex(m_panel->RotationTag(), 3);
        EXPECT_EQ(m_panel->MessageText(), m_panel->Titles().Entry(index).Title);
        EXPECT_EQ(m_panel->MessageTextColor(),
                  index == 1 ? TCNQuenta::kReadTitleColor : TCNQuenta::kTitleColor);
    }
    EXPECT_EQ(m_panel->Titles().Count(), 3);
    EXPECT_EQ(m_panel->Titles().HighlightSeconds(), 20);
    EXPECT_EQ(m_panel->Titles().Entry(2).Title, "丙頻道");
}

TEST_F(TCNQuentaTest, AHighlightShowsItsTitleInGreenForItsSecondsThenGreyInTurn) {
    PlaceViewer(false);
    WriteTitleFile({{"一", false}, {"二", false}, {"三", false}, {"四", false}, {"五", false}}, 15);
    m_panel->Init(&m_version, kMainColor);
    Show();
    // The rotation starts where the pointer's coordinates say; at (0, 0) on
    // the first entry, so the step after the highlight lands on another
    // one than the fourth, wherever earlier tests left the pointer.
    SetCursorPos(0, 0);
    Tick();
    // The viewer learnt of a new fourth channel and wrote its title.
    WriteTitleFile({{"一", false}, {"二", false}, {"三", false}, {"新的四", false}, {"五", false}},
                   15);
    PostMessageW(m_panel->Handle(), messages::WM_QUENTA_HIGHLIGHT, 3, 15);
    ASSERT_TRUE(PumpUntil([&] { return m_panel->MessageText() == "新的四"; }));
    EXPECT_EQ(m_panel->MessageTextColor(), TCNQuenta::kHighlightColor);
    EXPECT_EQ(m_panel->TimerInterval(), 15000u);
    EXPECT_EQ(m_panel->Titles().HighlightSeconds(), 15);
    PumpFor(3500ms);  // a rotation step would have come by now
    EXPECT_EQ(m_panel->MessageText(), "新的四");

    // When it ends the rotation moves on, every three seconds again, and
    // the entry is grey when its turn comes.
    Tick();
    EXPECT_NE(m_panel->MessageText(), "新的四");
    EXPECT_EQ(m_panel->TimerInterval(), kQuentaRotationMs);
    for (int i = 0; i < 5 && m_panel->MessageText() != "新的四"; ++i) Tick();
    EXPECT_EQ(m_panel->MessageText(), "新的四");
    EXPECT_EQ(m_panel->MessageTextColor(), TCNQuenta::kReadTitleColor);

    // The real timer keeps a four-second highlight at least four seconds.
    // (Measured from before the request, so a busy machine cannot make it
    // look shorter.)
    const auto postedAt = std::chrono::steady_clock::now();
    PostMessageW(m_panel->Handle(), messages::WM_QUENTA_HIGHLIGHT, 0, 4);
    ASSERT_TRUE(PumpUntil([&] { return m_panel->TimerInterval() == 4000u; }));
    EXPECT_TRUE(PumpUntil([&] { return m_panel->TimerInterval() != 4000u; }, 15s));
    EXPECT_GE(std::chrono::steady_clock::now() - postedAt, 3900ms);
}

TEST_F(TCNQuentaTest, TheViewersMessagesOutsideTheTableAreIgnored) {
    PlaceViewer(false);
    WriteTitleFile({{"一", false}, {"二", false}}, 15);
    m_panel->Init(&m_version, kMainColor);
    Show();
    Tick();
    const std::string shown = m_panel->MessageText();
    const HWND panel = m_panel->Handle();
    PostMessageW(panel, messages::WM_QUENTA_HIGHLIGHT, 70, 15);
    PostMessageW(panel, messages::WM_QUENTA_HIGHLIGHT, static_cast<WPARAM>(-1), 15);
    PostMessageW(panel, messages::WM_QUENTA_HIGHLIGHT, 0x7FFFFFFF, 15);
    PostMessageW(panel, messages::WM_QUENTA_READ, 2, 0);
    PostMessageW(panel, messages::WM_QUENTA_READ, static_cast<WPARAM>(-5), 0);
    PostMessageW(panel, messages::WM_QUENTA_READ, 1, 0);
    PumpFor(200ms);
    EXPECT_EQ(m_panel->MessageText(), shown);
    EXPECT_EQ(m_panel->TimerInterval(), kQuentaRotationMs);
    EXPECT_EQ(m_panel->Titles().Count(), 2);
    EXPECT_FALSE(m_panel->Titles().Entry(0).Read);
    EXPECT_TRUE(m_panel->Titles().Entry(1).Read);

    // A highlight whose title cannot be read shows nothing new.
    support::RemoveFile(m_folder + messages::kTitleFileName);
    PostMessageW(panel, messages::WM_QUENTA_HIGHLIGHT, 0, 15);
    PumpFor(200ms);
    EXPECT_EQ(m_panel->MessageText(), shown);
    EXPECT_EQ(m_panel->TimerInterval(), kQuentaRotationMs);
}

TEST_F(TCNQuentaTest, ThePointerEnteringTheLineCallsTheViewerOncePerEntry) {
    ViewerProbe viewer;
    const ui::Point inLine{200, 10};

    // Before Init nothing is called.
    Show();
    MouseAt(inLine);
    Pump();
    EXPECT_TRUE(viewer.received.empty());
    SendMessageW(m_panel->Handle(), WM_MOUSELEAVE, 0, 0);

    m_panel->Init(&m_version, kMainColor);
    for (int x = 100; x < 300; x += 20) MouseAt({x, 8});
    Pump();
    ASSERT_EQ(viewer.Count(messages::WM_QUENTA_SHOW), 1);
    EXPECT_TRUE(m_panel->PointerInLine());
    EXPECT_EQ(m_panel->MessageLineColor(), TCNQuenta::kLineHoverColor);
    EXPECT_EQ(static_cast<int>(viewer.received[0].lParam), PanelScreenTop());

    // Over the logo the pointer has left the line; back in, a second call.
    EXPECT_EQ(m_panel->Hint(), "顯示「Quenta 資訊」");
    MouseAt({15, 8});
    EXPECT_FALSE(m_panel->PointerInLine());
    EXPECT_EQ(m_panel->MessageLineColor(), ui::clWhite);
    EXPECT_EQ(m_panel->Hint(), "連結「Quenta 網站」");
    MouseAt(inLine);
    EXPECT_EQ(m_panel->Hint(), "顯示「Quenta 資訊」");
    MouseAt({inLine.x + 5, inLine.y});
    // Leaving the window ends the entry too.
    SendMessageW(m_panel->Handle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(m_panel->PointerInLine());
    MouseAt(inLine);
    Pump();
    EXPECT_EQ(viewer.Count(messages::WM_QUENTA_SHOW), 3);

    // A click on the line always calls it.
    ClickPanelAt(inLine);
    Pump();
    EXPECT_EQ(viewer.Count(messages::WM_QUENTA_SHOW), 4);
    EXPECT_TRUE(m_panel->PointerInLine());

    // The logo opens the message service's site for this program.
    ClickPanelAt({20, 8});
    EXPECT_EQ(m_opened, (std::vector<std::string>{"http://msg.velkor.com.tw/?ow=DV"}));
    EXPECT_EQ(viewer.Count(messages::WM_QUENTA_SHOW), 4);
}

TEST_F(TCNQuentaTest, HideWithTheViewerRunningHidesRegistersAndStartsTheUpdater) {
    ViewerProbe viewer;
    PlaceViewer(true);
    PlaceUpdater();
    m_panel->Init(&m_version, kMainColor);
    Show();
    m_panel->CallQuenta(messages::WM_QUENTA_HIDE);
    Pump();
    // The registration is sent, the hide posted: they arrive in either order.
    ASSERT_EQ(viewer.received.size(), 2u);
    for (const ViewerProbe::Received& r : viewer.received) {
        if (r.message == WM_COPYDATA) {
            EXPECT_EQ(r.data, "Dorvel");
        } else {
            EXPECT_EQ(r.message, messages::WM_QUENTA_HIDE);
            EXPECT_EQ(static_cast<int>(r.lParam), PanelScreenTop());
        }
    }
    EXPECT_EQ(viewer.Count(messages::WM_QUENTA_HIDE), 1);

    const std::string folder = win::ExecutableFolder() + "\\";
    EXPECT_NE(
        RanWith("OVTupdate.exe").find("\"Dorvel\" Dorvel OVTDV 090723 01 b \"" + folder + "\""),
        std::string::npos)
        << RanWith("OVTupdate.exe");
    // The running viewer is not started again.
    EXPECT_FALSE(support::FileExists(m_folder + "Quenta.exe.ran"));

    m_panel->CloseQuenta();
    Pump();
    EXPECT_EQ(viewer.Count(messages::WM_QUENTA_RELEASE), 1);
}

TEST_F(TCNQuentaTest, WithoutAViewerTheViewerOrElseTheUpdaterIsStarted) {
    const std::string folder = win::ExecutableFolder() + "\\";
    const std::string tail = " Dorvel OVTDV 090723 01 b \"" + folder + "\"";
    m_panel->Init(&m_version, kMainColor);
    Show();

    // Nothing installed: nothing happens, and letting go finds no viewer.
    m_panel->CallQuenta(messages::WM_QUENTA_SHOW);
    m_panel->CloseQuenta();

    // The viewer is missing: at start the updater runs in its place.
    PlaceViewer(false);
    PlaceUpdater();
    m_panel->CallQuenta(messages::WM_QUENTA_HIDE);
    EXPECT_NE(RanWith("OVTupdate.exe").find("\"Dorvel\"" + tail), std::string::npos);

    // Installed: started hidden with the long parameters, or to show with
    // the point beside the panel.
    CopyProbe("Quenta.exe");
    m_panel->CallQuenta(messages::WM_QUENTA_HIDE);
    const std::string hidden = RanWith("Quenta.exe");
    const std::string where = " " + std::to_string(PanelScreenTop());
    EXPECT_NE(hidden.find(where + tail), std::string::npos) << hidden;
    EXPECT_EQ(hidden.find("\"Dorvel\" "), hidden.find("\"Dorvel\"")) << hidden;

    support::RemoveFile(m_folder + "Quenta.exe.ran");
    m_panel->CallQuenta(messages::WM_QUENTA_SHOW);
    const std::string shown = RanWith("Quenta.exe");
    EXPECT_NE(shown.find("\"Dorvel\" "), std::string::npos) << shown;
    EXPECT_EQ(shown.find("OVTDV"), std::string::npos) << shown;
    EXPECT_EQ(shown.substr(shown.size() - where.size()), where) << shown;
}

TEST_F(TCNQuentaTest, TheRealViewerStartsHiddenWritesTitlesThePanelReadsAndLetsGo) {
    support::PointServiceNowhere();
    support::SetSuiteString(suite::kRegCommonQuenta, suite::kValuePath, m_folder + "Quenta.exe");
    fs::copy_file(fs::path(win::Widen(QUENTA_PATH)), fs::path(win::Widen(m_folder + "Quenta.exe")));
    PlaceUpdater();
    m_panel->Init(&m_version, kMainColor);
    Show();

    m_panel->CallQuenta(messages::WM_QUENTA_HIDE);
    HWND viewer = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            viewer = FindWindowW(nullptr, L"Tradora");
            return viewer != nullptr;
        },
        15s));
    DWORD processId = 0;
    GetWindowThreadProcessId(viewer, &processId);
    win::UniqueHandle process(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, processId));
    EXPECT_FALSE(IsWindowVisible(viewer));

    // The viewer writes its title file from its built-in channels; the
    // panel's first tick reads it.
    ASSERT_TRUE(PumpUntil([&] { return support::FileExists(m_folder + "Quenta.tit"); }, 10s));
    PumpFor(500ms);
    Tick();
    EXPECT_TRUE(m_panel->Read_NoteInfo());
    EXPECT_GT(m_panel->Titles().Count(), 0);
    EXPECT_EQ(m_panel->MessageText(),
              m_panel->Titles()
                  .Entry(RotationIndex(m_panel->RotationTag(), m_panel->Titles().Count()))
                  .Title);

    // Its only client lets it go: it ends.
    m_panel->CloseQuenta();
    const bool ended = process && WaitForSingleObject(process.Get(), 10000) == WAIT_OBJECT_0;
    EXPECT_TRUE(ended);
    if (process && !ended) {
        TerminateProcess(process.Get(), 1);
        WaitForSingleObject(process.Get(), 5000);
    }
}

}  // namespace
}  // namespace planner
