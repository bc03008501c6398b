// The day plan page on a real form over a scratch note database: the title,
// the strips in query order with their marks, selection and opening, the
// navigation buttons, single-strip updates after a save, the busy state
// around a load, the collapsing title strip, strips placed as the list
// scrolls, and what building and destroying many strips leaves behind.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "planner/mainwindow/C_MyNoteView.h"
#include "planner/mainwindow/DayPlanPage.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/Statements.h"
#include "planner/text/DayPlanText.h"
#include "platform/db/Database.h"
#include "platform/db/tests/TempFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Picture.h"
#include "platform/ui/testing/GuiObjects.h"
#include "platform/ui/testing/GuiTest.h"
#include "platform/win/WideText.h"

namespace planner::mainwindow {
namespace {

namespace ui = platform::ui;
using calendar::Date;
using notestore::NoteRecord;
using ui::testing::GuiTest;

// Fixture that builds only the day page on a real form over a copy of the template database, with
// no clipboard, and reaches its labels and buttons by their names.
class DayPlanPageTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        std::filesystem::copy_file(ORV_NOTE_TEMPLATE_FILE,
                                   platform::win::Widen(folder.File(notestore::kDatabaseFileName)));
        notestore::OpenDatabase(db, folder.File(notestore::kDatabaseFileName));
        panel = &form.Add<ui::Panel>(nullptr, "TPanel_DayPlan", {0, 54, 1012, 664});
        page = std::make_unique<DayPlanPage>(form, *panel, db, folder.Path());
        form.Show();
        Pump();
    }
    void TearDown() override {
        // The page goes before the base class tears the GUI test down.
        page.reset();
        GuiTest::TearDown();
    }

    // A note of March 2005 in the store, with its Build_ID set.
    NoteRecord& Add(NoteRecord& note) {
        // The record is passed by reference, so after the insert the tests can read its Build_ID
        // and Key() for the stored row.
        notestore::InsertNewNote(db, note);
        return note;
    }
    // Builds the record in memory only; nothing is stored until Add.
    static NoteRecord Note(int day, std::string begin, std::string end, std::string text = "記事") {
        NoteRecord note;
        note.Build_year = 2005;
        note.Build_month = 3;
        note.Build_day = day;
        note.BeginTime = std::move(begin);
        note.EndTime = std::move(end);
        note.Content = std::move(text);
        note.Form_Color = "11337727";
        return note;
    }
    // Shows a day as a click on the calendar does.
    void ShowDay(int year, int month, int day) {
        // Calendar events are suppressed only while the date is set, and RefreshDayPage then lists
        // the day once.
        page->SuppressCalendarEvents = true;
        page->Calendar().SetDate({year, month, day});
        page->SuppressCalendarEvents = false;
        page->RefreshDayPage();
    }
    // Takes a 1-based strip number. The point lies 3 pixels below that strip's frame top of
    // n*kStripPitch-61, at x 120, which is inside the frame and left of the text at 280. So
    // CoverPoint(1) hits the first strip.
    ui::Point CoverPoint(int index) const { return {120, index * kStripPitch - 58}; }
    // Where the frame of strip `index` (0-based) lies in the list scrolled to `pos`.
    static ui::Rect FramePlace(int index, int pos) {
        // Strip i's frame top is (i+1)*kStripPitch-61 less the scroll position. For example, strip
        // 2 with the list scrolled to 100 is at top 3*kStripPitch-161.
        return {7, (index + 1) * kStripPitch - 61 - pos, 587, 64};
    }
    // `count` notes of March 15th, 2005, in list order, their text "第 i".
    std::vector<NoteRecord> AddNotes(int count) {
        std::vector<NoteRecord> notes;
        // Begin times step one minute from 08:00, so i=75 begins at 9:15. All notes end at 18:00,
        // so the list order is the insertion order.
        for (int i = 0; i < count; ++i) {
            NoteRecord note =
                Note(15, FormatTime(8 + i / 60, i % 60), "18:00", "第 " + std::to_string(i));
            notes.push_back(Add(note));
        }
        return notes;
    }
    void Wheel(int notches) {
        for (int i = 0; i < std::abs(notches); ++i) {
            // Positive counts scroll down, sent as one negative WHEEL_DELTA per notch.
            const short delta = notches > 0 ? -WHEEL_DELTA : WHEEL_DELTA;
            SendMessageW(page->NoteList().Handle(), WM_MOUSEWHEEL,
                         MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
        }
    }
    // Sends the key straight to the list's window, as the keyboard would when the list has focus.
    void Key(unsigned key) { SendMessageW(page->NoteList().Handle(), WM_KEYDOWN, key, 0); }
    ui::Label& Title() { return Get<ui::Label>(form, "TLabel_Day"); }
    // The no-note text lives inside the note list, not on the form.
    ui::Label& NoNote() { return Get<ui::Label>(page->NoteList(), "TRzLabel_ShowNoNote"); }

    platform::db::testing::TempFolder folder;
    platform::db::Database db;
    ui::Form form{"TTForm_DayPlanDemo", {1012, 718}};
    ui::Panel* panel = nullptr;
    std::unique_ptr<DayPlanPage> page;
};

TEST_F(DayPlanPageTest, AnEmptyDayShowsOnlyTheNoNoteText) {
    ShowDay(2005, 3, 15);
    EXPECT_EQ(Title().Caption(), "(94)  2005 年3 月 15 日");
    EXPECT_EQ(page->NoteViewCount(), 0);
    EXPECT_TRUE(NoNote().Visible());
    EXPECT_EQ(NoNote().Caption(), "本日尚無記事, 請選擇上方「＋」或 隨時 按下 Alt+A 新增");
    // An empty day reports the pair "0:0", "0:0" as its last note times.
    EXPECT_EQ(page->LastNoteTimes(), std::make_pair(std::string("0:0"), std::string("0:0")));
    EXPECT_TRUE(page->ShowsDate(2005, 3, 15));
}

TEST_F(DayPlanPageTest, StripsFollowBeginThenEndTimeAsTextAndLeaveOutDeletedNotes) {
    NoteRecord late = Note(15, "10:00", "11:00");
    NoteRecord longer = Note(15, "09:30", "12:00", "第一行\r\n第二行");
    NoteRecord shorter = Note(15, "09:30", "10:00");
    NoteRecord deleted = Note(15, "08:00", "08:30");
    NoteRecord otherDay = Note(16, "07:00", "07:30");
    for (NoteRecord* n : {&late, &longer, &shorter, &deleted, &otherDay}) Add(*n);
    // Moving the note to the bin keeps its row, but the listing leaves it out.
    db.RunCommand(notestore::sql::MoveToBin(deleted.Key()));

    ShowDay(2005, 3, 15);
    // Three strips: late, longer and shorter. The binned note is dropped and otherDay belongs to
    // the 16th.
    ASSERT_EQ(page->NoteViewCount(), 3);
    const std::pair<const char*, const char*> expected[] = {
        {"09:30", "10:00"}, {"09:30", "12:00"}, {"10:00", "11:00"}};
    for (int i = 0; i < 3; ++i) {
        const C_MyNoteView& view = page->NoteView(i);
        EXPECT_EQ(view.BeginTime->Caption(), expected[i].first);
        EXPECT_EQ(view.EndTime->Caption(), expected[i].second);
        // Index is 1-based.
        EXPECT_EQ(view.Index, i + 1);
        // Frames sit one 68-pixel pitch apart: strip 0 at top 7, strip 1 at top 75.
        EXPECT_EQ(view.Frame->BoundsInHost(), (ui::Rect{7, (i + 1) * 68 - 61, 587, 64}));
        EXPECT_EQ(view.Content->BoundsInHost(), (ui::Rect{280, (i + 1) * 68 - 58, 307, 58}));
    }
    EXPECT_EQ(page->NoteView(1).NoteKey, notestore::MakeNoteKey(longer.Key()));
    // The stored CRLF is shown as a single LF in the text window.
    EXPECT_EQ(page->NoteView(1).Content->Text(), "第一行\n第二行");
    EXPECT_FALSE(NoNote().Visible());
    // LastNoteTimes gives the times of the last strip in the list, here the 10:00-11:00 note.
    EXPECT_EQ(page->LastNoteTimes(), std::make_pair(std::string("10:00"), std::string("11:00")));
}

TEST_F(DayPlanPageTest, StripMarksShowTheNotesFinishAlarmStickyAndPhoto) {
    NoteRecord finished = Note(15, "08:00", "09:00");
    finished.Alarm_Flag = 1;
    finished.AlarmRun_Flag = 0;
    finished.Alarm_Date = "2005/3/15";
    finished.Alarm_Time = "08:30";
    // Type "2" shows the silent-mode caption. The music note's type is "1" followed by a file
    // name, and that name appears in its icon's hint.
    finished.Alarm_Type = "2";
    NoteRecord music = Note(15, "09:00", "10:00");
    music.Alarm_Flag = 1;
    music.AlarmRun_Flag = 1;
    music.Alarm_Date = "2005/3/15";
    music.Alarm_Time = "09:30";
    music.Alarm_Type = "1song.mp3";
    NoteRecord sticky = Note(15, "10:00", "11:00");
    sticky.Note_Flag = 1;
    sticky.ToolbarMin_Flag = 1;
    NoteRecord photo = Note(15, "11:00", "12:00");
    photo.Photo_Flag = 1;
    photo.Photo_Name = "海邊.JPG";
    NoteRecord lost = Note(15, "12:00", "13:00");
    lost.Photo_Flag = 1;
    lost.Photo_Name = "gone.jpg";
    // A name that leads out of the note's folder, to a picture that is there.
    NoteRecord elsewhere = Note(15, "13:00", "14:00");
    elsewhere.Photo_Flag = 1;
    // Number 4 is the photo note, the fourth added that day, so this path reaches the picture
    // saved below. The strip still counts that photo as lost.
    elsewhere.Photo_Name = "..\\" + notestore::MakeNoteKey({2005, 3, 15, 4}) + "\\海邊.JPG";
    for (NoteRecord* n : {&finished, &music, &sticky, &photo, &lost, &elsewhere}) Add(*n);
    // The finished mark is applied after the insert, straight through SQL.
    db.RunCommand(notestore::sql::MarkFinished(finished.Key()));
    const std::filesystem::path photoFolder =
        platform::win::Widen(folder.Path() + "\\profile\\" + notestore::MakeNoteKey(photo.Key()));
    std::filesystem::create_directories(photoFolder);
    // A plain blue picture, so the painted thumbnail can be checked for blue.
    ASSERT_TRUE(ui::SaveJpegFile(ui::Picture::Create({120, 80}, ui::clBlue),
                                 platform::win::Narrow((photoFolder / L"海邊.JPG").wstring()), 90));

    ShowDay(2005, 3, 15);
    ASSERT_EQ(page->NoteViewCount(), 6);

    const C_MyNoteView& done = page->NoteView(0);
    // A finished note's frame and both times are silver.
    EXPECT_EQ(done.Frame->GetBrush().color, ui::clSilver);
    EXPECT_EQ(done.BeginTime->Color(), ui::clSilver);
    EXPECT_EQ(done.EndTime->Color(), ui::clSilver);
    EXPECT_EQ(done.AlarmMode->Caption(), "：靜音模式鬧鈴");
    EXPECT_EQ(done.AlarmTime->Caption(), "2005/3/15  08:30");
    EXPECT_EQ(done.AlarmTime->GetFont().style, unsigned(ui::fsBold | ui::fsStrikeOut));
    EXPECT_EQ(done.AlarmTime->Hint(), "鬧鈴提示已結束");
    // The real paint path: the frame's inside is silver.
    EXPECT_EQ(PaintedPixel(page->NoteList(), {190, 68 - 50}), ui::clSilver);

    const C_MyNoteView& song = page->NoteView(1);
    EXPECT_EQ(song.Frame->GetBrush().color, ui::clWhite);
    EXPECT_EQ(song.AlarmMode->Caption(), "：自選音樂鬧鈴");
    EXPECT_EQ(song.AlarmIcon->Hint(), "自選音樂鬧鈴( song.mp3 )");
    EXPECT_EQ(song.AlarmIcon->Kind(), NoteIconKind::AlarmMusic);
    EXPECT_EQ(song.AlarmTime->GetFont().style, unsigned(ui::fsBold));
    EXPECT_EQ(song.AlarmTime->Hint(), "觸發鬧鈴時間");
    // A note that is not sticky gets no sticky mark at all; the field stays null.
    EXPECT_EQ(song.StickyMode, nullptr);

    const C_MyNoteView& pinned = page->NoteView(2);
    // Marks are only made when needed: the sticky note has no alarm, so its alarm mode is null.
    EXPECT_EQ(pinned.AlarmMode, nullptr);
    ASSERT_NE(pinned.StickyMode, nullptr);
    EXPECT_EQ(pinned.StickyMode->Caption(), "：長便利貼記事");
    EXPECT_EQ(pinned.StickyIcon->Hint(), "便利貼記事");

    const C_MyNoteView& shown = page->NoteView(3);
    ASSERT_NE(shown.Photo, nullptr);
    EXPECT_EQ(shown.PhotoMissing, nullptr);
    // The thumbnail sits in the fourth strip, whose frame top is 4*68-61.
    EXPECT_EQ(shown.Photo->BoundsInHost(), (ui::Rect{204, 4 * 68 - 56, 72, 54}));
    const ui::TColor thumbnail = PaintedPixel(page->NoteList(), {240, 4 * 68 - 30});
    // Blue is read from bits 16-23. The low 16 bits, red and green, must stay near zero.
    EXPECT_GE(thumbnail >> 16 & 0xFF, 240);  // blue, give or take the JPEG's rounding
    EXPECT_LE(thumbnail & 0xFFFF, 0x1010);

    const C_MyNoteView& missing = page->NoteView(4);
    EXPECT_EQ(missing.Photo, nullptr);
    ASSERT_NE(missing.PhotoMissing, nullptr);
    EXPECT_EQ(missing.PhotoMissing->Hint(), "照片遺失, 請重新指定");
    EXPECT_EQ(missing.PhotoMissing->BoundsInHost(), (ui::Rect{233, 5 * 68 - 35, 16, 16}));
    // The name that leads out of the note's folder is not followed, even though the file exists.
    EXPECT_EQ(page->NoteView(5).Photo, nullptr);
    EXPECT_NE(page->NoteView(5).PhotoMissing, nullptr);
}

// A photo file the decoder refuses (a header stating 65,000 x 65,000
// pixels, beyond its limit) shows as a lost photo, as a missing file does.
TEST_F(DayPlanPageTest, APhotoBeyondTheDecodersLimitShowsAsMissing) {
    NoteRecord note = Note(15, "11:00", "12:00");
    note.Photo_Flag = 1;
    note.Photo_Name = "巨大.jpg";
    Add(note);
    std::vector<uint8_t> jpeg = ui::EncodeJpeg(ui::Picture::Create({16, 16}, ui::clBlue), 90);
    bool patched = false;
    // Scans for the JPEG baseline frame marker 0xFF 0xC0. Height starts 5 bytes after it and width
    // 7 bytes after it, and the i+9 bound keeps both byte pairs inside the buffer.
    for (size_t i = 2; i + 9 < jpeg.size() && !patched; ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {  // the frame header: height, width
            for (size_t at : {i + 5, i + 7}) {
                jpeg[at] = 0xFD;
                jpeg[at + 1] = 0xE8;
            }
            patched = true;
        }
    }
    // Fails if the encoder wrote no baseline frame header, in which case nothing was patched.
    ASSERT_TRUE(patched);
    const std::filesystem::path photoFolder =
        platform::win::Widen(folder.Path() + "\\profile\\" + notestore::MakeNoteKey(note.Key()));
    std::filesystem::create_directories(photoFolder);
    {
        std::ofstream file(photoFolder / L"巨大.jpg", std::ios::binary);
        file.write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    }

    ShowDay(2005, 3, 15);
    ASSERT_EQ(page->NoteViewCount(), 1);
    const C_MyNoteView& view = page->NoteView(0);
    EXPECT_EQ(view.Photo, nullptr);
    ASSERT_NE(view.PhotoMissing, nullptr);
    EXPECT_EQ(view.PhotoMissing->Hint(), "照片遺失, 請重新指定");
}

TEST_F(DayPlanPageTest, SelectingASecondStripRestoresTheFirstAndDoubleClickOpensTheNote) {
    NoteRecord first = Note(15, "08:00", "09:00");
    NoteRecord second = Note(15, "09:00", "10:00");
    second.Form_Color = "0x00E1FFD4";
    Add(first);
    Add(second);
    std::vector<std::string> opened;
    // Records each key the page asks to open.
    page->OnOpenNote = [&](const std::string& key) { opened.push_back(key); };
    ShowDay(2005, 3, 15);
    ui::PopupMenu& menu = Get<ui::PopupMenu>(form, "TPopupMenu_NoteList");
    C_MyNoteView& one = page->NoteView(0);
    C_MyNoteView& two = page->NoteView(1);

    ClickAt(page->NoteList(), CoverPoint(1));
    EXPECT_EQ(page->SelectedNoteView(), &one);
    // Selection draws a 3-pixel frame in kSelectedFrameColor and sets the list popup's Tag to 1.
    EXPECT_EQ(one.Frame->GetPen().width, 3);
    EXPECT_EQ(one.Frame->GetPen().color, kSelectedFrameColor);
    EXPECT_EQ(menu.Tag, 1);

    ClickAt(page->NoteList(), CoverPoint(2));
    EXPECT_EQ(page->SelectedNoteView(), &two);
    EXPECT_EQ(one.Frame->GetPen().width, 1);
    // Deselected, the frame goes back to width 1 in the note's Form_Color: 11337727 here, given in
    // decimal. The second note's "0x00E1FFD4" is read as hex.
    EXPECT_EQ(one.Frame->GetPen().color, 11337727);
    EXPECT_EQ(two.Frame->GetPen().width, 3);

    ClickAt(page->NoteList(), CoverPoint(1));
    EXPECT_EQ(two.Frame->GetPen().color, 0x00E1FFD4);
    EXPECT_EQ(two.Frame->GetPen().width, 1);

    PressAt(page->NoteList(), {300, 400});  // below the strips
    ReleaseAt(page->NoteList(), {300, 400});
    // A press and release below the strips sets the Tag back to 0.
    EXPECT_EQ(menu.Tag, 0);
    // The right button selects too: the list's menu then refers to the strip.
    ClickAt(page->NoteList(), CoverPoint(2), ui::MouseButton::Right);
    EXPECT_EQ(page->SelectedNoteView(), &two);
    EXPECT_EQ(menu.Tag, 1);

    DoubleClickAt(page->NoteList(), CoverPoint(2));
    // A double click on the text opens the note as well.
    SendMessageW(two.Content->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 20));
    // Both the double click on the strip and the one on its text open the second note, so the same
    // key is recorded twice.
    EXPECT_EQ(opened, (std::vector<std::string>{"2005_3_15_2", "2005_3_15_2"}));
}

TEST_F(DayPlanPageTest, PreviousMonthFromMarch31ShowsTheEndOfFebruaryWithItsNotes) {
    NoteRecord february = Note(28, "08:00", "09:00");
    february.Build_month = 2;
    Add(february);
    int memoRefreshes = 0;
    page->OnRefreshMemoArea = [&] { ++memoRefreshes; };
    ShowDay(2005, 3, 31);
    Click(Get<ui::SpeedButton>(form, "TSpeedButton_PreMonth"));
    // 2005 is not a leap year, so the 31st clamps to February 28th, where the added note is
    // listed.
    EXPECT_EQ(Title().Caption(), "(94)  2005 年2 月 28 日");
    EXPECT_EQ(page->NoteViewCount(), 1);
    // Each day change through the buttons refreshes the memo area once.
    EXPECT_EQ(memoRefreshes, 1);
    EXPECT_FALSE(page->SuppressCalendarEvents);

    Click(Get<ui::SpeedButton>(form, "TSpeedButton_NextDay"));
    EXPECT_EQ(Title().Caption(), "(94)  2005 年3 月 1 日");
    EXPECT_TRUE(NoNote().Visible());

    // Today is replaced so the today button lands on a known leap day.
    page->Calendar().Today = [] { return Date{2004, 2, 29}; };
    Click(Get<ui::SpeedButton>(form, "TSpeedButton_ShowTodayNoteList"));
    EXPECT_EQ(Title().Caption(), "(93)  2004 年2 月 29 日");
    // Three refreshes in all: previous month, next day and today.
    EXPECT_EQ(memoRefreshes, 3);
}

TEST_F(DayPlanPageTest, SavedNotesAreAppendedAndRefreshedInPlace) {
    NoteRecord first = Note(15, "08:00", "09:00", "舊的");
    Add(first);
    ShowDay(2005, 3, 15);
    ClickAt(page->NoteList(), CoverPoint(1));
    C_MyNoteView* strip = &page->NoteView(0);

    first.Content = "新的";
    first.Form_Color = "16701395";
    first.Alarm_Flag = 1;
    first.AlarmRun_Flag = 1;
    first.Alarm_Type = "0";
    notestore::SaveStoredNote(db, first);
    // RefreshNoteView rebuilds the strip in place; it is the same object at the same position.
    page->RefreshNoteView(2005, 3, first.Build_ID, 15);
    ASSERT_EQ(&page->NoteView(0), strip);
    EXPECT_EQ(strip->Content->Text(), "新的");
    ASSERT_NE(strip->AlarmMode, nullptr);
    // Alarm type "0" shows the built-in speaker caption.
    EXPECT_EQ(strip->AlarmMode->Caption(), "：內建喇叭鬧鈴");
    // Still selected; leaving it gives it its new colour.
    EXPECT_EQ(strip->Frame->GetPen().width, 3);
    page->ClearSelection();
    // The new colour shows only once the strip is no longer selected, because selection keeps its
    // own pen.
    EXPECT_EQ(strip->Frame->GetPen().color, 16701395);

    // MarkStripAlarmDone strikes through the alarm time, as a finished note's alarm time is shown.
    page->MarkStripAlarmDone(2005, 3, first.Build_ID, 15);
    EXPECT_EQ(strip->AlarmTime->GetFont().style, unsigned(ui::fsBold | ui::fsStrikeOut));

    first.Alarm_Flag = 0;
    notestore::SaveStoredNote(db, first);
    page->RefreshNoteView(2005, 3, first.Build_ID, 15);
    // With the alarm off, the refresh destroys the alarm mode, time and icon rather than hiding
    // them.
    EXPECT_EQ(strip->AlarmMode, nullptr);
    EXPECT_EQ(strip->AlarmTime, nullptr);
    EXPECT_EQ(strip->AlarmIcon, nullptr);

    NoteRecord added = Note(15, "07:00", "07:30");
    Add(added);
    // Appending does not sort: the 07:00 note goes after the 08:00 one, with Index 2.
    page->AppendNoteView(2005, 3, added.Build_ID, 15);
    ASSERT_EQ(page->NoteViewCount(), 2);
    EXPECT_EQ(page->NoteView(1).Index, 2);
    EXPECT_EQ(page->NoteView(1).BeginTime->Caption(), "07:00");
    // LastNoteTimes follows the appended strip, not the earliest.
    EXPECT_EQ(page->LastNoteTimes().first, "07:00");
    // A note of another day is not the page's.
    NoteRecord elsewhere = Note(16, "07:00", "07:30");
    Add(elsewhere);
    // A note of the 16th is ignored while the 15th is shown.
    page->AppendNoteView(2005, 3, elsewhere.Build_ID, 16);
    EXPECT_EQ(page->NoteViewCount(), 2);
}

TEST_F(DayPlanPageTest, TheControlsThatStartALoadAreDisabledWhileTheStripsAreBuilt) {
    NoteRecord note = Note(15, "08:00", "09:00");
    Add(note);
    std::vector<bool> busy;
    bool listEnabledWhileBusy = true, calendarEnabledWhileBusy = true, navEnabledWhileBusy = true;
    // Reads the enabled states at the moment busy turns on, while the strips are being built.
    page->OnBusyChanged = [&](bool b) {
        busy.push_back(b);
        if (b) {
            listEnabledWhileBusy = page->NoteList().Enabled();
            calendarEnabledWhileBusy = page->Calendar().Enabled();
            navEnabledWhileBusy = Get<ui::SpeedButton>(form, "TSpeedButton_PreDay").Enabled();
        }
    };
    int listed = 0;
    page->OnDayListed = [&] { ++listed; };
    ShowDay(2005, 3, 15);
    // One load reports busy exactly once and idle exactly once.
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    EXPECT_FALSE(listEnabledWhileBusy);
    EXPECT_FALSE(calendarEnabledWhileBusy);
    EXPECT_FALSE(navEnabledWhileBusy);
    EXPECT_TRUE(page->NoteList().Enabled());
    EXPECT_EQ(listed, 1);
}

TEST_F(DayPlanPageTest, ADayShownWhileStripsAreBuiltReplacesTheLoadInProgress) {
    for (int i = 0; i < 5; ++i) {
        NoteRecord note = Note(15, FormatTime(8 + i, 0), "18:00");
        Add(note);
    }
    NoteRecord next = Note(16, "09:00", "10:00");
    Add(next);
    bool posted = false;
    page->OnBusyChanged = [&](bool busy) {
        // Posts only once, on the first switch to busy.
        if (!busy || posted) return;
        posted = true;
        // Runs in the message-loop pass after the first strip.
        ui::PostUiTask([this] { ShowDay(2005, 3, 16); });
    };
    ShowDay(2005, 3, 15);
    // Pumping runs the posted task mid-load. The 16th is listed and the 15th's remaining strips
    // are never built.
    Pump();
    EXPECT_TRUE(posted);
    ASSERT_EQ(page->NoteViewCount(), 1);
    EXPECT_EQ(page->NoteView(0).NoteKey, notestore::MakeNoteKey(next.Key()));
    EXPECT_EQ(Title().Caption(), "(94)  2005 年3 月 16 日");
    // After the replaced load the list is enabled again.
    EXPECT_TRUE(page->NoteList().Enabled());
}

TEST_F(DayPlanPageTest, TheArmedTitleStripCollapsesUnderThePointerAndExpandsOverTheList) {
    ui::Panel& strip = Get<ui::Panel>(form, "TPanel_DayTitle");
    const ui::Point onStrip = strip.BoundsInHost().Centre();
    MoveTo(form, onStrip);
    // Before the strip is armed, hovering over it leaves it at its full 44 pixels, with the
    // calendar's year box hidden.
    EXPECT_EQ(strip.Bounds().height, 44);
    EXPECT_FALSE(page->Calendar().YearEdit->Visible());

    // Once armed, the pointer over the strip shrinks it to 13 pixels and shows the calendar's
    // input row.
    page->SetTitleStripArmed();
    MoveTo(form, onStrip);
    EXPECT_EQ(strip.Bounds().height, 13);
    EXPECT_TRUE(page->Calendar().YearEdit->Visible());
    EXPECT_TRUE(IsWindowVisible(page->Calendar().MonthBox->Handle()));

    // Moving over the list expands the strip again and hides the month box.
    MoveTo(page->NoteList(), {300, 300});
    EXPECT_EQ(strip.Bounds().height, 44);
    EXPECT_FALSE(IsWindowVisible(page->Calendar().MonthBox->Handle()));
}

TEST_F(DayPlanPageTest, TheCollapsedTitleStripStaysCollapsedOverTheCalendarsInputRow) {
    ui::Panel& strip = Get<ui::Panel>(form, "TPanel_DayTitle");
    page->SetTitleStripArmed();
    MoveTo(form, strip.BoundsInHost().Centre());
    ASSERT_EQ(strip.Bounds().height, 13);

    const ui::Rect calendar = page->Calendar().BoundsInHost();
    const ui::Rect pageArea = page->Calendar().Parent()->BoundsInHost();
    struct Case {
        const char* where;
        ui::Point at;  // in the form
        int height;    // of the strip afterwards
    };
    // Points are offsets from the calendar's bounds in the form. Only the last point, well down on
    // the calendar, lies outside the input row and so expands the strip.
    const Case cases[] = {
        {"above the year box", {calendar.left + 20, calendar.top + 2}, 13},
        {"just above the year box", {calendar.left + 40, calendar.top + 3}, 13},
        {"between the year boxes", {calendar.left + 55, calendar.top + 12}, 13},
        {"between the ROC year and the month", {calendar.left + 103, calendar.top + 12}, 13},
        {"between the month and the day", {calendar.left + 156, calendar.top + 12}, 13},
        {"right of the day box", {calendar.left + 212, calendar.top + 20}, 13},
        {"on the page beside the calendar", {pageArea.left + 1, pageArea.top + 30}, 13},
        {"on the calendar below the strip", {calendar.left + 1, calendar.top + 150}, 44},
    };
    for (const Case& c : cases) {
        MoveTo(form, c.at);
        EXPECT_EQ(strip.Bounds().height, c.height) << c.where;
    }
    EXPECT_FALSE(IsWindowVisible(page->Calendar().MonthBox->Handle()));
}

TEST_F(DayPlanPageTest, StripsInViewAreInPlaceWithTheirOwnTextAfterScrollingFarAwayAndBack) {
    constexpr int kCount = 60;
    const std::vector<NoteRecord> notes = AddNotes(kCount);
    std::vector<std::string> opened;
    page->OnOpenNote = [&](const std::string& key) { opened.push_back(key); };
    ShowDay(2005, 3, 15);
    ui::ScrollBox& list = page->NoteList();
    // CoverPoint(3) selects strip index 2, which is checked once the list is back at the top.
    ClickAt(list, CoverPoint(3));
    // Focus is put in the first strip's text window, to see where it goes once that window is used
    // for another strip.
    SetFocus(page->NoteView(0).Content->Handle());
    const int height = list.ClientSize().height;
    const ui::TColor background = list.Color();

    // What a user sees: every strip that reaches into the view in its
    // place, painted there, with its own text beside it; the gaps between
    // strips left empty.
    auto expectViewInPlace = [&](const std::string& step) {
        SCOPED_TRACE(step);
        const int pos = list.ScrollPos();
        const ui::Picture shown = list.Snapshot();
        for (int i = 0; i < kCount; ++i) {
            const ui::Rect place = FramePlace(i, pos);
            // Strips wholly outside the view are skipped; strips partly in view are checked.
            if (place.Bottom() <= 0 || place.top >= height) continue;
            const C_MyNoteView& view = page->NoteView(i);
            EXPECT_TRUE(view.Frame->Showing()) << i;
            EXPECT_EQ(view.Frame->BoundsInHost(), place) << i;
            ASSERT_NE(view.Content, nullptr) << i;
            EXPECT_EQ(view.Content->BoundsInHost(), (ui::Rect{280, place.top + 3, 307, 58})) << i;
            EXPECT_TRUE(IsWindowVisible(view.Content->Handle())) << i;
            EXPECT_EQ(view.Content->Text(), "第 " + std::to_string(i)) << i;
            // Halfway down a frame, at top+32, the inside must paint white. The row just below a
            // frame's bottom is the gap and must show the list's background.
            const int middle = place.top + 32, gap = place.Bottom() + 1;
            if (middle >= 0 && middle < height) {
                EXPECT_EQ(shown.PixelAt({190, middle}), ui::clWhite) << i;
            }
            if (gap >= 0 && gap < height) {
                EXPECT_EQ(shown.PixelAt({190, gap}), background) << i;
            }
        }
    };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"listed", [] {}},
        {"five notches down", [&] { Wheel(5); }},
        {"End", [&] { Key(VK_END); }},
        {"three notches up", [&] { Wheel(-3); }},
        {"a page up", [&] { Key(VK_PRIOR); }},
        {"the arrow down", [&] { Key(VK_DOWN); }},
        {"Home", [&] { Key(VK_HOME); }},
    };
    for (const auto& [name, step] : steps) {
        step();
        expectViewInPlace(name);
        // The text window that had the keyboard went to another strip.
        if (std::string_view(name) == "five notches down") {
            // Once the focused text window shows another strip, the keyboard is left on the list
            // itself.
            EXPECT_EQ(GetFocus(), list.Handle());
        }
    }
    // The content is over four views tall, so End and Home move far from the strips just seen.
    EXPECT_GT(list.ContentHeight(), 4 * height);

    // Back at the top the selected strip still shows its frame, and a text
    // window lent to other strips meanwhile belongs to its strip again.
    EXPECT_EQ(page->SelectedNoteView(), &page->NoteView(2));
    // At x 8 the selected frame's 3-pixel pen is painted. An unselected strip's 1-pixel pen stops
    // at x 7, leaving white at x 8.
    EXPECT_EQ(PaintedPixel(list, {8, FramePlace(2, 0).top + 32}), kSelectedFrameColor);
    EXPECT_EQ(PaintedPixel(list, {8, FramePlace(4, 0).top + 32}), ui::clWhite);
    SendMessageW(page->NoteView(4).Content->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON,
                 MAKELPARAM(20, 20));
    EXPECT_EQ(opened, std::vector<std::string>{notestore::MakeNoteKey(notes[4].Key())});
    // A double click on the text also selects the strip.
    EXPECT_EQ(page->SelectedNoteView(), &page->NoteView(4));
}

TEST_F(DayPlanPageTest, StripsAddedOrRefreshedWhileTheListIsScrolledShowAtTheirPlaces) {
    std::vector<NoteRecord> notes = AddNotes(30);
    ShowDay(2005, 3, 15);
    ui::ScrollBox& list = page->NoteList();
    const int height = list.ClientSize().height;
    // Where the last strip's frame sits with the list scrolled to its end: its bottom at the
    // view's bottom.
    const ui::Rect bottom{7, height - 64, 587, 64};
    Wheel(3);

    // Added far below the view: shown at the end of the list.
    NoteRecord distant = Note(15, "09:00", "10:00", "遠處新增");
    Add(distant);
    // The new note begins at 09:00, yet it is appended as the 31st strip, index 30.
    page->AppendNoteView(2005, 3, distant.Build_ID, 15);
    ASSERT_EQ(page->NoteViewCount(), 31);
    Key(VK_END);
    EXPECT_EQ(page->NoteView(30).Frame->BoundsInHost(), bottom);
    EXPECT_TRUE(page->NoteView(30).Frame->Showing());
    ASSERT_NE(page->NoteView(30).Content, nullptr);
    EXPECT_EQ(page->NoteView(30).Content->Text(), "遠處新增");

    // Added right below the view: the next notch brings it up in its place.
    NoteRecord following = Note(15, "09:01", "10:00", "近處新增");
    Add(following);
    page->AppendNoteView(2005, 3, following.Build_ID, 15);
    // One notch down brings the new strip 31 to the bottom and moves strip 30 up one pitch.
    Wheel(1);
    EXPECT_EQ(page->NoteView(31).Frame->BoundsInHost(), bottom);
    EXPECT_EQ(page->NoteView(30).Frame->BoundsInHost(), bottom.Offset(0, -kStripPitch));
    ASSERT_NE(page->NoteView(31).Content, nullptr);
    EXPECT_EQ(page->NoteView(31).Content->Text(), "近處新增");
    EXPECT_EQ(PaintedPixel(list, {190, height - 32}), ui::clWhite);

    // Saved while far out of view: back at the top it shows the new text.
    notes[0].Content = "改過的";
    notestore::SaveStoredNote(db, notes[0]);
    // The refresh happens while the first strip is scrolled far out of view. Its new text must
    // show once Home brings it back.
    page->RefreshNoteView(2005, 3, notes[0].Build_ID, 15);
    Key(VK_HOME);
    EXPECT_EQ(page->NoteView(0).Frame->BoundsInHost(), FramePlace(0, 0));
    EXPECT_TRUE(page->NoteView(0).Frame->Showing());
    ASSERT_NE(page->NoteView(0).Content, nullptr);
    EXPECT_EQ(page->NoteView(0).Content->Text(), "改過的");
}

TEST_F(DayPlanPageTest, OnlyStripsNearTheViewHoldAWindowAndTwoHundredLeaveNothingBehind) {
    for (int i = 0; i < 200; ++i) {
        NoteRecord note =
            Note(15, FormatTime(8 + i / 60, i % 60), "18:00", "第 " + std::to_string(i));
        note.Alarm_Flag = i % 2;
        note.AlarmRun_Flag = 1;
        note.Alarm_Type = "0";
        note.Note_Flag = i % 3 == 0;
        Add(note);
    }
    // The 16th has no notes, so the counts taken here are the empty baseline.
    ShowDay(2005, 3, 16);
    // Three pages of strips at most: the one in view and one each side.
    const int nearView = 3 * 612 / kStripPitch + 4;
    ui::testing::GuiObjectCounts empty, loaded, scrolled;
    auto cycle = [&] {
        empty = ui::testing::CountGuiObjects();
        ShowDay(2005, 3, 15);
        ASSERT_EQ(page->NoteViewCount(), 200);
        loaded = ui::testing::CountGuiObjects();
        EXPECT_NE(page->NoteView(0).Content, nullptr);
        // Only strips near the view get a text window: the first has one, the 200th does not yet.
        EXPECT_EQ(page->NoteView(199).Content, nullptr);
        // Scrolled to the end, the last strip ends in view with its text.
        page->NoteList().ScrollInView(*page->NoteView(199).Frame);
        EXPECT_EQ(page->NoteView(199).Frame->BoundsInHost().Bottom(),
                  page->NoteList().ClientSize().height);
        EXPECT_EQ(page->NoteView(0).Content, nullptr);
        ASSERT_NE(page->NoteView(199).Content, nullptr);
        EXPECT_EQ(page->NoteView(199).Content->Text(), "第 199");
        // Pumping lets any queued window work finish before the count.
        Pump();
        scrolled = ui::testing::CountGuiObjects();
        ShowDay(2005, 3, 16);
        Pump();
    };
    cycle();  // fonts and window classes are made once
    // Counts taken after the first cycle's return to the empty day; the second cycle must end at
    // the same counts.
    const ui::testing::GuiObjectCounts before = ui::testing::CountGuiObjects();
    cycle();
    // While 200 strips are listed or scrolled, user objects grow by at most nearView over the
    // empty day.
    EXPECT_LE(loaded.user, empty.user + nearView);
    EXPECT_LE(scrolled.user, empty.user + nearView);
    // Loading, scrolling and clearing the day again leaves the GUI object counts exactly as
    // before.
    EXPECT_EQ(ui::testing::CountGuiObjects(), before);
}

}  // namespace
}  // namespace planner::mainwindow
