// The uninstaller's window on a staged program folder: real window, real
// message boxes answered as a user would, real files, keys and the real
// folder remover.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/text/Big5.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/GuiTest.h"
#include "platform/win/IniFile.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/Registry.h"
#include "platform/win/WideText.h"
#include "suite/SuiteConstants.h"
#include "suite/SuiteSettings.h"
#include "suite/popups/MsgBox.h"
#include "uninstaller/InstallListRules.h"
#include "uninstaller/InstallListWriter.h"
#include "uninstaller/app/TTForm_Main.h"

namespace uninstaller::app {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace win = platform::win;
using namespace std::chrono_literals;

// Each test stages a program folder named after the test and a real folder remover; the window is
// driven through GuiTest, with message boxes answered from queued callbacks.
class UninstallFormTest : public ui::testing::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root = fs::path(win::Widen(win::ExecutableFolder())) /
                 (L"uninstall-form-" + win::Widen(info->name()));
        Clean();
        m_own = m_root / L"Dorvel";
        fs::create_directories(m_own);
        for (const char* file : {"Dorvel.exe", "Pick.mdb", "UnInstall.exe"})
            std::ofstream(m_own / file) << file;
        // The real folder remover, shipped beside the uninstaller.
        fs::copy_file(fs::path(win::Widen(win::ExecutableFolder())) / FOLDSWEEP_NAME,
                      m_own / "Foldsweep.Uni");
    }
    void TearDown() override {
        Clean();
        GuiTest::TearDown();
    }
    void Clean() {
        std::error_code ignored;
        // A folder remover of an earlier test may still be at work.
        for (int i = 0; i < 100 && fs::exists(suite::kFoldsweepCopyPath, ignored); ++i)
            std::this_thread::sleep_for(100ms);
        fs::remove(suite::kFoldsweepCopyPath, ignored);
        fs::remove_all(m_root, ignored);
        win::DeleteRegistryTree(HKEY_LOCAL_MACHINE, suite::kRegMakerRoot,
                                suite::kSuiteRegistryView);
    }

    std::string Own() const { return win::Narrow(m_own.wstring()) + "\\"; }

    void WriteList() {
        InstallListContent list;
        list.groupName = "Orvana tools";
        list.projectName = "Dorvel";
        list.windowTitle = "Dorvel 測試視窗";
        list.files = {Own() + "Dorvel.exe", Own() + "Pick.mdb", Own() + "UnInstall.exe",
                      Own() + "Foldsweep.Uni"};
        // Only the program folder is listed as a folder; after the files go, the remover takes it.
        list.folders = {Own()};
        ASSERT_TRUE(WriteInstallList(Own(), list));
    }

    // Answers the next message box with `button` and records its text.
    void Answer(TTForm_Main& form, const char* button) {
        // The answer is queued to run when the GUI is idle, once the box shows; each test calls
        // Answer before the action that opens the box.
        WhenIdle([this, &form, button] {
            suite::TTForm_MsgBox& box = form.MessageBox();
            ASSERT_TRUE(box.Visible());
            m_lastMessage = Get<ui::Label>(box, "TLabel_Msg").Caption();
            Click(Get<ui::SpeedButton>(box, button));
        });
    }

    void ClickButton(TTForm_Main& form, const char* name) {
        Click(Get<ui::SpeedButton>(form, name));
    }

    fs::path m_root;
    fs::path m_own;
    std::string m_lastMessage;
};

TEST_F(UninstallFormTest, WithoutAListItSaysSoAndCloses) {
    // No list is written, so UnInstall.ini is missing: Start shows the message, hides the form and
    // ends the program, and no file is touched.
    TTForm_Main form(Own());
    bool ended = false;
    form.OnEndProgram = [&] { ended = true; };
    form.Show();
    Answer(form, "TSpeedButton_OK");
    form.Start();
    EXPECT_EQ(m_lastMessage, "移失重要檔案(UnInstall.ini)，無法移除 Dorvel");
    EXPECT_FALSE(form.Visible());
    EXPECT_TRUE(ended);
    EXPECT_TRUE(fs::exists(m_own / "Dorvel.exe"));
}

TEST_F(UninstallFormTest, ShowsTheProgramAndItsFolder) {
    WriteList();
    TTForm_Main form(Own());
    form.Show();
    form.Start();
    // The size 572 × 325 is the frame the end-to-end test's click positions rely on.
    EXPECT_EQ(form.Bounds().width, 572);
    EXPECT_EQ(form.Bounds().height, 325);
    EXPECT_EQ(form.Caption(), "Dorvel 移除精靈");
    EXPECT_EQ(Get<ui::Label>(form, "TLabel_Program_CName").Caption(), "Dorvel");
    EXPECT_EQ(Get<ui::Label>(form, "TLabel_Program_EName").GetFont().color, kNameColour);
    EXPECT_EQ(Get<ui::Label>(form, "TRzLabel_UnPath").Caption(), Own());
    EXPECT_EQ(Get<ui::Label>(form, "TRzLabel_UnPath").Hint(), Own());
    EXPECT_EQ(Get<ui::Label>(form, "TLabel_Velkor").Hint(), "拜訪「Velkor網站」");
    EXPECT_EQ(Get<ui::SpeedButton>(form, "TSpeedButton_Remove").Caption(), "移除");
    EXPECT_EQ(Get<ui::SpeedButton>(form, "TSpeedButton_Exit").Hint(), "離開移除程式");
    EXPECT_EQ(TTForm_Main::WebLink(), std::string(suite::kMakerWebSite) + "?ow=VKUINS&on=DV");
}

TEST_F(UninstallFormTest, LeavingAsksFirst) {
    WriteList();
    TTForm_Main form(Own());
    int ended = 0;
    form.OnEndProgram = [&] { ++ended; };
    form.Show();
    form.Start();
    // NO keeps the form open and does not end the program; OK on the second try ends it without
    // starting the remover.
    Answer(form, "TSpeedButton_NO");
    ClickButton(form, "TSpeedButton_Exit");
    EXPECT_EQ(m_lastMessage, "確定要結束 Dorvel 移除程式？");
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(form.Visible());

    Answer(form, "TSpeedButton_OK");
    ClickButton(form, "TSpeedButton_Exit");
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(form.StartedFolderRemover());
    EXPECT_TRUE(fs::exists(m_own / "Dorvel.exe"));
}

TEST_F(UninstallFormTest, WhileTheProgramRunsNothingIsRemovedThenItIs) {
    WriteList();
    // Its title equals the list's windowTitle, so the form sees the program as running and
    // refuses.
    HWND program = CreateWindowExW(0, L"STATIC", L"Dorvel 測試視窗", WS_POPUP, 0, 0, 10, 10,
                                   nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(program);
    TTForm_Main form(Own());
    form.Show();
    form.Start();
    Answer(form, "TSpeedButton_OK");
    ClickButton(form, "TSpeedButton_Remove");
    EXPECT_EQ(m_lastMessage, "Dorvel 執行中.. 請先關閉 Dorvel！");
    EXPECT_TRUE(fs::exists(m_own / "Dorvel.exe"));
    EXPECT_TRUE(form.Visible());
    EXPECT_FALSE(form.Removed());

    DestroyWindow(program);
    // Once the window is gone, the same form removes the program without being reopened.
    Answer(form, "TSpeedButton_OK");
    ClickButton(form, "TSpeedButton_Remove");
    EXPECT_EQ(m_lastMessage, "Dorvel 移除成功");
    EXPECT_TRUE(form.Removed());
}

TEST_F(UninstallFormTest, ARemovalEndsWithTheFolderRemoverTakingTheFolder) {
    WriteList();
    TTForm_Main form(Own());
    bool ended = false;
    form.OnEndProgram = [&] { ended = true; };
    form.Show();
    form.Start();
    Answer(form, "TSpeedButton_OK");
    ClickButton(form, "TSpeedButton_Remove");
    EXPECT_EQ(m_lastMessage, "Dorvel 移除成功");
    EXPECT_TRUE(form.Removed());
    EXPECT_FALSE(form.Visible());
    EXPECT_TRUE(ended);
    ASSERT_TRUE(form.StartedFolderRemover());
    EXPECT_FALSE(fs::exists(m_own / "Dorvel.exe"));
    EXPECT_FALSE(fs::exists(m_own / "UnInstall.ini"));

    // The uninstaller's own file goes as it ends; then the remover takes
    // the empty folder and itself.
    fs::remove(m_own / "UnInstall.exe");
    EXPECT_TRUE(PumpUntil(
        [&] { return !fs::exists(m_own) && !fs::exists(suite::kFoldsweepCopyPath); }, 20000ms));
    // The root stays, so the remover takes only the program folder and not its parent.
    EXPECT_TRUE(fs::exists(m_root));
}

}  // namespace
}  // namespace uninstaller::app
