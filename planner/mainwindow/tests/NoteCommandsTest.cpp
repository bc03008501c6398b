// The commands on notes on real windows over a scratch note database: the
// search tab's delete with an open note among the picks, the recycle tab's
// restore (with the alarm handed back) and purge (files only in the note's
// own folder), a day with an open note, and the questions the user answers.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "planner/mainwindow/NoteCommands.h"
#include "planner/mainwindow/RecyclePage.h"
#include "planner/mainwindow/SearchPage.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteQueries.h"
#include "planner/notestore/Statements.h"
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
namespace sql = notestore::sql;
using notestore::NoteKey;
using notestore::NoteRecord;
using ui::testing::GuiTest;

std::function<void()> g_answer;
void CALLBACK AnswerTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (g_answer) g_answer();
}

class NoteCommandsTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        fs::copy_file(ORV_NOTE_TEMPLATE_FILE,
                      platform::win::Widen(folder.File(notestore::kDatabaseFileName)));
        notestore::OpenDatabase(db, folder.File(notestore::kDatabaseFileName));
        NoteCommandHooks hooks;
        hooks.isOpen = [this](const std::string& key) { return open.count(key) > 0; };
        hooks.flash = [this](const std::string& key) { flashed.push_back(key); };
        hooks.disarmAlarm = [this](const std::string& key) { disarmed.push_back(key); };
        hooks.rearmAlarm = [this](const std::string& key) { rearmed.push_back(key); };
        commands = std::make_unique<NoteCommands>(db, folder.Path(), form, std::move(hooks));
        searchPanel = &form.Add<ui::Panel>(nullptr, "TPanel_SearchPlan", {0, 54, 1012, 664});
        search =
            std::make_unique<SearchPage>(form, *searchPanel, db, folder.Path(), commands.get());
        recyclePanel = &form.Add<ui::Panel>(nullptr, "TPanel_RecyclePlan", {0, 54, 1012, 664});
        recyclePanel->SetVisible(false);
        recycle = std::make_unique<RecyclePage>(form, *recyclePanel, db, folder.Path(), *commands);
        form.Show();
        Pump();
    }
    void TearDown() override {
        recycle.reset();
        search.reset();
        commands.reset();
        GuiTest::TearDown();
    }

    NoteKey Add(int day, const std::string& begin, const std::string& text = "記事") {
        NoteRecord note;
        note.Build_year = 2005;
        note.Build_month = 3;
        note.Build_day = day;
        note.BeginTime = begin;
        note.EndTime = begin;
        note.Content = text;
        return notestore::InsertNewNote(db, note);
    }
    int64_t Rows(const std::string& statement) {
        db.RunQuery(statement);
        const int64_t count = db.RecordCount();
        db.CloseQuery();
        return count;
    }
    bool InBin(const NoteKey& key) { return Rows(sql::SelectBinNote(key)) == 1; }
    bool Live(const NoteKey& key) { return Rows(sql::SelectLiveNote(key)) == 1; }

    // Runs `act`, answering each message box that shows with the next of
    // `buttons` ("TSpeedButton_OK" or "TSpeedButton_NO"); returns the
    // messages in order.
    std::vector<std::string> Answering(const std::vector<std::string>& buttons,
                                       const std::function<void()>& act) {
        std::vector<std::string> messages;
        suite::TTForm_MsgBox& box = commands->MessageBox();
        // A timer of the thread looks for the box from inside whatever loop
        // runs, the box's own modal loop included.
        g_answer = [&] {
            if (!box.InModalLoop() || messages.size() >= buttons.size()) return;
            const size_t index = messages.size();
            messages.push_back(Get<ui::Label>(box, "TLabel_Msg").Caption());
            Get<ui::SpeedButton>(box, buttons[index]).Click();
        };
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, AnswerTimer);
        act();
        KillTimer(nullptr, timer);
        g_answer = nullptr;
        return messages;
    }

    platform::db::testing::TempFolder folder;
    platform::db::Database db;
    ui::Form form{"TTForm_CommandsDemo", {1012, 718}};
    std::set<std::string> open;
    std::vector<std::string> flashed, disarmed, rearmed;
    std::unique_ptr<NoteCommands> commands;
    ui::Panel* searchPanel = nullptr;
    ui::Panel* recyclePanel = nullptr;
    std::unique_ptr<SearchPage> search;
    std::unique_ptr<RecyclePage> recycle;
};

// "刪除所選的記事" on three rows of which one is open deletes two and
// flashes the third, which stays listed.
TEST_F(NoteCommandsTest, DeletingPickedRowsSkipsAndFlashesAnOpenNote) {
    const NoteKey a = Add(15, "08:00"), b = Add(15, "09:00"), c = Add(15, "10:00");
    search->TSpeedButton_ShowAllNoteClick();
    ui::ListView& list = search->Results().View();
    for (int row = 0; row < 3; ++row) list.SetSelected(row, true);
    open.insert(notestore::MakeNoteKey(b));
    const auto messages = Answering(
        {"TSpeedButton_OK"}, [&] { Click(Get<ui::SpeedButton>(form, "TSpeedButton_DelNoteS")); });
    EXPECT_EQ(messages, std::vector<std::string>{"請先關閉開啟在桌面上的記事！"});
    EXPECT_EQ(flashed, std::vector<std::string>{notestore::MakeNoteKey(b)});
    EXPECT_TRUE(InBin(a));
    EXPECT_TRUE(Live(b));
    EXPECT_TRUE(InBin(c));
    EXPECT_EQ(disarmed,
              (std::vector<std::string>{notestore::MakeNoteKey(a), notestore::MakeNoteKey(c)}));
    ASSERT_EQ(search->Results().Count(), 1);
    EXPECT_EQ(search->Results().Key(0), b);
    EXPECT_EQ(Get<ui::Label>(form, "TLabel_SearchCount").Caption(), "共 1 筆");
}

// "刪除所有記事" asks first; "NO" changes nothing, "OK" moves every row and
// lists again.
TEST_F(NoteCommandsTest, DeletingAllRowsAsksAndListsAgain) {
    const NoteKey a = Add(15, "08:00"), b = Add(16, "09:00");
    search->TSpeedButton_ShowAllNoteClick();
    auto messages =
        Answering({"TSpeedButton_NO"}, [&] { search->TSpeedButton_DelAllNoteSClick(); });
    EXPECT_EQ(messages, std::vector<std::string>{"確定要刪除所有的記事？"});
    EXPECT_TRUE(Live(a) && Live(b));
    messages = Answering({"TSpeedButton_OK"}, [&] { search->TSpeedButton_DelAllNoteSClick(); });
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(InBin(a) && InBin(b));
    EXPECT_EQ(search->Results().Count(), 0);
    EXPECT_EQ(Get<ui::Label>(form, "TLabel_SearchCount").Caption(), "共 0 筆");
}

// The bin lists what was deleted; restoring asks (in the singular for one
// row), brings the note back and hands its alarm to today's table.
TEST_F(NoteCommandsTest, RestoringBringsTheNoteAndItsAlarmBack) {
    const NoteKey kept = Add(15, "08:00"), gone = Add(15, "09:00", "回收的");
    db.RunCommand(sql::MoveToBin(gone));
    searchPanel->SetVisible(false);
    recyclePanel->SetVisible(true);
    recycle->EnterPage();
    EXPECT_EQ(Get<ui::Label>(form, "TLabel_RecycleCount").Caption(), "共 1 筆");
    ASSERT_EQ(recycle->Results().Count(), 1);
    EXPECT_EQ(recycle->Results().View().Text(0, 6), "回收的");
    ClickListItem(recycle->Results().View(), 0);
    EXPECT_EQ(Get<ui::Label>(form, "TRzLabel_DateR").Caption(), "2005.3.15");

    const auto messages = Answering(
        {"TSpeedButton_OK"}, [&] { Click(Get<ui::SpeedButton>(form, "TSpeedButton_UndelNoteR")); });
    EXPECT_EQ(messages, std::vector<std::string>{"確定要還原所選的記事？"});
    EXPECT_TRUE(Live(gone));
    EXPECT_TRUE(Live(kept));
    EXPECT_EQ(rearmed, std::vector<std::string>{notestore::MakeNoteKey(gone)});
    EXPECT_EQ(recycle->Results().Count(), 0);
    EXPECT_EQ(Get<ui::Label>(form, "TLabel_RecycleCount").Caption(), "共 0 筆");
    EXPECT_EQ(Get<ui::Label>(form, "TRzLabel_DateR").Caption(), "");
}

// Deleting for good removes the photo and music file in the note's folder,
// never a file a stored name points to elsewhere, and a note without files
// loses only its row.
TEST_F(NoteCommandsTest, PurgingDeletesOnlyFilesInTheNotesOwnFolder) {
    const NoteKey withFiles = Add(15, "08:00"), elsewhere = Add(15, "09:00"),
                  bare = Add(15, "10:00");
    const auto noteFolder = [&](const NoteKey& key) {
        return fs::path(
            platform::win::Widen(folder.Path() + "\\profile\\" + notestore::MakeNoteKey(key)));
    };
    const auto touch = [](const fs::path& path) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    };
    touch(noteFolder(withFiles) / L"photo.jpg");
    touch(noteFolder(withFiles) / L"ring.mp3");
    const fs::path outside = fs::path(platform::win::Widen(folder.Path())) / L"Pick.keep";
    touch(outside);
    touch(noteFolder(elsewhere) / L"own.jpg");
    db.RunCommand(
        "UPDATE notes SET Photo_Flag = 1, Photo_Name = 'photo.jpg', Alarm_Flag = 1, "
        "Alarm_Type = '1ring.mp3' WHERE Build_ID = " +
        std::to_string(withFiles.Id));
    db.RunCommand(
        "UPDATE notes SET Photo_Flag = 1, Photo_Name = '..\\..\\Pick.keep', "
        "Alarm_Type = '1..\\" +
        notestore::MakeNoteKey(withFiles) +
        "\\x.mp3' WHERE Build_ID = " + std::to_string(elsewhere.Id));
    for (const NoteKey& key : {withFiles, elsewhere, bare}) db.RunCommand(sql::MoveToBin(key));
    recycle->EnterPage();
    ASSERT_EQ(recycle->Results().Count(), 3);

    const auto messages =
        Answering({"TSpeedButton_OK"}, [&] { recycle->TSpeedButton_RealDelAllNoteRClick(); });
    EXPECT_EQ(messages, std::vector<std::string>{"確定要永久刪除所有記事？"});
    EXPECT_EQ(Rows("SELECT * FROM notes"), 0);
    EXPECT_FALSE(fs::exists(noteFolder(withFiles) / L"photo.jpg"));
    EXPECT_FALSE(fs::exists(noteFolder(withFiles) / L"ring.mp3"));
    EXPECT_TRUE(fs::exists(noteFolder(withFiles)));  // the folder itself stays
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(noteFolder(elsewhere) / L"own.jpg"));
    EXPECT_EQ(recycle->Results().Count(), 0);
}

// The questions of the recycle tab, and a day with an open note.
TEST_F(NoteCommandsTest, QuestionsAndOpenNotesOfTheOtherCommands) {
    const NoteKey a = Add(15, "08:00"), b = Add(15, "09:00");
    for (const NoteKey& key : {a, b}) db.RunCommand(sql::MoveToBin(key));
    recycle->EnterPage();
    ui::ListView& list = recycle->Results().View();
    list.SetSelected(0, true);
    list.SetSelected(1, true);
    auto messages =
        Answering({"TSpeedButton_NO"}, [&] { recycle->TSpeedButton_UndelNoteRClick(); });
    EXPECT_EQ(messages, std::vector<std::string>{"確定要還原這些記事？"});
    list.SetSelected(0, true);
    list.SetSelected(1, true);
    messages = Answering({"TSpeedButton_NO"}, [&] { recycle->TSpeedButton_RealDelNoteRClick(); });
    EXPECT_EQ(messages, std::vector<std::string>{"確定要永久刪除這些記事？"});
    EXPECT_TRUE(InBin(a) && InBin(b));

    // A day on which one note is open: nothing deleted, that note flashed.
    const NoteKey c = Add(20, "08:00"), d = Add(20, "09:00");
    open.insert(notestore::MakeNoteKey(d));
    messages = Answering({"TSpeedButton_OK", "TSpeedButton_OK"}, [&] {
        EXPECT_FALSE(commands->DeleteDay(2005, 3, 20, {c, d}, kPlanPageColour));
    });
    EXPECT_EQ(messages, (std::vector<std::string>{"確定要刪除 20日所有的記事？",
                                                  "請先關閉開啟在桌面上 2005.3.20 記事！"}));
    EXPECT_EQ(flashed, std::vector<std::string>{notestore::MakeNoteKey(d)});
    EXPECT_TRUE(Live(c) && Live(d));
    // An open note is neither deleted nor finished.
    messages = Answering({"TSpeedButton_OK", "TSpeedButton_OK"}, [&] {
        EXPECT_FALSE(commands->DeleteNote(d, kPlanPageColour));
        EXPECT_FALSE(commands->FinishNote(d, kPlanPageColour));
    });
    EXPECT_EQ(messages,
              (std::vector<std::string>{"請先關閉開啟在桌面上的記事！", "此記事正開啟在桌面上！"}));
    open.clear();
    EXPECT_TRUE(commands->FinishNote(d, kPlanPageColour));
    EXPECT_EQ(notestore::ReadLiveNote(db, d)->IsFinish_Flag, 1);
    messages = Answering({"TSpeedButton_OK"}, [&] {
        EXPECT_TRUE(commands->DeleteDay(2005, 3, 20, {c, d}, kPlanPageColour));
    });
    EXPECT_TRUE(InBin(c) && InBin(d));
}

}  // namespace
}  // namespace planner::mainwindow
