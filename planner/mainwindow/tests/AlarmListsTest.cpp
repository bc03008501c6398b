// The overdue alarm list and the today-alarm panel on real windows over a
// scratch note database: what they list and in which order, the window's
// place and look, clicks that open notes, the deleted-note panel and its
// timer, and the panel's toggle.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "planner/mainwindow/TTForm_OverdueAlarm.h"
#include "planner/mainwindow/TodayAlarmPanel.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/Statements.h"
#include "platform/db/Database.h"
#include "platform/db/tests/TempFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Timer.h"
#include "platform/ui/testing/GuiTest.h"
#include "platform/win/WideText.h"

namespace planner::mainwindow {
namespace {

namespace ui = platform::ui;
using ui::testing::GuiTest;

// 15 March 2024, 08:00: "today" of these tests.
constexpr alarms::WallClock kToday{2024, 3, 15, 8, 0, 0};

// Base fixture: each test gets a copy of the template note database in its own temporary folder,
// opened before any test code runs, plus helpers that store alarm notes and read lists off the
// screen.
class AlarmListsTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // The template is copied first, so OpenDatabase and the tests write only to the copy.
        std::filesystem::copy_file(ORV_NOTE_TEMPLATE_FILE,
                                   platform::win::Widen(folder.File(notestore::kDatabaseFileName)));
        notestore::OpenDatabase(db, folder.File(notestore::kDatabaseFileName));
    }

    // A note with an armed alarm; its key.
    std::string StoreAlarm(const std::string& date, const std::string& time,
                           const std::string& text, const std::string& kind = "0") {
        // The note itself is always dated 10 March 2024, 09:00 to 09:30, so only the alarm date
        // and time decide whether it is listed.
        notestore::NoteRecord note;
        note.Build_year = 2024;
        note.Build_month = 3;
        note.Build_day = 10;
        note.BeginTime = "09:00";
        note.EndTime = "09:30";
        note.Content = text;
        note.Form_Color = "11337727";
        note.Alarm_Flag = note.AlarmRun_Flag = 1;
        note.Alarm_Date = date;
        note.Alarm_Time = time;
        note.Alarm_Type = kind;
        return notestore::MakeNoteKey(notestore::InsertNewNote(db, note));
    }
    void Delete(const std::string& key) {
        // The key must be one StoreAlarm returned, since the parsed key is used directly.
        db.RunCommand(notestore::sql::MoveToBin(*notestore::ParseNoteKey(key)));
    }

    // Reads one column's text for every row, top to bottom.
    static std::vector<std::string> Column(ui::ListView& list, int column) {
        std::vector<std::string> texts;
        for (int i = 0; i < list.Count(); ++i) texts.push_back(list.Text(i, column));
        return texts;
    }
    // What the display shows at a point of a list's row.
    static ui::TColor RowPixel(ui::ListView& list, int item, int x) {
        // Samples one pixel below the row's top edge at x in list coordinates, turned into screen
        // coordinates; the list must be showing and uncovered for the display to hold the row's
        // colour.
        const ui::Rect row = list.ItemRect(item);
        POINT p{x, row.top + 1};
        ClientToScreen(list.Handle(), &p);
        return ScreenPixel({p.x, p.y});
    }

    platform::db::testing::TempFolder folder;
    platform::db::Database db;
};

class OverdueAlarmTest : public AlarmListsTest {
protected:
    // OpenNote records each key and reports success only when the key parses and the test has not
    // marked it deleted.
    void SetUp() override {
        AlarmListsTest::SetUp();
        window = std::make_unique<TTForm_OverdueAlarm>(db);
        window->Now = [] { return kToday; };
        window->OpenNote = [this](const std::string& key) {
            opened.push_back(key);
            return notestore::ParseNoteKey(key) && !deletedKeys.count(key);
        };
    }
    void TearDown() override {
        // The window goes before GuiTest's own teardown.
        window.reset();
        GuiTest::TearDown();
    }
    // The previous start yesterday at 09:00, with alarms around it.
    void StartedYesterdayAtNine() {
        // With the previous start at 14 March 09:00 and now at 15 March 08:00, the 20:00 alarm of
        // the 14th and the 07:30 alarm of the 15th fall in between. The 09:00 alarm on the 15th is
        // still ahead, and the 08:00 alarm on the 14th came before the previous start.
        notestore::WritePreviousStart(db, "2024/3/14", "09:00");
        yesterday = StoreAlarm("2024/3/14", "20:00", "昨晚的會議記錄要整理並寄給所有參加的同事",
                               "1ring.wav");
        thisMorning = StoreAlarm("2024/3/15", "07:30", "早會", "0");
        StoreAlarm("2024/3/15", "09:00", "還沒到的鬧鈴");
        StoreAlarm("2024/3/14", "08:00", "上次啟動前的鬧鈴");
    }

    std::unique_ptr<TTForm_OverdueAlarm> window;
    std::vector<std::string> opened;
    std::set<std::string> deletedKeys;
    std::string yesterday, thisMorning;
};

TEST_F(OverdueAlarmTest, TheStartListsWhatFellDueSinceThePreviousStartAtTheBottomRight) {
    StartedYesterdayAtNine();
    window->FindOverdueAlarms();
    Pump();
    ASSERT_TRUE(window->Visible());
    EXPECT_TRUE(window->StayOnTop());
    const ui::Size screen = ui::ScreenSize();
    // Flush with the right edge and 30 pixels above the bottom: on a 1920 by 1080 screen that is
    // left 1920 − 292 = 1628, top 1080 − 257 − 30 = 793.
    EXPECT_EQ(window->Bounds(), (ui::Rect{screen.width - 292, screen.height - 257 - 30, 292, 257}));
    EXPECT_EQ(Get<ui::Label>(*window, "TLabel_Title").Caption(),
              "　2024/3/14 09:00　關閉後，過期鬧鈴清單");
    EXPECT_EQ(Get<ui::SpeedButton>(*window, "TSpeedButton_Close").Hint(), "關閉");

    ui::ListView& list = window->List();
    const struct {
        const char* caption;
        int width;
    } columns[] = {{"", 1}, {"類型", 40}, {"日期", 70}, {"時間", 40}, {"內容", 103}};
    ASSERT_EQ(list.ColumnCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list.ColumnWidth(i), columns[i].width) << i;

    // Newest day first; the alarm of 09:00 today lies after this start.
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{thisMorning, yesterday}));
    EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"0", "1ring.wav"}));
    EXPECT_EQ(Column(list, 2), (std::vector<std::string>{"2024/3/15", "2024/3/14"}));
    EXPECT_EQ(Column(list, 3), (std::vector<std::string>{"07:30", "20:00"}));
    EXPECT_EQ(Column(list, 4)[1], "昨晚的會議記錄要整理並寄給所有參加的同事");

    // Rows not clicked in their colour, the kind's picture in its column.
    const int dateColumn = list.ColumnStart(2) + 60;
    EXPECT_EQ(RowPixel(list, 0, dateColumn), TTForm_OverdueAlarm::kRowColour);
    // Any pixel in row 0's kind column that differs from the row colour counts as the kind's
    // picture; both loops stop at the first one found.
    bool picture = false;
    const ui::Rect row = list.ItemRect(0);
    for (int x = list.ColumnStart(1); x < list.ColumnStart(2) && !picture; ++x)
        for (int y = 0; y < row.height && !picture; ++y) {
            POINT p{x, row.top + y};
            ClientToScreen(list.Handle(), &p);
            const ui::TColor pixel = ScreenPixel({p.x, p.y});
            picture = pixel != TTForm_OverdueAlarm::kRowColour;
        }
    EXPECT_TRUE(picture) << "no kind picture drawn";
}

TEST_F(OverdueAlarmTest, AClickOpensTheNoteAndTheRowKeepsTheClickedColour) {
    StartedYesterdayAtNine();
    window->FindOverdueAlarms();
    Pump();
    ui::ListView& list = window->List();
    // Row 1 is yesterday's alarm, since the newest day comes first.
    ClickListItem(list, 1);
    Pump();
    EXPECT_EQ(opened, (std::vector<std::string>{yesterday}));
    const int dateColumn = list.ColumnStart(2) + 60;
    // The clicked colour appears only after a repaint, so the test pumps until the pixel changes
    // before asserting it.
    PumpUntil(
        [&] { return RowPixel(list, 1, dateColumn) == TTForm_OverdueAlarm::kClickedRowColour; });
    EXPECT_EQ(RowPixel(list, 1, dateColumn), TTForm_OverdueAlarm::kClickedRowColour);
    EXPECT_EQ(RowPixel(list, 0, dateColumn), TTForm_OverdueAlarm::kRowColour);
    // The note opened, so the deleted-note panel stays hidden.
    EXPECT_FALSE(Get<ui::ChildWindow>(*window, "TPanel_NoteDeleted").Visible());

    // The list read again from the button: the same window, colours reset.
    window->FindOverdueAlarms();
    Pump();
    EXPECT_EQ(list.Count(), 2);
    // Checked reports the clicked mark, which the fresh read clears.
    EXPECT_FALSE(list.Checked(1));
}

TEST_F(OverdueAlarmTest, ADeletedNoteShowsItsPanelForThreeSecondsThenLeavesTheList) {
    // Closed by its timer, or by a click on it before.
    const struct {
        const char* how;
        bool byTimer;
    } ways[] = {{"timer", true}, {"click", false}};
    // Each way starts over: the notes table is emptied and a new window replaces the previous one,
    // with an OpenNote that fails only for keys marked deleted.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        db.RunCommand("DELETE FROM notes");
        window = std::make_unique<TTForm_OverdueAlarm>(db);
        window->Now = [] { return kToday; };
        window->OpenNote = [this](const std::string& key) {
            opened.push_back(key);
            return !deletedKeys.count(key);
        };
        StartedYesterdayAtNine();
        window->FindOverdueAlarms();
        Pump();
        ASSERT_EQ(window->List().Count(), 2);

        // The note is binned after the list was read, so the row is still there and the click
        // reaches OpenNote, whose false answer brings up the panel.
        Delete(yesterday);
        deletedKeys.insert(yesterday);
        ClickListItem(window->List(), 1);
        Pump();
        auto& panel = Get<ui::ChildWindow>(*window, "TPanel_NoteDeleted");
        auto& timer = Get<ui::Timer>(*window, "TTimer_NoteDeleted");
        ASSERT_TRUE(panel.Visible());
        EXPECT_EQ(Get<ui::Label>(panel, "TLabel_NoteDeleted").Caption(), "記事已被刪除");
        EXPECT_EQ(panel.Hint(), "關閉");
        EXPECT_TRUE(timer.Enabled());
        EXPECT_EQ(timer.Interval(), 3000u);
        EXPECT_EQ(window->List().Count(), 2);  // still listed while it shows

        // Either the timer's tick or a click on the panel's label closes the panel.
        if (way.byTimer)
            timer.Fire();
        else
            Click(Get<ui::Label>(panel, "TLabel_NoteDeleted"));
        Pump();
        EXPECT_FALSE(panel.Visible());
        EXPECT_FALSE(timer.Enabled());
        // Read again in the same window: only this morning's alarm is left.
        EXPECT_EQ(Column(window->List(), 0), (std::vector<std::string>{thisMorning}));
        // Reading again keeps the previous start time of 09:00 written for this round.
        EXPECT_EQ(window->Overdue().Window()->PreviousTime, "09:00");
        // Cleared so the next way's keys are not taken as deleted.
        deletedKeys.clear();
    }
}

TEST_F(OverdueAlarmTest, NothingOverdueShowsNothingAndTheCloseButtonHidesTheWindow) {
    // The only alarm is at 09:00 on the 15th, after the 08:00 now, so nothing falls between 07:00
    // and now and the window stays hidden.
    notestore::WritePreviousStart(db, "2024/3/15", "07:00");
    StoreAlarm("2024/3/15", "09:00", "稍後");
    window->FindOverdueAlarms();
    Pump();
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(window->List().Count(), 0);

    StoreAlarm("2024/3/15", "07:10", "剛過");
    // The previous start is written again, so the next search looks back from 07:00 and the 07:10
    // alarm falls inside the range.
    notestore::WritePreviousStart(db, "2024/3/15", "07:00");
    window->FindOverdueAlarms();  // the list was empty: the window moves on
    Pump();
    ASSERT_TRUE(window->Visible());
    Click(Get<ui::SpeedButton>(*window, "TSpeedButton_Close"));
    Pump();
    EXPECT_FALSE(window->Visible());
}

TEST_F(OverdueAlarmTest, BroughtToTheFrontOnlyWhenShowing) {
    StartedYesterdayAtNine();
    window->FindOverdueAlarms();
    Pump();
    // A stay-on-top cover of 400 by 400 at the bottom right overlaps the alarm window and is shown
    // without taking activation.
    ui::Form cover{"TTForm_Cover", {400, 400}, {.stayOnTop = true}};
    const ui::Size screen = ui::ScreenSize();
    cover.SetPosition({screen.width - 400, screen.height - 420});
    cover.ShowNoActivate();
    Pump();
    // True when lower is found walking down the z-order from upper.
    const auto above = [](HWND upper, HWND lower) {
        for (HWND w = GetWindow(upper, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
            if (w == lower) return true;
        return false;
    };
    // The cover, shown later, starts above the alarm window.
    ASSERT_TRUE(above(cover.Handle(), window->Handle()));
    window->BringToFrontIfShowing();
    Pump();
    EXPECT_TRUE(above(window->Handle(), cover.Handle()));

    // Once hidden, the call brings nothing forward and the window stays hidden.
    window->Hide();
    window->BringToFrontIfShowing();
    Pump();
    EXPECT_FALSE(window->Visible());
}

class TodayAlarmPanelTest : public AlarmListsTest {
protected:
    // The panel is a child of a 640 by 400 form, placed at 20,20 and sized 380 by 300; the form is
    // shown without activation at 200,100 and pumped before each test.
    void SetUp() override {
        AlarmListsTest::SetUp();
        panel = std::make_unique<TodayAlarmPanel>(form, db, ui::Rect{20, 20, 380, 300});
        panel->Now = [] { return kToday; };
        // Opening a note only records its key.
        panel->OnOpenNote = [this](const std::string& key) { opened.push_back(key); };
        form.SetPosition({200, 100});
        form.ShowNoActivate();
        Pump();
    }
    void TearDown() override {
        // The panel is destroyed before GuiTest's teardown; the form, a member, goes after it.
        panel.reset();
        GuiTest::TearDown();
    }

    ui::Form form{"TTForm_Main", {640, 400}};
    std::unique_ptr<TodayAlarmPanel> panel;
    std::vector<std::string> opened;
};

TEST_F(TodayAlarmPanelTest, ListsEveryAlarmOfTodayAndAClickOpensItsNoteAndHidesThePanel) {
    // Today's date written both as 2024/3/15 and as 2024/03/15 is listed; tomorrow's alarm and the
    // binned one are not.
    const std::string first = StoreAlarm("2024/3/15", "18:00", "晚餐");
    const std::string zeros = StoreAlarm("2024/03/15", "07:00", "寫成兩位數的日期");
    StoreAlarm("2024/3/16", "07:00", "明天");
    const std::string gone = StoreAlarm("2024/3/15", "10:00", "刪掉的");
    Delete(gone);

    auto& window = Get<ui::ChildWindow>(form, "TPanel_TodayAlarm");
    ASSERT_FALSE(window.Visible());
    panel->ShowTodayAlarmList();
    Pump();
    ASSERT_TRUE(panel->Showing());
    ui::ListView& list = panel->List();
    EXPECT_EQ(list.Hint(), "點選可直接開啟記事");
    // Expected in storing order, not by time: 18:00 comes before 07:00.
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{first, zeros}));
    EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"18:00", "07:00"}));
    EXPECT_EQ(Column(list, 2), (std::vector<std::string>{"晚餐", "寫成兩位數的日期"}));

    // A click on row 1 opens its note and hides the panel.
    ClickListItem(list, 1);
    Pump();
    EXPECT_EQ(opened, (std::vector<std::string>{zeros}));
    EXPECT_FALSE(panel->Showing());
}

TEST_F(TodayAlarmPanelTest, TheButtonTogglesThePanelAndItsXHidesIt) {
    StoreAlarm("2024/3/15", "18:00", "晚餐");
    int showing = 0;
    // OnShowing fires on every toggle, hiding included, so two calls count 2.
    panel->OnShowing = [&] { ++showing; };
    panel->ShowTodayAlarmList();
    EXPECT_TRUE(panel->Showing());
    // A second call hides what the first showed.
    panel->ShowTodayAlarmList();
    EXPECT_FALSE(panel->Showing());
    EXPECT_EQ(showing, 2);

    panel->ShowTodayAlarmList();
    Pump();
    auto& window = Get<ui::ChildWindow>(form, "TPanel_TodayAlarm");
    // The panel's X hides it without opening any note.
    Click(Get<ui::SpeedButton>(window, "TSpeedButton_CloseTodayAlarm"));
    Pump();
    EXPECT_FALSE(panel->Showing());
    EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace planner::mainwindow
