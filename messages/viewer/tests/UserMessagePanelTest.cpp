// The viewer's user-message panel on the test display: its placeholders,
// the refusals, a post the service takes and one it never gets, and the
// draft kept for the next message.
#include <gtest/gtest.h>

#include "messages/QuentaRecords.h"
#include "messages/tests/TestSupport.h"
#include "messages/viewer/TTForm_Main.h"
#include "messages/viewer/tests/ViewerTestSupport.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Timer.h"
#include "platform/ui/testing/GuiTest.h"
#include "suite/net/tests/FakeService.h"

namespace messages::viewer {
namespace {

namespace ui = platform::ui;
using messages::testing::Big5;
using suite::net::testing::FakeService;
using suite::net::testing::RecordOf;
using namespace messages::viewer::testing;

// Each test starts with the suite stores cleared, the service pointed nowhere and a folder of its
// own; m_form owns the viewer form from Create until TearDown or the next Create.
class UserMessagePanelTest : public ui::testing::GuiTest {
protected:
    // The stores are cleared before the service is pointed anywhere, because ClearSuiteStores
    // deletes the registry tree that PointServiceNowhere writes into.
    void SetUp() override {
        GuiTest::SetUp();
        ClearSuiteStores();
        PointServiceNowhere();
        m_folder = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        suite::FillVersionInfo(m_version, suite::kQuentaIdentity);
    }
    // The form goes first, so its windows are gone before the folder is removed; a WM_QUIT left in
    // the queue is taken out so it cannot reach later message pumping.
    void TearDown() override {
        m_form.reset();
        MSG msg;
        PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        RemoveFolder(m_folder);
        ClearSuiteStores();
        GuiTest::TearDown();
    }

    // Pumping after Show lets the form handle its first queued messages before a test reads any
    // control.
    TTForm_Main& Create(std::vector<std::string> arguments = {}) {
        m_form = std::make_unique<TTForm_Main>(m_version, ViewerArguments{std::move(arguments)},
                                               m_folder);
        m_form->FormCreate();
        m_form->Show();
        Pump();
        return *m_form;
    }
    // The ASSERT here leaves only this helper, not the calling test.
    void OpenPanel() {
        Click(Get<ui::Label>(*m_form, "TLabel_SendMsg"));
        ASSERT_TRUE(Panel().Visible());
    }
    ui::Panel& Panel() { return Get<ui::Panel>(*m_form, "TPanel_UD"); }
    ui::Edit& Nickname() { return Get<ui::Edit>(*m_form, "TEdit_UDhint"); }
    ui::Edit& Title() { return Get<ui::Edit>(*m_form, "TEdit_UDcaption"); }
    ui::Memo& Content() { return Get<ui::Memo>(*m_form, "TMemo_UDcontent"); }
    ui::ComboBox& Days() { return Get<ui::ComboBox>(*m_form, "TComboBox_UDday"); }
    ui::SpeedButton& SendButton() { return Get<ui::SpeedButton>(*m_form, "TSpeedButton_SendUD"); }
    ui::Label& Status() { return Get<ui::Label>(*m_form, "TLabel_DUmsg"); }
    // A left press into a native edit, as the user's click begins.
    static void ClickInto(ui::Edit& edit) {
        // Sent, not posted: the edit handles the press and the release before the pump runs.
        SendMessageW(edit.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        SendMessageW(edit.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
        Pump();
    }
    // The edit and memo are checked on their native windows as well as on the wrappers; false
    // means a post is under way.
    bool InputsEnabled() {
        return Nickname().Enabled() && Title().Enabled() && Content().Enabled() &&
               Days().Enabled() && SendButton().Enabled() && IsWindowEnabled(Nickname().Handle()) &&
               IsWindowEnabled(Content().Handle());
    }

    // Filled in SetUp from the suite's identity and passed to every form this fixture creates.
    suite::SYSTEM_VERSION_INFO m_version;
    std::string m_folder;
    std::unique_ptr<TTForm_Main> m_form;
};

TEST_F(UserMessagePanelTest, PlaceholdersAndTheRefusalsSendNothing) {
    TTForm_Main& form = Create();
    EXPECT_FALSE(Panel().Visible());
    OpenPanel();
    EXPECT_EQ(Nickname().Text(), "暱稱");
    EXPECT_EQ(Title().Text(), "標題");
    EXPECT_EQ(Content().Text(), "詳細說明");
    EXPECT_EQ(Days().Item(Days().ItemIndex()), "三天");
    EXPECT_EQ(Days().Count(), 7);
    EXPECT_EQ(Status().Caption(), "廣播「買賣」訊息");
    EXPECT_EQ(Status().GetFont().color, kStatusColour);
    EXPECT_EQ(Nickname().MaxLength(), 24u);
    EXPECT_EQ(Title().MaxLength(), 30u);
    EXPECT_EQ(Content().MaxLength(), 660u);

    // With every field on its placeholder, the nickname is the first field refused; no post
    // starts, so the inputs stay enabled.
    Click(SendButton());
    EXPECT_EQ(Status().Caption(), "請先輸入「暱稱」");
    EXPECT_EQ(Status().GetFont().color, kRefusedColour);
    EXPECT_TRUE(InputsEnabled());

    // A click into a field holding its placeholder empties it; text the
    // user typed stays.
    ClickInto(Nickname());
    EXPECT_EQ(Nickname().Text(), "");
    Nickname().Type("小明");
    ClickInto(Nickname());
    EXPECT_EQ(Nickname().Text(), "小明");
    // Once the nickname holds text, the refusal moves on to the title.
    Click(SendButton());
    EXPECT_EQ(Status().Caption(), "請先輸入「標題」");
    ClickInto(Title());
    ClickInto(Content());
    EXPECT_EQ(Title().Text(), "");
    EXPECT_EQ(Content().Text(), "");
    // An emptied title is refused just as its placeholder was.
    Click(SendButton());
    EXPECT_EQ(Status().Caption(), "請先輸入「標題」");

    // The pointer over the panel puts the placeholders back where empty.
    MoveTo(form, {Panel().BoundsInHost().left + 2, Panel().BoundsInHost().top + 2});
    EXPECT_EQ(Nickname().Text(), "小明");
    EXPECT_EQ(Title().Text(), "標題");
    EXPECT_EQ(Content().Text(), "詳細說明");

    // No post ever started: nothing reports a failed connection.
    PumpFor(std::chrono::milliseconds(300));
    // The caption is still the refusal, not a connection failure.
    EXPECT_EQ(Status().Caption(), "請先輸入「標題」");

    Click(Get<ui::SpeedButton>(form, "TSpeedButton_CloseUD"));
    EXPECT_FALSE(Panel().Visible());
}

TEST_F(UserMessagePanelTest, APostTheServiceTakesClosesThePanelAndKeepsTheDraft) {
    static const QuentaRequestFramer requests;
    FakeService::Options options;
    options.Framer = &requests;
    // The fake service answers handshake, hello and post records, one write each; any other record
    // gets no reply.
    FakeService service(options, [](RecordView request) -> std::vector<FakeService::Write> {
        switch (request[0]) {
            case kHandshakeRecord:
                return {{RecordOf(",")}};
            case kSendHelloRecord:
                return {{messages::testing::HelloReplyRecord(0, {}, 300, 15)}};
            case kPostUserMessageRecord:
                return {{RecordOf(")"), 300}};
        }
        return {};
    });
    PointServiceAt(service.Port());

    Create();
    OpenPanel();
    Nickname().SetText("小明");
    Title().SetText("出售二手書");
    // Index 4 goes on the wire as 5 (byte 805 below) and comes back as index 4 after the restart.
    Days().Pick(4);  // "五天"
    Click(SendButton());
    EXPECT_EQ(Status().Caption(), "「買賣」訊息, 傳送中...");
    EXPECT_EQ(Status().GetFont().color, kSendingColour);
    EXPECT_FALSE(InputsEnabled());
    // The disabled button sends nothing; the single post counted below proves it.
    Click(SendButton());  // disabled: no second post

    ASSERT_TRUE(PumpUntil([&] { return !Panel().Visible(); }, std::chrono::seconds(15)))
        << Status().Caption();
    EXPECT_EQ(Status().Caption(), "廣播「買賣」訊息");
    EXPECT_TRUE(InputsEnabled());

    // Only post records are kept from everything the fake service received.
    std::vector<Record> posts;
    for (const Record& r : service.Requests()) {
        if (!r.empty() && r[0] == kPostUserMessageRecord) posts.push_back(r);
    }
    ASSERT_EQ(posts.size(), 1u);
    ASSERT_EQ(posts[0].size(), kPostUserMessageSize);
    const std::string text(posts[0].begin(), posts[0].end());
    // Each text field goes as Big5 followed by a NUL at its fixed offset in the record.
    EXPECT_EQ(text.substr(48, Big5("出售二手書").size() + 1), Big5("出售二手書") + '\0');
    EXPECT_EQ(text.substr(79, Big5("小明").size() + 1), Big5("小明") + '\0');
    // The content placeholder goes as "no details".
    EXPECT_EQ(text.substr(104, Big5("無詳細說明").size() + 1), Big5("無詳細說明") + '\0');
    EXPECT_EQ(posts[0][805], 5);

    // The draft file brings the message back into a fresh viewer.
    ASSERT_TRUE(FileExists(m_folder + "Quenta.ud"));
    // With the service pointed nowhere, the restored texts can only come from the draft file; the
    // content went as a placeholder, so it comes back as one.
    m_form.reset();
    PointServiceNowhere();
    Create();
    OpenPanel();
    EXPECT_EQ(Nickname().Text(), "小明");
    EXPECT_EQ(Title().Text(), "出售二手書");
    EXPECT_EQ(Content().Text(), "詳細說明");
    EXPECT_EQ(Days().ItemIndex(), 4);
}

TEST_F(UserMessagePanelTest, APostWithoutTheServiceSaysSoAndKeepsThePanelOpen) {
    // Three arguments make the viewer attached to a point rather than standalone.
    TTForm_Main& form = Create({"Dorvel", "100", "100"});
    OpenPanel();
    Nickname().SetText("小明");
    Title().SetText("出售");
    Content().SetText("第一行\n第二行");
    Click(SendButton());
    ASSERT_TRUE(PumpUntil([&] { return Status().Caption() == "傳送失敗, 請確認網路連線"; },
                          std::chrono::seconds(15)))
        << Status().Caption();
    EXPECT_EQ(Status().GetFont().color, kFailedColour);
    EXPECT_TRUE(InputsEnabled());
    EXPECT_TRUE(Panel().Visible());
    // A failed post writes no draft file.
    EXPECT_FALSE(FileExists(m_folder + "Quenta.ud"));

    // The attached viewer does not hide itself while the panel is open.
    SetCursorPos(form.Bounds().left + form.Bounds().width + 200, form.Bounds().top);
    Get<ui::Timer>(form, "TTimer_Timeout").Fire();
    EXPECT_TRUE(form.Visible());

    // Reopened, the panel keeps the texts and shows the ready status.
    Click(Get<ui::SpeedButton>(form, "TSpeedButton_CloseUD"));
    OpenPanel();
    // The multi-line content survives closing and reopening the panel, while the status goes back
    // to the ready caption.
    EXPECT_EQ(Content().Text(), "第一行\n第二行");
    EXPECT_EQ(Status().Caption(), "廣播「買賣」訊息");
}

}  // namespace
}  // namespace messages::viewer
