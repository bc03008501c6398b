// Export and import on the search tab through the system's real file
// dialogs, on real windows over a scratch note database: the listed notes
// go into a transfer file and come back from it.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "planner/mainwindow/SearchPage.h"
#include "planner/mainwindow/TransferCommands.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteKey.h"
#include "platform/db/Database.h"
#include "platform/db/tests/TempFolder.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/GuiTest.h"
#include "platform/win/WideText.h"
#include "suite/popups/MsgBox.h"

namespace planner::mainwindow {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using notestore::NoteRecord;
using ui::testing::GuiTest;

std::function<void()> g_step;
void CALLBACK StepTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (g_step) g_step();
}

class TransferCommandsTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        fs::copy_file(ORV_NOTE_TEMPLATE_FILE,
                      platform::win::Widen(folder.File(notestore::kDatabaseFileName)));
        notestore::OpenDatabase(db, folder.File(notestore::kDatabaseFileName));
        panel = &form.Add<ui::Panel>(nullptr, "TPanel_SearchPlan", {0, 54, 1012, 664});
        search = std::make_unique<SearchPage>(form, *panel, db, folder.Path());
        transfers = std::make_unique<TransferCommands>(form, *panel, db, *search);
        form.Show();
        Pump();
    }
    void TearDown() override {
        transfers.reset();
        search.reset();
        GuiTest::TearDown();
    }

    void Add(int day, const std::string& text) {
        NoteRecord note;
        note.Build_year = 2005;
        note.Build_month = 3;
        note.Build_day = day;
        note.Content = text;
        // As a note window stores it: its alarm date is its day.
        note.Alarm_Date = "2005/3/" + std::to_string(day);
        notestore::InsertNewNote(db, note);
    }

    // Runs `act` while a timer answers what shows: a file dialog titled
    // `title` gets `path` typed and is confirmed; the message box is
    // closed with "OK". Returns the dialogs' titles and the messages seen.
    std::vector<std::string> Driving(const std::string& title, const std::string& path,
                                     const std::function<void()>& act) {
        std::vector<std::string> seen;
        suite::TTForm_MsgBox& box = transfers->MessageBox();
        const std::wstring wideTitle = platform::win::Widen(title);
        g_step = [&] {
            if (box.InModalLoop()) {
                seen.push_back(Get<ui::Label>(box, "TLabel_Msg").Caption());
                Get<ui::SpeedButton>(box, "TSpeedButton_OK").Click();
                return;
            }
            HWND dialog = FindWindowW(L"#32770", wideTitle.c_str());
            if (!dialog || !IsWindowVisible(dialog)) return;
            seen.push_back(title);
            // The name box of the dialog (a combo box in the newer form,
            // an edit in the older one).
            const std::wstring name = platform::win::Widen(path);
            SetDlgItemTextW(dialog, 0x47C, name.c_str());
            SetDlgItemTextW(dialog, 0x480, name.c_str());
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        };
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, StepTimer);
        act();
        KillTimer(nullptr, timer);
        g_step = nullptr;
        return seen;
    }

    platform::db::testing::TempFolder folder;
    platform::db::Database db;
    ui::Form form{"TTForm_TransferDemo", {1012, 718}};
    ui::Panel* panel = nullptr;
    std::unique_ptr<SearchPage> search;
    std::unique_ptr<TransferCommands> transfers;
};

TEST_F(TransferCommandsTest, ListedNotesGoOutAndComeBackThroughTheDialogs) {
    // Nothing listed: nothing to export.
    EXPECT_EQ(Driving("", "", [&] { transfers->ExportNotesClick(); }),
              std::vector<std::string>{"請先選擇想匯出的資料！"});

    Add(15, "第一筆\r\n兩行");
    Add(16, "第二筆 'quoted'");
    search->TSpeedButton_ShowAllNoteClick();
    ASSERT_EQ(search->Results().Count(), 2);
    const std::string file = folder.File("notes.dvs");
    EXPECT_EQ(Driving("請選擇匯出資料的存檔路徑", file, [&] { transfers->ExportNotesClick(); }),
              (std::vector<std::string>{"請選擇匯出資料的存檔路徑", "成功匯出 2 筆資料！"}));
    ASSERT_TRUE(fs::exists(platform::win::Widen(file)));

    db.RunCommand("DELETE FROM notes");
    search->TSpeedButton_ShowAllNoteClick();
    ASSERT_EQ(search->Results().Count(), 0);
    EXPECT_EQ(Driving("請選擇匯入資料的路徑", file, [&] { transfers->ImportNotesClick(); }),
              (std::vector<std::string>{"請選擇匯入資料的路徑", "成功匯入 2 筆資料！"}));
    // Every note listed again, as it was.
    ui::ListView& list = search->Results().View();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Text(0, 0), "2005_3_16_1");
    EXPECT_EQ(list.Text(0, 6), "第二筆 'quoted'");
    EXPECT_EQ(list.Text(1, 6), "第一筆\r\n兩行");
    EXPECT_EQ(Get<ui::Label>(form, "TLabel_SearchCount").Caption(), "共 2 筆");
}

}  // namespace
}  // namespace planner::mainwindow
