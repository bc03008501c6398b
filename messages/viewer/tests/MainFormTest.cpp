// The viewer's main window on the test display: its lines and scrolling,
// the clients' messages, reading a channel and hiding itself.
#include <gtest/gtest.h>

#include "messages/ChannelFiles.h"
#include "messages/tests/TestSupport.h"
#include "messages/viewer/TTForm_Main.h"
#include "messages/viewer/tests/ViewerTestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Timer.h"
#include "platform/ui/testing/GuiTest.h"
#include "suite/net/tests/FakeService.h"

namespace messages::viewer {
namespace {

namespace ui = platform::ui;
using namespace messages::viewer::testing;

// Each test runs on a fresh folder named after the test, emptied suite stores and a service
// pointed nowhere. The tests reach the form only through its window messages, its controls found
// by name and its public accessors.
class MainFormTest : public ui::testing::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ClearSuiteStores();
        PointServiceNowhere();
        // The folder name comes from the running test's own name, so no two tests share channel
        // files.
        m_folder = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        suite::FillVersionInfo(m_version, suite::kQuentaIdentity);
    }
    void TearDown() override {
        // The form is destroyed before the folder is removed. Any WM_QUIT still queued is then
        // dropped, so it cannot make a later test's DropQuit check pass.
        m_form.reset();
        DropQuit();
        RemoveFolder(m_folder);
        ClearSuiteStores();
        GuiTest::TearDown();
    }

    // The argument count picks the form's mode, as ViewerArguments reads it: none, one or two give
    // standalone, three give attached, four or more give attached and hidden. The default, no
    // arguments, is standalone.
    TTForm_Main& Create(std::vector<std::string> arguments = {}) {
        m_form = std::make_unique<TTForm_Main>(m_version, ViewerArguments{std::move(arguments)},
                                               m_folder);
        m_form->FormCreate();
        return *m_form;
    }
    // Channel files holding the first `count` built-in channels.
    void WriteChannelFiles(int count) {
        // Builds the built-in table and cuts ChannelCount down to `count`. It then writes the
        // title and data files as the default table, stamped with this fixture's joined version
        // fields.
        WinIniStore title(m_folder + "Quenta.tit");
        WinIniStore data(m_folder + "Quenta.dat");
        ChannelFiles files(title, data);
        ChannelTable table;
        FillBuiltinChannels(table);
        table.ChannelCount = count;
        files.WriteDefaultTable(table, VersionFieldsOf(m_version).Joined());
    }
    // Lines are numbered from 1, matching the label names TRzLabel_Note1 to TRzLabel_Note6.
    std::string Line(int number) {
        return Get<ui::Label>(*m_form, "TRzLabel_Note" + std::to_string(number)).Caption();
    }
    std::string PageLabel() { return Get<ui::Label>(*m_form, "TLabel_PageInfo").Caption(); }
    // SendMessageW is synchronous, so the form's handler has finished when this returns and the
    // test can check its effects at once.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageW(m_form->Handle(), message, wParam, lParam);
    }
    void Register(const std::string& title) {
        // The title's bytes go without a terminating null, with dwData 0. An empty title sends a
        // zero-length block.
        COPYDATASTRUCT data{0, static_cast<DWORD>(title.size()), const_cast<char*>(title.data())};
        Send(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    }
    // True when the window asked the program to end (and takes that back).
    static bool DropQuit() {
        // PM_REMOVE takes the WM_QUIT out of the queue, so a second call returns false unless
        // another quit was posted in between.
        MSG msg;
        return PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
    }

    suite::SYSTEM_VERSION_INFO m_version;
    std::string m_folder;
    std::unique_ptr<TTForm_Main> m_form;
};

TEST_F(MainFormTest, StandaloneStartCentresTheBuiltInChannelsAndScrollsToTheLast) {
    // Two arguments are not more than two, so Attached() is false and the form starts standalone.
    TTForm_Main& form = Create({"Dorvel", "300"});  // two arguments: standalone
    const ui::Size screen = ui::ScreenSize();
    // PlaceCentred gives 170 by 249 centred, with 30 pixels kept for a task bar, so y is (height -
    // 279) / 2. On a 1920 by 1080 screen that places it at (875, 400).
    EXPECT_EQ(form.Bounds(),
              (ui::Rect{(screen.width - 170) / 2, (screen.height - 279) / 2, 170, 249}));
    EXPECT_EQ(form.Caption(), "Tradora");
    EXPECT_EQ(form.Session().Clients().Count(), 0);
    EXPECT_TRUE(FileExists(m_folder + "Quenta.tit"));
    EXPECT_EQ(Line(1), "網址評比留言 - Webbrix Webbrix");
    EXPECT_EQ(Line(6), "商品廣告展示");
    // The first number is the shown channel, 0 while the pointer rests on no line; the second is
    // the channel count.
    EXPECT_EQ(PageLabel(), "0 / 8 頻道");
    EXPECT_EQ(Get<ui::Label>(form, "TRzLabel_Note1").GetFont().color, kNewTextColour);

    auto& goUp = Get<ui::SpeedButton>(form, "TSpeedButton_GoUp");
    auto& goDown = Get<ui::SpeedButton>(form, "TSpeedButton_GoDown");
    EXPECT_FALSE(goUp.Enabled());
    goDown.Click();
    EXPECT_EQ(Line(1), "自訂「買賣」訊息，廣播給大家");
    EXPECT_TRUE(goUp.Enabled());
    // The wheel delta sits in the high word of wParam. One notch down, -120, moves one line:
    // FirstVisible goes from 1 to 2.
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)));  // wheel down
    EXPECT_EQ(form.FirstVisible(), 2);
    EXPECT_EQ(Line(6), "線上訂票服務");
    // Eight channels on six lines: from FirstVisible 2 the lines show channels 2 to 7, so the last
    // channel is on screen and a further scroll keeps FirstVisible at 2.
    EXPECT_FALSE(goDown.Enabled());  // the last channel is on the last line
    form.ScrollDown();
    EXPECT_EQ(form.FirstVisible(), 2);

    // The auto-scroll timer goes up until the first channel and stops.
    auto& itemMove = Get<ui::Timer>(form, "TTimer_ItemMove");
    // Resting on the up button starts the auto-scroll timer. Each fire moves one line, so two
    // fires take FirstVisible from 2 to 0, where the timer stops itself.
    MoveTo(form, CentreInHost(goUp));
    EXPECT_TRUE(itemMove.Enabled());
    itemMove.Fire();
    itemMove.Fire();
    EXPECT_EQ(form.FirstVisible(), 0);
    EXPECT_FALSE(itemMove.Enabled());
    EXPECT_FALSE(goUp.Enabled());
    EXPECT_TRUE(goDown.Enabled());

    // Standalone, the timer never hides it; the close button ends the program.
    EXPECT_FALSE(Get<ui::Timer>(form, "TTimer_Timeout").Enabled());
    Click(Get<ui::SpeedButton>(form, "TSpeedButton_Close"));
    EXPECT_TRUE(DropQuit());
}

TEST_F(MainFormTest, FiveChannelsLeaveTheSixthLineEmptyAndGoDownDoesNothing) {
    WriteChannelFiles(5);
    TTForm_Main& form = Create();
    EXPECT_EQ(PageLabel(), "0 / 5 頻道");
    EXPECT_EQ(Line(5), "促銷商品介紹");
    EXPECT_EQ(Line(6), "");
    Get<ui::SpeedButton>(form, "TSpeedButton_GoDown").Click();
    EXPECT_EQ(form.FirstVisible(), 0);
    EXPECT_EQ(Line(6), "");
    // Resting on the empty line shows nothing.
    MoveTo(form, CentreInHost(Get<ui::Label>(form, "TRzLabel_Note6")));
    // An empty line maps to no channel, so nothing is hovered and no pop-up opens.
    EXPECT_EQ(form.HoveredIndex(), -1);
    EXPECT_EQ(PageLabel(), "0 / 5 頻道");
}

TEST_F(MainFormTest, RestingOnALineMarksItsChannelReadOnce) {
    TTForm_Main& form = Create();
    form.Show();
    auto& line3 = Get<ui::Label>(form, "TRzLabel_Note3");
    MoveTo(form, CentreInHost(line3));
    EXPECT_EQ(form.HoveredIndex(), 2);
    EXPECT_EQ(form.ShownNumber(), 3);
    EXPECT_EQ(PageLabel(), "3 / 8 頻道");
    // A hovered line widens from 164 to 171 pixels and takes the hovered colour.
    EXPECT_EQ(line3.Bounds().width, 171);
    EXPECT_EQ(line3.Color(), kHoveredLineColour);
    EXPECT_EQ(line3.GetFont().color, kReadTextColour);
    EXPECT_EQ(form.Session().Table().Slots[2].Highlight, kHighlightRead);
    // The pop-up beside the window, its content level with the first line.
    TTForm_InfoBox& box = form.InfoBox();
    EXPECT_TRUE(box.Visible());
    EXPECT_TRUE(box.StayOnTop());
    // The pop-up sits at the viewer's right edge, 170 pixels in, and 51 - 34 pixels below its top.
    // For a viewer at (100, 200) it is placed at (270, 217), 240 by 168.
    EXPECT_EQ(box.Bounds(),
              (ui::Rect{form.Bounds().left + 170, form.Bounds().top + 51 - 34, 240, 168}));
    EXPECT_EQ(Get<ui::Label>(box, "TRzLabel_Title").Caption(), "Velkor資訊科技股份有限公司");
    EXPECT_EQ(Get<ui::Label>(box, "TLabel_LogoText").Caption(), "VK");
    EXPECT_NE(Get<ui::RichEdit>(box, "TRzRichEdit_Info").Text().find("\r\n"), std::string::npos);
    // The read mark reaches the title file for the hovered entry only; its neighbour stays unread.
    WinIniStore titleFile(m_folder + "Quenta.tit");
    auto titles = ReadTitleFile(titleFile);
    ASSERT_TRUE(titles);
    EXPECT_TRUE(titles->Entries[2].Read);
    EXPECT_FALSE(titles->Entries[1].Read);

    // Another line: the first one returns to its look.
    auto& line1 = Get<ui::Label>(form, "TRzLabel_Note1");
    MoveTo(form, CentreInHost(line1));
    EXPECT_EQ(line3.Bounds().width, 164);
    EXPECT_EQ(line3.Color(), kLineColour);

    // Back on the channel already read: the files are not written again.
    RemoveFile(m_folder + "Quenta.tit");
    RemoveFile(m_folder + "Quenta.dat");
    ASSERT_FALSE(FileExists(m_folder + "Quenta.tit"));
    MoveTo(form, CentreInHost(line3));
    EXPECT_EQ(form.HoveredIndex(), 2);
    EXPECT_FALSE(FileExists(m_folder + "Quenta.tit"));
    EXPECT_FALSE(FileExists(m_folder + "Quenta.dat"));

    // Scrolling closes the pop-up.
    form.ScrollDown();
    EXPECT_FALSE(box.Visible());
    EXPECT_EQ(form.HoveredIndex(), -1);
    EXPECT_EQ(form.ShownNumber(), 0);
    EXPECT_EQ(PageLabel(), "0 / 8 頻道");
    EXPECT_EQ(line3.Bounds().width, 164);
}

TEST_F(MainFormTest, ThePopupClosesByItsButtonOrWhenThePointerLeavesBoth) {
    TTForm_Main& form = Create();
    form.Show();
    TTForm_InfoBox& box = form.InfoBox();
    auto& line2 = Get<ui::Label>(form, "TRzLabel_Note2");
    MoveTo(form, CentreInHost(line2));
    ASSERT_TRUE(box.Visible());
    EXPECT_EQ(Get<ui::Label>(box, "TRzLabel_Title").Caption(), "自訂「買賣」訊息，廣播給大家");
    // The detail text keeps CRLF line breaks, as the rich edit holds them.
    EXPECT_TRUE(Get<ui::RichEdit>(box, "TRzRichEdit_Info")
                    .Text()
                    .starts_with("「Quenta 免費頻道服務」\r\n\r\n您可利用此頻道"));
    Click(Get<ui::SpeedButton>(box, "TSpeedButton_CloseInfoBox"));
    EXPECT_FALSE(box.Visible());
    EXPECT_EQ(form.HoveredIndex(), -1);
    EXPECT_EQ(line2.Color(), kLineColour);

    // Over the pop-up or the viewer it stays; elsewhere it closes.
    MoveTo(form, CentreInHost(line2));
    ASSERT_TRUE(box.Visible());
    // The pop-up has a timer of its own. The test fires it by hand after each pointer move instead
    // of waiting for it.
    auto& boxTimer = Get<ui::Timer>(box, "TTimer_Timeout");
    EXPECT_TRUE(boxTimer.Enabled());
    SetCursorPos(box.Bounds().left + 100, box.Bounds().top + 100);
    boxTimer.Fire();
    EXPECT_TRUE(box.Visible());
    SetCursorPos(form.Bounds().left + 10, form.Bounds().top + 10);
    boxTimer.Fire();
    EXPECT_TRUE(box.Visible());
    // 400 pixels from the pop-up's left edge is past its 240-pixel width, so the pointer is over
    // neither window.
    SetCursorPos(box.Bounds().left + 400, 5);
    boxTimer.Fire();
    EXPECT_FALSE(box.Visible());
    EXPECT_EQ(form.ShownNumber(), 0);
    EXPECT_EQ(PageLabel(), "0 / 8 頻道");
}

TEST_F(MainFormTest, ClientsRegisterOnceShowAndHideItAndTheLastReleaseEndsIt) {
    // Nine arguments: attached and started hidden. The window is placed at x 100 but not shown,
    // and the starting client counts as registered.
    TTForm_Main& form =
        Create({"Dorvel", "100", "300", "Dorvel", "OVTDV", "090723", "01", "b", "C:\\Orvana\\"});
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(form.Bounds().left, 100);
    EXPECT_EQ(form.Session().Clients().Count(), 1);  // the client that started it
    // A title already known, and an empty title, leave the count at 1.
    Register("Dorvel");
    Register("Dorvel");
    Register("");
    EXPECT_EQ(form.Session().Clients().Count(), 1);
    Register("Halvix");
    EXPECT_EQ(form.Session().Clients().Titles(), (std::vector<std::string>{"Dorvel", "Halvix"}));

    Send(WM_QUENTA_SHOW, 200, 400);
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.Bounds().left, 200);
    // PlaceBeside centres the window on y: half of 249 is 124 in integer division, so top is 400 -
    // 124.
    EXPECT_EQ(form.Bounds().top, 400 - 124);
    EXPECT_TRUE(form.StayOnTop());
    auto& timeout = Get<ui::Timer>(form, "TTimer_Timeout");
    EXPECT_TRUE(timeout.Enabled());
    Send(WM_QUENTA_HIDE);
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(timeout.Enabled());

    // Attached, the window hides itself once the pointer is elsewhere.
    Send(WM_QUENTA_SHOW, 200, 400);
    // x 420 is 50 pixels past the viewer's right edge at 200 + 170, so the timeout hides it.
    SetCursorPos(200 + 170 + 50, 20);
    timeout.Fire();
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(timeout.Enabled());

    // One release of two: hidden, still running; the second ends it.
    Send(WM_QUENTA_SHOW, 200, 400);
    // With two clients, the first release only hides the window and posts no quit.
    Send(WM_QUENTA_RELEASE);
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(DropQuit());
    Send(WM_QUENTA_RELEASE);
    EXPECT_TRUE(DropQuit());
}

TEST_F(MainFormTest, TheAboutLabelAndThePageLabelShowTheAboutWindowWithTheServiceMail) {
    TTForm_Main& form = Create();
    form.Show();
    MoveTo(form, CentreInHost(Get<ui::Label>(form, "TRzLabel_Note1")));
    ASSERT_TRUE(form.InfoBox().Visible());
    Click(Get<ui::Label>(form, "TLabel_About"));
    EXPECT_FALSE(form.InfoBox().Visible());
    EXPECT_EQ(form.ShownNumber(), 0);
    suite::TTForm_Edition& about = form.About();
    EXPECT_TRUE(about.Visible());
    EXPECT_EQ(Get<ui::Label>(about, "TLabel_DisplayName").Caption(), "Tradora");
    EXPECT_EQ(Get<ui::Label>(about, "TLabel_Mail").Caption(), "msg@velkor.com.tw");
    about.Close();
    EXPECT_FALSE(about.Visible());
    Click(Get<ui::Label>(form, "TLabel_PageInfo"));
    EXPECT_TRUE(about.Visible());
    about.Close();

    // In the mailto link the service address is swapped for the message address; the web link
    // passes through unchanged.
    EXPECT_EQ(ViewerAboutLink("mailto:service@velkor.com.tw?att:filename=&subject=Quenta 建議事項"),
              "mailto:msg@velkor.com.tw?att:filename=&subject=Quenta 建議事項");
    EXPECT_EQ(ViewerAboutLink("http://www.velkor.com.tw/?ow=QU"),
              "http://www.velkor.com.tw/?ow=QU");
}

TEST_F(MainFormTest, AChannelTheServiceAppendsAndPushesShowsOnTheLinesAndClosesThePopup) {
    // The service lists the eight built-in channels, the third in a new
    // revision, and a ninth, pushed.
    using messages::testing::ChannelReplyRecord;
    using messages::testing::HelloReplyRecord;
    using suite::net::testing::FakeService;
    // Eight built-in versions at 090723/01, the third raised to 02, and a ninth channel appended.
    std::vector<std::pair<std::string, std::string>> versions(8, {"090723", "01"});
    versions[2].second = "02";
    versions.push_back({"091001", "01"});
    const Record hello = HelloReplyRecord(9, versions, 300, 15);
    const Record third = ChannelReplyRecord(2, 0, "090723", "02",
                                            messages::testing::Big5("Velkor 新消息"), "", "", "");
    const Record ninth = ChannelReplyRecord(8, 2, "091001", "01",
                                            messages::testing::Big5("Dorvel 新版"), "", "", "");
    static const QuentaRequestFramer requests;
    FakeService::Options options;
    options.Framer = &requests;
    // Handshake and hello are answered. Only the channel requests for index 2 and index 8 get a
    // reply; the others get nothing.
    FakeService service(options, [&](RecordView request) -> std::vector<FakeService::Write> {
        switch (request[0]) {
            case kHandshakeRecord:
                return {{suite::net::testing::RecordOf(",")}};
            case kSendHelloRecord:
                return {{hello}};
            case kRequestChannelRecord:
                if (request[1] == 2) return {{third}};
                if (request[1] == 8) return {{ninth}};
                return {};
        }
        return {};
    });
    PointServiceAt(service.Port());
    // The real pointer away from the window: resting on a line, it would
    // keep the pop-up of that line showing.
    SetCursorPos(0, 0);

    TTForm_Main& form = Create();
    form.Show();
    MoveTo(form, CentreInHost(Get<ui::Label>(form, "TRzLabel_Note3")));
    ASSERT_TRUE(form.InfoBox().Visible());
    // The first refresh runs one second after the start.
    ASSERT_TRUE(PumpUntil([&] { return PageLabel().find("/ 9 頻道") != std::string::npos; },
                          std::chrono::seconds(15)))
        << PageLabel();
    EXPECT_TRUE(PumpUntil([&] { return Line(3) == "Velkor 新消息"; }, std::chrono::seconds(5)))
        << Line(3);
    // The pop-up showed the channel the reply replaced.
    EXPECT_FALSE(form.InfoBox().Visible());
    EXPECT_EQ(form.ShownNumber(), 0);
    auto& goDown = Get<ui::SpeedButton>(form, "TSpeedButton_GoDown");
    EXPECT_TRUE(goDown.Enabled());
    // Three scrolls bring FirstVisible to 3, so the sixth line shows index 8, the ninth channel,
    // in the pushed colour.
    form.ScrollDown();
    form.ScrollDown();
    form.ScrollDown();
    EXPECT_EQ(form.FirstVisible(), 3);
    EXPECT_EQ(Line(6), "Dorvel 新版");
    EXPECT_EQ(Get<ui::Label>(form, "TRzLabel_Note6").GetFont().color, kPushedTextColour);
    EXPECT_FALSE(goDown.Enabled());
}

TEST_F(MainFormTest, AQuestionToLogOffEndsTheViewer) {
    Create();
    // A log-off question posts a quit.
    Send(WM_QUERYENDSESSION);
    EXPECT_TRUE(DropQuit());
}

}  // namespace
}  // namespace messages::viewer
