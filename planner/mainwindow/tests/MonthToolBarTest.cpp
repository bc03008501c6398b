// The month page's tool bar and right-click menu on a real form: only the
// commands handed in are offered, each acts on the picked note or the
// framed day, and the menu's items follow the pick and the clipboard.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "planner/mainwindow/MonthPlanPage.h"
#include "planner/mainwindow/MonthToolBar.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteKey.h"
#include "platform/db/Database.h"
#include "platform/db/tests/TempFolder.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"
#include "platform/ui/testing/GuiTest.h"
#include "platform/win/WideText.h"

namespace planner::mainwindow {
namespace {

namespace ui = platform::ui;
using calendar::Date;
using ui::testing::GuiTest;

// Fixture that puts one note at 09:00 on 2005-03-15 into a scratch copy of the note template,
// builds the month page and then the tool bar over the same panel, and shows March; hides counts
// each call of the page's OnHideTodayAlarms.
class MonthToolBarTest : public GuiTest {
protected:
    // The note is inserted before ShowMonthView so the 15th's cell loads with exactly that one
    // row, and its key is kept to compare against what the commands receive.
    void SetUp() override {
        GuiTest::SetUp();
        std::filesystem::copy_file(ORV_NOTE_TEMPLATE_FILE,
                                   platform::win::Widen(folder.File(notestore::kDatabaseFileName)));
        notestore::OpenDatabase(db, folder.File(notestore::kDatabaseFileName));
        notestore::NoteRecord note;
        note.Build_year = 2005;
        note.Build_month = 3;
        note.Build_day = 15;
        note.BeginTime = "09:00";
        note.Content = "記事";
        notestore::InsertNewNote(db, note);
        key = notestore::MakeNoteKey(note.Key());
        panel = &form.Add<ui::Panel>(nullptr, "TPanel_MonthPlan", {0, 54, 1012, 664});
        // The tool bar is built after the page because its constructor takes the page itself.
        page = std::make_unique<MonthPlanPage>(form, *panel, db);
        tools = std::make_unique<MonthToolBar>(form, *panel, *page);
        page->OnHideTodayAlarms = [this] { ++hides; };
        form.Show();
        page->ShowMonthView(2005, 3, 15);
    }
    // Objects go in the reverse of their construction: the tool bar before the page it was built
    // over, and both before the base class tears the form down.
    void TearDown() override {
        tools.reset();
        page.reset();
        GuiTest::TearDown();
    }
    ui::SpeedButton& Button(const char* name) { return Get<ui::SpeedButton>(form, name); }
    // Throws with the item's name instead of returning null, so a missing menu item fails the test
    // by name.
    ui::MenuItem& Item(const char* name) {
        ui::MenuItem* item = tools->Menu().FindItem(name);
        if (!item) throw std::runtime_error(name);
        return *item;
    }
    // The point is 60 pixels into the cell and 6 below its top, which is inside row 0, the only
    // row the 15th holds.
    void PickTheNote() {
        MonthCellList& cell = *page->CellOfDay(15);
        ClickAt(page->Grid(), {cell.Bounds().left + 60, cell.Bounds().top + 6});
    }

    platform::db::testing::TempFolder folder;
    platform::db::Database db;
    ui::Form form{"TTForm_MonthToolBarDemo", {1012, 718}};
    ui::Panel* panel = nullptr;
    std::unique_ptr<MonthPlanPage> page;
    std::unique_ptr<MonthToolBar> tools;
    std::string key;
    int hides = 0;
};

// Before any commands are handed in, no note button is visible and the prepared menu offers only
// adding a note.
TEST_F(MonthToolBarTest, OnlyTheCommandsHandedInAreOffered) {
    for (const char* name :
         {"TSpeedButton_DelNoteM", "TSpeedButton_DelSelectNoteM", "TSpeedButton_FinishNoteM",
          "TSpeedButton_MailToM", "TSpeedButton_EditNoteM", "TSpeedButton_ShowTodayAlarmM"}) {
        EXPECT_FALSE(Button(name).Visible()) << name;
    }
    tools->PrepareMenu();
    EXPECT_TRUE(Item("TMenuItem_AddNoteM").Visible);
    for (const char* name : {"TMenuItem_FinishNoteM", "TMenuItem_CutNoteM", "TMenuItem_CopyNoteM",
                             "TMenuItem_PasteNoteM", "TMenuItem_DelNoteM", "TMenuItem_MailNoteM"}) {
        EXPECT_FALSE(Item(name).Visible) << name;
    }

    // Only DeleteNote and CopyNote are set here, yet the edit button shows as well, while finish
    // and paste stay hidden.
    MonthNoteCommands commands;
    commands.DeleteNote = [](const std::string&) {};
    commands.CopyNote = [](const std::string&) {};
    tools->SetCommands(commands);
    EXPECT_TRUE(Button("TSpeedButton_DelNoteM").Visible());
    EXPECT_TRUE(Button("TSpeedButton_EditNoteM").Visible());
    EXPECT_FALSE(Button("TSpeedButton_FinishNoteM").Visible());
    // The buttons shown close up from the bar's left edge.
    EXPECT_EQ(Button("TSpeedButton_DelNoteM").Bounds().left, 0);
    EXPECT_EQ(Button("TSpeedButton_EditNoteM").Bounds().left,
              Button("TSpeedButton_DelNoteM").Bounds().Right() + 4);
    EXPECT_TRUE(Item("TMenuItem_DelNoteM").Visible);
    EXPECT_TRUE(Item("TMenuItem_CopyNoteM").Visible);
    EXPECT_FALSE(Item("TMenuItem_PasteNoteM").Visible);
}

// Each command records what it was given; ClipboardHoldsNote reads the local flag, so the menu
// reflects the flag's value at the moment PrepareMenu runs.
TEST_F(MonthToolBarTest, CommandsActOnThePickedNoteAndTheFramedDay) {
    std::vector<std::string> deleted, finished;
    std::vector<Date> days, pasted;
    bool clipboard = false;
    MonthNoteCommands commands;
    commands.DeleteNote = [&](const std::string& k) { deleted.push_back(k); };
    commands.FinishNote = [&](const std::string& k) { finished.push_back(k); };
    commands.DeleteDay = [&](int y, int m, int d) { days.push_back({y, m, d}); };
    commands.PasteNote = [&](int y, int m, int d) { pasted.push_back({y, m, d}); };
    commands.ClipboardHoldsNote = [&] { return clipboard; };
    tools->SetCommands(commands);

    // Nothing picked: the note commands do nothing, the menu's are disabled.
    Click(Button("TSpeedButton_DelNoteM"));
    EXPECT_TRUE(deleted.empty());
    EXPECT_EQ(hides, 1);  // the today-alarm panel goes first all the same
    tools->PrepareMenu();
    EXPECT_FALSE(Item("TMenuItem_DelNoteM").Enabled);
    EXPECT_FALSE(Item("TMenuItem_PasteNoteM").Enabled);

    // Once the note is picked, delete and finish receive its key, and the day command receives the
    // framed day, the 15th that ShowMonthView loaded.
    PickTheNote();
    Click(Button("TSpeedButton_DelNoteM"));
    Click(Button("TSpeedButton_FinishNoteM"));
    EXPECT_EQ(deleted, std::vector<std::string>{key});
    EXPECT_EQ(finished, std::vector<std::string>{key});
    Click(Button("TSpeedButton_DelSelectNoteM"));
    EXPECT_EQ(days, (std::vector<Date>{{2005, 3, 15}}));

    // The flag is set before PrepareMenu because the menu's Enabled states are computed only when
    // it is prepared; paste then targets the framed day.
    clipboard = true;
    tools->PrepareMenu();
    EXPECT_TRUE(Item("TMenuItem_DelNoteM").Enabled);
    EXPECT_TRUE(Item("TMenuItem_PasteNoteM").Enabled);
    Item("TMenuItem_PasteNoteM").OnClick();
    EXPECT_EQ(pasted, (std::vector<Date>{{2005, 3, 15}}));
}

// The left click on the 16th first frames another cell, so the right click must move the frame
// back to the 15th and pick its row 0 before the menu is asked for.
TEST_F(MonthToolBarTest, TheRightButtonPicksTheRowUnderItThenAsksForTheMenu) {
    std::vector<ui::Point> menus;
    page->OnCellContextMenu = [&](ui::Point screen) { menus.push_back(screen); };
    MonthCellList& cell = *page->CellOfDay(15);
    MonthCellList& other = *page->CellOfDay(16);
    ClickAt(page->Grid(), {other.Bounds().left + 20, other.Bounds().top + 20});
    ClickAt(page->Grid(), {cell.Bounds().left + 60, cell.Bounds().top + 6}, ui::MouseButton::Right);
    // Pending messages are run before the menu requests are counted.
    Pump();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(page->SelectedCell(), cell.CellIndex());
    ASSERT_NE(page->PickedNote(), nullptr);
    EXPECT_EQ(page->PickedNote()->NoteKey, key);
}

}  // namespace
}  // namespace planner::mainwindow
