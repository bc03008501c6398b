// The note clipboard on the day page, on a real form over a scratch note
// database: copy and paste through the strip popup (twice) and the edit
// menu (once per copy), cut and paste on the same day, a cut refused for a
// note open on the desktop, the pasted strip appended or the day listed
// again, the alarm of the pasted note, and the strip popup's enabling.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "planner/mainwindow/C_MyNoteView.h"
#include "planner/mainwindow/DayPlanClipboard.h"
#include "planner/mainwindow/DayPlanPage.h"
#include "planner/mainwindow/NoteClipboardCommands.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteQueries.h"
#include "planner/notestore/Statements.h"
#include "platform/db/Database.h"
#include "platform/db/tests/TempFolder.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/testing/GuiTest.h"
#include "platform/win/WideText.h"

namespace planner::mainwindow {
namespace {

namespace ui = platform::ui;
using notestore::ClipboardState;
using notestore::NoteKey;
using notestore::NoteRecord;
using ui::testing::GuiTest;

class DayPlanClipboardTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Each test starts from a copy of the template database in its own temporary folder, so
        // notes added, cut or moved by one test are never seen by another.
        std::filesystem::copy_file(ORV_NOTE_TEMPLATE_FILE,
                                   platform::win::Widen(folder.File(notestore::kDatabaseFileName)));
        notestore::OpenDatabase(db, folder.File(notestore::kDatabaseFileName));
        panel = &form.Add<ui::Panel>(nullptr, "TPanel_DayPlan", {0, 54, 1012, 664});
        page = std::make_unique<DayPlanPage>(form, *panel, db, folder.Path());
        commands = std::make_unique<NoteClipboardCommands>(db, folder.Path());
        // IsNoteOpen answers true only for the key held in openNote, which stays empty unless a
        // test sets it, so every note counts as closed by default.
        commands->IsNoteOpen = [this](const std::string& key) { return key == openNote; };
        // The remaining callbacks only record what they are given, so a test can read back which
        // keys were flashed or disarmed, which messages were shown and which pasted notes were
        // armed.
        commands->FlashOpenNote = [this](const std::string& key) { flashed.push_back(key); };
        commands->ShowMessage = [this](const std::string& text) { messages.push_back(text); };
        commands->DisarmAlarm = [this](const std::string& key) { disarmed.push_back(key); };
        commands->ArmPastedAlarm = [this](const notestore::PastedNote& note) {
            armed.push_back(note);
        };
        // The clipboard is made last because it takes the form, the page and the commands built
        // above.
        clipboard = std::make_unique<DayPlanClipboard>(form, *page, *commands);
        form.Show();
        Pump();
    }
    void TearDown() override {
        // The clipboard is dropped before the page it was given, the reverse of the order they
        // were made in.
        clipboard.reset();
        page.reset();
        GuiTest::TearDown();
    }

    // Stores a note of March 2024 on the given day with alarm date 2024/3/9 and returns the key
    // InsertNewNote gives it; the cut test later expects that alarm date in the pasted note.
    NoteKey Add(int day, const char* begin, const char* end, const char* text) {
        NoteRecord note;
        note.Build_year = 2024;
        note.Build_month = 3;
        note.Build_day = day;
        note.BeginTime = begin;
        note.EndTime = end;
        note.Content = text;
        note.Alarm_Date = "2024/3/9";
        note.Form_Color = "11337727";
        return notestore::InsertNewNote(db, note);
    }
    void ShowDay(int day) {
        page->MoveToDay(2024, 3, day);
        Pump();
    }
    // Selects by 0-based position among the strips of the day now listed.
    void Select(int index) { page->SelectNoteView(page->NoteView(index)); }
    // Looks in the strip popup first and then in the edit menu, and throws rather than returning
    // null, so a misspelt or missing item stops the test at once.
    ui::MenuItem& Item(const char* name) {
        ui::MenuItem* item = page->NoteListMenu().FindItem(name);
        if (!item) item = clipboard->EditMenu().FindItem(name);
        if (!item) throw std::runtime_error(std::string("no menu item ") + name);
        return *item;
    }
    // Collects the strips' contents in list order, which is how the tests compare whole days.
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (int i = 0; i < page->NoteViewCount(); ++i)
            texts.push_back(page->NoteView(i).ContentText());
        return texts;
    }
    // Calls OnPopup directly, which runs the popup's enabling as opening it would, without showing
    // any menu.
    void OpenStripPopup() { page->NoteListMenu().OnPopup(); }

    platform::db::testing::TempFolder folder;
    platform::db::Database db;
    ui::Form form{"TTForm_ClipboardDemo", {1012, 718}};
    ui::Panel* panel = nullptr;
    std::unique_ptr<DayPlanPage> page;
    std::unique_ptr<NoteClipboardCommands> commands;
    std::unique_ptr<DayPlanClipboard> clipboard;
    // Key of the note the test treats as open on the desktop; empty means none.
    std::string openNote;
    std::vector<std::string> flashed, messages, disarmed;
    std::vector<notestore::PastedNote> armed;
};

TEST_F(DayPlanClipboardTest, ACopyPastesTwiceThroughTheStripPopupAndOnceThroughTheEditMenu) {
    Add(5, "09:00", "10:00", "五日");
    ShowDay(5);
    Select(0);
    Item("TPopupMenu_NoteListCopy").Click();
    EXPECT_EQ(commands->State(), ClipboardState::Copied);
    EXPECT_TRUE(Item("TPopupMenu_NoteListPaste").Enabled);
    EXPECT_TRUE(Item("TPopupMenu_Paste").Enabled);

    ShowDay(7);
    // Day 7 has no strip yet and none is selected, yet the popup's paste is still offered after
    // the copy.
    Item("TPopupMenu_NoteListPaste").Click();
    Pump();
    EXPECT_EQ(Texts(), std::vector<std::string>{"五日"});
    // Right after a paste both paste items are off, until the popup is opened again or a new copy
    // is made.
    EXPECT_FALSE(Item("TPopupMenu_NoteListPaste").Enabled);
    EXPECT_FALSE(Item("TPopupMenu_Paste").Enabled);
    // The strip popup offers the copy again when it opens.
    Select(0);
    OpenStripPopup();
    ASSERT_TRUE(Item("TPopupMenu_NoteListPaste").Enabled);
    Item("TPopupMenu_NoteListPaste").Click();
    Pump();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"五日", "五日"}));
    // The second note pasted onto March 7th takes number 2, after the first paste's number 1.
    EXPECT_EQ(page->NoteView(1).NoteKey, notestore::MakeNoteKey(2024, 3, 7, 2));
    // Unlike a cut, a copy stays on the clipboard after being pasted.
    EXPECT_EQ(commands->State(), ClipboardState::Copied);
    EXPECT_FALSE(Item("TPopupMenu_Paste").Enabled);  // the edit menu: once per copy
    // Copied again, the edit menu pastes once more.
    Select(0);
    Item("TPopupMenu_Copy").Click();
    ASSERT_TRUE(Item("TPopupMenu_Paste").Enabled);
    Item("TPopupMenu_Paste").Click();
    Pump();
    EXPECT_EQ(page->NoteViewCount(), 3);
    EXPECT_FALSE(Item("TPopupMenu_Paste").Enabled);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DayPlanClipboardTest, ACutLeavesTheDayAndPastesBackUnderANewNumber) {
    const NoteKey first = Add(5, "09:00", "10:00", "留下");
    const NoteKey cut = Add(5, "11:00", "12:00", "剪下");
    // Sets the cut note's alarm on and not yet rung at 10:55, so the paste has an alarm to arm.
    db.RunCommand(
        "UPDATE notes SET Alarm_Flag = 1, AlarmRun_Flag = 1, Alarm_Time = '10:55' "
        "WHERE " +
        notestore::sql::KeyCondition(cut));
    ShowDay(5);
    Select(1);
    Item("TPopupMenu_NoteListCut").Click();
    Pump();
    EXPECT_EQ(Texts(), std::vector<std::string>{"留下"});
    // The cut note's alarm is disarmed at the cut, under the cut note's old key.
    EXPECT_EQ(disarmed, std::vector<std::string>{notestore::MakeNoteKey(cut)});
    EXPECT_EQ(commands->State(), ClipboardState::Cut);

    Item("TPopupMenu_NoteListPaste").Click();
    Pump();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"留下", "剪下"}));
    // Numbers 1 and 2 were used on the 5th, and the cut frees neither, so the pasted note becomes
    // 2024_3_5 number 3.
    EXPECT_EQ(page->NoteView(1).NoteKey, notestore::MakeNoteKey(2024, 3, 5, 3));
    EXPECT_EQ(commands->State(), ClipboardState::Empty);
    // Once pasted, the note under its old key is no longer live.
    EXPECT_FALSE(notestore::ReadLiveNote(db, cut));
    // Its alarm, not rung yet, is armed for its own date and time.
    ASSERT_EQ(armed.size(), 1u);
    EXPECT_EQ(armed[0].NewKey, (NoteKey{2024, 3, 5, 3}));
    // These fields carry the date set by Add and the time set by the UPDATE above.
    EXPECT_EQ(armed[0].Fields[13], "2024/3/9");
    EXPECT_EQ(armed[0].Fields[14], "10:55");
    // Nothing left to paste: the popup offers no paste.
    Select(0);
    OpenStripPopup();
    EXPECT_FALSE(Item("TPopupMenu_NoteListPaste").Enabled);
    // Cutting and pasting the second note left the first note untouched.
    EXPECT_TRUE(notestore::ReadLiveNote(db, first));
}

TEST_F(DayPlanClipboardTest, ANoteOpenOnTheDesktopIsNotCut) {
    const NoteKey key = Add(5, "09:00", "10:00", "開著");
    ShowDay(5);
    Select(0);
    openNote = notestore::MakeNoteKey(key);
    Item("TPopupMenu_NoteListCut").Click();
    Pump();
    // The refusal is one message, plus one flash of the open note's key; nothing is taken onto the
    // clipboard.
    EXPECT_EQ(messages, std::vector<std::string>{kMsgCloseOpenNoteFirst});
    EXPECT_EQ(flashed, std::vector<std::string>{openNote});
    EXPECT_EQ(commands->State(), ClipboardState::Empty);
    EXPECT_FALSE(Item("TPopupMenu_NoteListPaste").Enabled);
    EXPECT_TRUE(notestore::ReadLiveNote(db, key));
    EXPECT_EQ(page->NoteViewCount(), 1);
    // No alarm is disarmed for a cut that did not happen.
    EXPECT_TRUE(disarmed.empty());
}

// Day 7's last strip runs 11:00-12:00 when the first case pastes, and day 7 keeps each paste, so
// the second case pastes onto three strips.
TEST_F(DayPlanClipboardTest, APastedStripIsAppendedOnlyWhenItKeepsTheTimeOrder) {
    Add(5, "08:00", "08:30", "早");
    Add(5, "11:00", "12:30", "晚");
    Add(7, "09:00", "10:00", "九點");
    Add(7, "11:00", "12:00", "十一點");
    ShowDay(5);
    struct Case {
        int sourceIndex;
        std::vector<std::string> texts;
        bool appended;
    };
    const Case cases[] = {
        // 11:00-12:30 after 11:00-12:00: the same begin, ends later.
        {1, {"九點", "十一點", "晚"}, true},
        // 08:00 before the last begin: the day is listed again, in order.
        {0, {"早", "九點", "十一點", "晚"}, false},
    };
    for (const Case& c : cases) {
        // Each case lists a different number of strips, 3 or 4, which tells the two cases apart in
        // a failure.
        SCOPED_TRACE(c.texts.size());
        ShowDay(5);
        Select(c.sourceIndex);
        Item("TPopupMenu_NoteListCopy").Click();
        ShowDay(7);
        // Selecting day 7's first strip before pasting lets the selection check below tell an
        // append from a relisting.
        Select(0);
        Item("TPopupMenu_NoteListPaste").Click();
        Pump();
        EXPECT_EQ(Texts(), c.texts);
        // Appending leaves the strips as they were (the selection too);
        // listing the day again builds them anew, none selected.
        EXPECT_EQ(page->SelectedNoteView() == &page->NoteView(0), c.appended);
    }
}

TEST_F(DayPlanClipboardTest, TheStripPopupEnablesByStripAndClipboard) {
    Add(5, "09:00", "10:00", "一");
    ShowDay(5);
    ui::PopupMenu& menu = page->NoteListMenu();
    struct Case {
        bool selected;
        bool copied;
        int tag;
        bool stripItems;
        bool paste;
    };
    // Each row gives whether a strip is selected, whether a copy is held and the popup's Tag
    // before opening, then whether cut, copy and mail should be enabled and whether paste should
    // be. For example {true, false, 0} has a strip selected but a Tag of 0, and every item stays
    // off.
    const Case cases[] = {
        {false, false, 1, false, false}, {true, false, 1, true, false},
        {true, false, 0, false, false},  {true, true, 1, true, true},
        {false, true, 0, false, true},   {true, true, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << c.copied << c.tag);
        ShowDay(5);  // no strip selected
        if (c.copied) {
            Select(0);
            Item("TPopupMenu_Copy").Click();  // the edit menu's item is always offered
            ASSERT_EQ(commands->State(), ClipboardState::Copied);
            // The copy was made with a strip selected, so the selection is cleared afterwards for
            // the rows that need none.
            if (!c.selected) page->ClearSelection();
        } else if (c.selected) {
            Select(0);
        }
        // Tag is set after selecting so that the row's value, not the selection's effect, is what
        // the popup sees.
        menu.Tag = c.tag;
        OpenStripPopup();
        for (const char* name :
             {"TPopupMenu_NoteListCut", "TPopupMenu_NoteListCopy", "TPopupMenu_NoteListMail"})
            EXPECT_EQ(Item(name).Enabled, c.stripItems) << name;
        EXPECT_EQ(Item("TPopupMenu_NoteListPaste").Enabled, c.paste);
        // Whatever Tag the row started with, opening the popup leaves it at 1.
        EXPECT_EQ(menu.Tag, 1);
    }
}

}  // namespace
}  // namespace planner::mainwindow
