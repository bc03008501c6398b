// The note window on real windows over a scratch database: new notes and
// their number, saving twice, the save question and its three answers,
// closing at once, text that reopens identical, placement at the pointer,
// failing saves and texts the store cannot hold, the full slot table, a
// stored photo found only through the note-files rule, and windows that
// give back every GDI and USER object.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "planner/notes/tests/NoteFixture.h"
#include "planner/notestore/Statements.h"
#include "platform/db/FileOps.h"
#include "platform/ui/Application.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Timer.h"

namespace planner::testing {
namespace {

namespace ui = platform::ui;
using notestore::sql::DayCondition;

// Fixture for the note-window tests; it adds only a button lookup on top of NoteTest's scratch
// database, window manager, host recorder and helpers.
class NoteWindowTest : public NoteTest {
protected:
    // Finds a speed button on the note window by its component name, so each test can name the
    // button it clicks as the window declares it.
    static ui::SpeedButton& Button(TTForm_Note& note, const char* name) {
        return Get<ui::SpeedButton>(note, name);
    }
};

TEST_F(NoteWindowTest, NewNoteSavedTwiceTakesTheNextNumberThenUpdatesIt) {
    StoreNote(2024, 3, 8, "一");
    StoreNote(2024, 3, 8, "二");
    const std::string third = StoreNote(2024, 3, 8, "三");
    // Moving the third note to the bin still leaves its number taken, so the new note below must
    // be numbered 4 and not 3.
    db.RunCommand(notestore::sql::MoveToBin(*notestore::ParseNoteKey(third)));

    TTForm_Note* note = windows->NewNote(2024, 3, 8);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->Visible());
    // NoteState 1 means the window matches what is stored and 2 means it has unsaved changes.
    // Typing moves it from 1 to 2, and a save moves it back to 1.
    EXPECT_EQ(note->State().NoteState, 1);
    note->Editor().Type("第一版");
    EXPECT_EQ(note->State().NoteState, 2);
    CtrlKey(*note, 'S');
    // The first save inserts the row and numbers the note. The key is built as
    // year_month_day_number, so build ID 4 gives "2024_3_8_4", and the window is found under that
    // new key afterwards.
    EXPECT_EQ(note->State().NoteBuildID, 4);
    EXPECT_EQ(note->State().NoteKey, "2024_3_8_4");
    EXPECT_EQ(note->State().NoteState, 1);
    EXPECT_EQ(windows->FindOpenNote("2024_3_8_4"), note);
    ASSERT_EQ(host.saved.size(), 1u);
    EXPECT_TRUE(host.saved[0].inserted);
    EXPECT_EQ(host.saved[0].buildId, 4);
    // A new note starts with the span 09:00 to 09:30, and the host is told of the insert together
    // with that span.
    EXPECT_EQ(host.saved[0].beginTime, "09:00");
    EXPECT_EQ(host.saved[0].endTime, "09:30");

    note->Editor().Type("，第二版");
    // A change the user makes in the end-time picker marks the time as changed, so the second save
    // reports timeChanged while the first one did not.
    Get<ui::DateTimePicker>(*note, "TDateTimePicker_EndTime").ChangeByUser({2024, 3, 8, 10, 15, 0});
    CtrlKey(*note, 'S');
    // There are still only four rows for the day, three stored and one new, so the second save
    // updated the row and added none.
    EXPECT_EQ(Count("SELECT * FROM notes WHERE " + DayCondition(2024, 3, 8)), 4);
    const auto row = LiveRow("2024_3_8_4");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Content, "第一版，第二版");
    ASSERT_EQ(host.saved.size(), 2u);
    EXPECT_FALSE(host.saved[1].inserted);
    EXPECT_TRUE(host.saved[1].timeChanged);
    EXPECT_FALSE(host.saved[0].timeChanged);
    // The values of a new note: the defaults row, the window, the schedule.
    EXPECT_EQ(row->BeginTime, "09:00");
    EXPECT_EQ(row->EndTime, "10:15");
    EXPECT_EQ(row->Alarm_Date, "2024/3/8");
    EXPECT_EQ(row->Alarm_Time, "09:00");
    EXPECT_EQ(row->Form_Color, "11337727");
    EXPECT_EQ(row->Form_Transparent, 200);
    EXPECT_EQ(row->Form_TopShow, 1);
    EXPECT_EQ(row->Form_Width, 224);
    EXPECT_EQ(row->Form_Height, 195);
    EXPECT_EQ(row->Form_Left, 388);
    EXPECT_EQ(row->Form_Top, 300);
    EXPECT_EQ(row->Alarm_Type, "0");
}

// Every column is changed in the defaults row first, so a new note that took the factory values
// instead would fail the checks below.
TEST_F(NoteWindowTest, ANewNoteTakesTheDefaultsRowNotTheFactoryValues) {
    // Every value differs from the factory defaults, so a note that never
    // read the row cannot pass; the colour is hexadecimal text, as the
    // restore command writes it.
    db.RunCommand(
        "UPDATE defaults SET Alarm_LiLiSec=9, Alarm_Hertz=33, Note_Flag=1, Form_Transparent=150, "
        "Form_Color='0x00FF8040', Form_TopShow=0, Font_Color='255', Alarm_Type='2' WHERE ID = 1");
    TTForm_Note* note = windows->NewNote(2024, 3, 7);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->State().AlphaValue, 150);
    EXPECT_FALSE(note->State().KeepOnTop);
    // Form_TopShow=0 in the defaults row must also clear the real WS_EX_TOPMOST style, not only
    // the KeepOnTop state.
    EXPECT_EQ(GetWindowLongPtrW(note->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    note->Editor().Type("預設");
    CtrlKey(*note, 'S');
    const auto row = LiveRow("2024_3_7_1");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Alarm_LiLiSec, 9);
    EXPECT_EQ(row->Alarm_Hertz, 33);
    EXPECT_EQ(row->Note_Flag, 1);
    EXPECT_EQ(row->Form_Transparent, 150);
    // The colour was written as the hex text 0x00FF8040. The note stores it back as decimal text
    // of the same value, 16744512.
    EXPECT_EQ(row->Form_Color, std::to_string(0x00FF8040));
    EXPECT_EQ(row->Form_TopShow, 0);
    EXPECT_EQ(row->Font_Color, "255");
    EXPECT_EQ(row->Alarm_Type, "2");
}

// The "否" answer: a changed new note that is closed this way writes no row, tells the host nothing
// and gives back both its window and its table slot.
TEST_F(NoteWindowTest, NoLeavesNoRowAndFreesTheWindow) {
    TTForm_Note* note = windows->NewNote(2024, 3, 9);
    ASSERT_NE(note, nullptr);
    note->Editor().Type("不要了");
    Click(Button(*note, "TSpeedButton_Close"));
    // With unsaved text, Close shows the save question and does not close. The Close button is
    // then disabled, so it cannot be pressed again while the question is up.
    ASSERT_TRUE(note->SaveQuestionShowing());
    EXPECT_EQ(Get<ui::Label>(*note, "TRzLabel_ShowSaveMsg").Caption(), "已有變更，是否儲存離開？");
    EXPECT_FALSE(Button(*note, "TSpeedButton_Close").Enabled());
    Click(Button(*note, "TSpeedButton_CancelExit"));
    // The window is freed after the click returns, so the messages are pumped before the window
    // count and slot count are checked.
    Settle();
    EXPECT_EQ(Count("SELECT * FROM notes WHERE " + DayCondition(2024, 3, 9)), 0);
    EXPECT_EQ(windows->WindowCount(), 0u);
    EXPECT_EQ(windows->Table().OccupiedCount(), 0u);
    EXPECT_TRUE(host.saved.empty());
}

TEST_F(NoteWindowTest, UnchangedNoteClosesAtOnceAndStaysAsStored) {
    const std::string key = StoreNote(2024, 3, 10, "原文", [](auto& n) { n.Note_Flag = 1; });
    TTForm_Note* note = windows->OpenNote(key, false);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Editor().Text(), "原文");
    EXPECT_EQ(note->State().NoteState, 1);
    // Ctrl+Q on a note with no changes hides it at once without asking. The window itself is only
    // gone once Settle has pumped the messages.
    CtrlKey(*note, 'Q');
    EXPECT_FALSE(note->Visible());
    Settle();
    EXPECT_EQ(windows->WindowCount(), 0u);
    EXPECT_EQ(windows->FindOpenNote(key), nullptr);
    // Closing without a save leaves the stored row untouched. Compare the "是" path in the next
    // test, which stores the note unpinned.
    EXPECT_EQ(LiveRow(key)->Note_Flag, 1);  // still pinned
    EXPECT_TRUE(host.saved.empty());
}

TEST_F(NoteWindowTest, ChangedNoteAsksAndYesStoresItUnpinned) {
    const std::string key = StoreNote(2024, 3, 11, "原文", [](auto& n) { n.Note_Flag = 1; });
    TTForm_Note* note = windows->OpenNote(key, false);
    ASSERT_NE(note, nullptr);
    // This places the caret after the two stored characters, so the typed text is appended and the
    // result is "原文加字".
    note->Editor().Select(2, 2);
    note->Editor().Type("加字");
    Click(Button(*note, "TSpeedButton_Close"));
    ASSERT_TRUE(note->SaveQuestionShowing());
    // While the question shows, the window is fully opaque. It returns to the alpha of 200 that it
    // had before once the user goes back to work.
    EXPECT_EQ(note->AlphaBlend(), 255);  // opaque while asking
    // The pointer waits on "是".
    const ui::Rect yes = Button(*note, "TSpeedButton_SaveExit").BoundsInHost();
    const ui::Rect bounds = note->Bounds();
    EXPECT_EQ(ui::CursorPosition(),
              (ui::Point{bounds.left + yes.left + 28, bounds.top + yes.top + 11}));

    // "取消" goes back to work with nothing lost.
    Click(Button(*note, "TSpeedButton_ReturnWork"));
    EXPECT_FALSE(note->SaveQuestionShowing());
    EXPECT_EQ(note->AlphaBlend(), 200);
    EXPECT_TRUE(Button(*note, "TSpeedButton_Close").Enabled());
    EXPECT_EQ(note->State().NoteState, 2);

    Click(Button(*note, "TSpeedButton_Close"));
    // Closing again and answering "是" saves the text, and because the note was closed with "X" the
    // row is stored with Note_Flag 0.
    Click(Button(*note, "TSpeedButton_SaveExit"));
    Settle();
    const auto row = LiveRow(key);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Content, "原文加字");
    EXPECT_EQ(row->Note_Flag, 0);  // closed with "X": unpinned
    EXPECT_EQ(windows->WindowCount(), 0u);
    ASSERT_EQ(host.saved.size(), 1u);
    EXPECT_FALSE(host.saved[0].inserted);
}

TEST_F(NoteWindowTest, EnterAnswersYesWhileTheQuestionShows) {
    TTForm_Note* note = windows->NewNote(2024, 3, 12);
    note->Editor().Type("按 Enter");
    CtrlKey(*note, 'Q');
    ASSERT_TRUE(note->SaveQuestionShowing());
    // A raw WM_KEYDOWN with VK_RETURN is sent to the window's handle. While the question is
    // showing, this answers "是": the note is saved and its window closes.
    SendMessageW(note->Handle(), WM_KEYDOWN, VK_RETURN, 0);
    Settle();
    EXPECT_EQ(LiveRow("2024_3_12_1")->Content, "按 Enter");
    EXPECT_EQ(windows->WindowCount(), 0u);
}

TEST_F(NoteWindowTest, TextWithQuotesChineseAndLinesReopensIdentical) {
    // This text mixes single and double quotes, CRLF line breaks, an empty line and leading and
    // trailing spaces. Each of these has to survive the trip through the store unchanged.
    const std::string text = "it's '引號' 與中文\r\n第二行\r\n\r\n  第四行 \"雙\"";
    TTForm_Note* note = windows->NewNote(2024, 3, 13);
    note->Editor().Type(text);
    CtrlKey(*note, 'S');
    CtrlKey(*note, 'Q');
    Settle();
    ASSERT_EQ(windows->WindowCount(), 0u);
    TTForm_Note* reopened = windows->OpenNote("2024_3_13_1", false);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Editor().Text(), text);
    EXPECT_EQ(Get<ui::Label>(*reopened, "TRzLabel_Title").Caption(), "2024/3/13  09:00 -- 09:30");
    // Open again: the same window comes forward, also for the key written
    // with leading zeros.
    EXPECT_EQ(windows->OpenNote("2024_3_13_1", true), reopened);
    // Keys written with leading zeros in any part are matched to the same note as the plain key.
    EXPECT_EQ(windows->OpenNote("2024_03_13_01", false), reopened);
    EXPECT_EQ(windows->FindOpenNote("2024_3_013_1"), reopened);
    EXPECT_EQ(windows->WindowCount(), 1u);
}

TEST_F(NoteWindowTest, NewNoteAtTheBottomRightCornerStaysOnTheScreen) {
    const ui::Size screen = ui::ScreenSize();
    // The pointer is put on the last pixel of the screen, which is where the new window would be
    // placed.
    windows->PointerPosition = [screen] { return ui::Point{screen.width - 1, screen.height - 1}; };
    TTForm_Note* note = windows->NewNote(2024, 3, 14);
    ASSERT_NE(note, nullptr);
    // The window keeps its size of 224 by 195 and is pushed back onto the screen. On a 1920 by
    // 1080 screen it gets Rect{1696, 855, 224, 195}, so its bottom edge sits at 1050.
    EXPECT_EQ(note->Bounds(), (ui::Rect{screen.width - 224, screen.height - 225, 224, 195}));
    EXPECT_GE(frames, 1);  // it grew from a frame
    // On the screen (the display may take a moment to show it).
    const ui::Point title{screen.width - 224 + 142, screen.height - 225 + 8};
    // The title-bar pixel at (142, 8) inside the window should show the note colour 11337727, the
    // same value stored as Form_Color. The display is polled for up to two seconds before the
    // check.
    PumpUntil([&] { return ScreenPixel(title) == 11337727; }, std::chrono::milliseconds(2000));
    EXPECT_EQ(ScreenPixel(title), 11337727);
    // The time span shows in pickers until the one-shot timer confirms it.
    EXPECT_TRUE(note->ScheduleEditing());
    Get<ui::Timer>(*note, "TTimer_Timer").Fire();
    EXPECT_FALSE(note->ScheduleEditing());
    EXPECT_EQ(Get<ui::Label>(*note, "TRzLabel_Title").Caption(), "2024/3/14  09:00 -- 09:30");
    EXPECT_EQ(note->State().NoteState, 1);
}

TEST_F(NoteWindowTest, TheScheduleTickTurnsGreenOnceATimeChanged) {
    TTForm_Note* note = windows->NewNote(2024, 3, 20);
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(note->ScheduleEditing());
    auto& tick = Button(*note, "TSpeedButton_SaveTime");
    const ui::Point onTick{6, 11};
    // The glyph pixel at (6, 11) tells the tick's two images apart: grey while no time has changed
    // and green once one has. The same tick goes grey again each time schedule editing starts
    // over.
    EXPECT_EQ(tick.Glyph().PixelAt(onTick), ui::clGray);  // "SAVETIMENO"
    Get<ui::DateTimePicker>(*note, "TDateTimePicker_EndTime").ChangeByUser({2000, 1, 1, 10, 15, 0});
    EXPECT_EQ(tick.Glyph().PixelAt(onTick), ui::RGBColor(0, 160, 0));  // "SAVETIMEOK"
    EXPECT_TRUE(note->State().TimeChanged);
    note->ConfirmSchedule();
    note->EnterScheduleEditing();  // editing again starts grey
    EXPECT_EQ(tick.Glyph().PixelAt(onTick), ui::clGray);
}

TEST_F(NoteWindowTest, MovingTheWindowByItsTitleIsAChange) {
    const std::string key = StoreNote(2024, 3, 21, "移動");
    TTForm_Note* note = windows->OpenNote(key, false);
    ASSERT_NE(note, nullptr);
    const ui::Rect before = note->Bounds();
    // Dragging the title label moves the window by the same offset, and the move alone counts as
    // an unsaved change whose new position the save stores.
    Drag(Get<ui::Label>(*note, "TRzLabel_Title"), 40, 30);
    EXPECT_EQ(note->Bounds().TopLeft(), (ui::Point{before.left + 40, before.top + 30}));
    EXPECT_EQ(note->State().NoteState, 2);
    CtrlKey(*note, 'S');
    EXPECT_EQ(LiveRow(key)->Form_Left, before.left + 40);
    EXPECT_EQ(LiveRow(key)->Form_Top, before.top + 30);
}

TEST_F(NoteWindowTest, FailingSaveKeepsTheWindowTextAndState) {
    TTForm_Note* note = windows->NewNote(2024, 3, 15);
    note->Editor().Type("不能遺失");
    // The database can no longer be written.
    db.Open(folder.File("Pick.mdb"), platform::db::OpenMode::ReadOnly);
    // AnswerMessage runs the action, answers the message box it raises and returns that box's
    // text.
    EXPECT_EQ(AnswerMessage([&] { CtrlKey(*note, 'S'); }), "記事存檔發生錯誤！");
    EXPECT_TRUE(note->Visible());
    EXPECT_EQ(note->Editor().Text(), "不能遺失");
    // After a failed save nothing is lost: the window stays with its text, still marked changed
    // and still a new note. Because no save succeeded, the host is never told of one.
    EXPECT_EQ(note->State().NoteState, 2);
    EXPECT_TRUE(note->State().IsNewNote);
    // "是" fails the same way and the window stays.
    CtrlKey(*note, 'Q');
    // A failing save through "是" does not close the window. The question is taken down, and the
    // user is left with the unsaved text.
    EXPECT_EQ(AnswerMessage([&] { Click(Button(*note, "TSpeedButton_SaveExit")); }),
              "記事存檔發生錯誤！");
    Settle();
    EXPECT_EQ(windows->WindowCount(), 1u);
    EXPECT_FALSE(note->SaveQuestionShowing());
    EXPECT_EQ(note->Editor().Text(), "不能遺失");
    EXPECT_TRUE(host.saved.empty());
}

TEST_F(NoteWindowTest, NoteOfAStoredRowThatWentToTheBinIsNotLostSilently) {
    const std::string key = StoreNote(2024, 3, 16, "原文");
    TTForm_Note* note = windows->OpenNote(key, false);
    note->Editor().Type("新的");
    // The row is moved to the bin while its window is open. The save must then report an error
    // rather than write nothing silently, and the note stays marked changed.
    db.RunCommand(notestore::sql::MoveToBin(*notestore::ParseNoteKey(key)));
    EXPECT_EQ(AnswerMessage([&] { CtrlKey(*note, 'S'); }), "記事存檔發生錯誤！");
    EXPECT_EQ(note->State().NoteState, 2);
}

TEST_F(NoteWindowTest, TextTheStoreCannotHoldIsExplainedAndKept) {
    struct Case {
        std::string text;
        std::string mention;
    };
    // Many short lines: one line this long would take the editor long to lay out.
    std::string longText;
    // The text is 1200 lines of 99 'a's joined by CRLF, with none after the last line. That makes
    // 1200·99 + 1199·2 = 121198 characters, and the error message must name this length.
    for (int i = 0; i < 1200; ++i) longText += std::string(99, 'a') + (i < 1199 ? "\r\n" : "");
    const Case cases[] = {
        {"笑臉😀", "😀"},
        {longText, std::to_string(longText.size())},
    };
    for (const Case& c : cases) {
        TTForm_Note* note = windows->NewNote(2024, 3, 17);
        // SetText puts the whole text in at once, because typing the long case key by key would be
        // slow.
        note->Editor().SetText(c.text);
        const std::string message = AnswerMessage([&] { CtrlKey(*note, 'S'); });
        // Each refused text gets a message that names its cause, either the emoji itself or the
        // text's length. The editor keeps the text, and the note stays new.
        EXPECT_NE(message.find(c.mention), std::string::npos) << message;
        EXPECT_EQ(note->Editor().Text(), c.text);
        EXPECT_TRUE(note->State().IsNewNote);
        // The handler for "否" is called directly, so that each case drops its window before the
        // next case opens a new one for the same day.
        note->TSpeedButton_CancelExitClick();
        Settle();
    }
    EXPECT_EQ(Count("SELECT * FROM notes WHERE " + DayCondition(2024, 3, 17)), 0);
}

TEST_F(NoteWindowTest, PhotoAndMusicNamesTheStoreCannotExportAreExplainedAndNotSaved) {
    struct Case {
        std::function<void(notestore::NoteRecord&)> spoil;
        std::string mention;
    };
    // Each case stores a row whose photo name or alarm field holds Hangul characters. The window
    // can open the row, but its save must name the characters it cannot write and store nothing.
    const Case cases[] = {
        {[](auto& n) {
             n.Photo_Flag = 1;
             n.Photo_Name = "dudu한.jpg";
         },
         "照片檔名中有無法儲存的字元：한"},
        {[](auto& n) { n.Alarm_Type = "1노래.mp3"; }, "鬧鈴音樂檔名中有無法儲存的字元：노래"},
    };
    for (const Case& c : cases) {
        const std::string key = StoreNote(2024, 3, 16, "原文", c.spoil);
        TTForm_Note* note = windows->OpenNote(key, false);
        ASSERT_NE(note, nullptr);
        note->Editor().Type("改");
        const std::string message = AnswerMessage([&] { CtrlKey(*note, 'S'); });
        EXPECT_NE(message.find(c.mention), std::string::npos) << message;
        EXPECT_EQ(note->State().NoteState, 2);  // still unsaved
        // The stored content is still "原文", so the refused save changed no part of the row.
        EXPECT_EQ(LiveRow(key)->Content, "原文");
        note->TSpeedButton_CancelExitClick();
        Settle();
    }
}

TEST_F(NoteWindowTest, FullSlotTableIsToldInsteadOfOpening) {
    OpenNoteTable& table = windows->Table();
    while (const auto slot = table.ChooseFreeSlot()) table.Occupy(*slot, nullptr, "x");
    TTForm_Note* note = nullptr;
    // When no slot is left, NewNote shows kMsgNoFreeNoteSlot, returns null and opens no window.
    const std::string message = AnswerMessage([&] { note = windows->NewNote(2024, 3, 18); });
    EXPECT_EQ(note, nullptr);
    EXPECT_EQ(message, kMsgNoFreeNoteSlot);
    EXPECT_EQ(windows->WindowCount(), 0u);
}

// NoteMin_Flag opens a pinned note as the short sticky icon, 20 by 21. ToolbarMin_Flag opens it as
// the long strip, 224 by 21, whose Min button reads "口".
TEST_F(NoteWindowTest, StickyNotesOpenInTheirFormsAndFlashWhenCalled) {
    const std::string shortKey = StoreNote(2024, 3, 19, "短", [](auto& n) {
        n.Note_Flag = 1;
        n.NoteMin_Flag = 1;
    });
    const std::string stripKey = StoreNote(2024, 3, 19, "長", [](auto& n) {
        n.Note_Flag = 1;
        n.ToolbarMin_Flag = 1;
        n.Form_Left = 700;
    });
    TTForm_Note* shortNote = windows->OpenNote(shortKey, false);
    TTForm_Note* strip = windows->OpenNote(stripKey, false);
    ASSERT_TRUE(shortNote && strip);
    EXPECT_TRUE(shortNote->IsShortSticky());
    EXPECT_EQ(shortNote->ClientSize(), (ui::Size{20, 21}));
    EXPECT_TRUE(strip->IsLongSticky());
    EXPECT_EQ(strip->ClientSize(), (ui::Size{224, 21}));
    EXPECT_EQ(Button(*strip, "TSpeedButton_Min").Caption(), "口");

    // frames counts the frames drawn by the animation. Calling an open strip with flashing on
    // draws 3 frames, a short sticky note draws 18, and calling without flashing draws none.
    frames = 0;
    EXPECT_EQ(windows->OpenNote(stripKey, true), strip);
    EXPECT_EQ(frames, 3);  // green, blue, red once
    frames = 0;
    EXPECT_EQ(windows->OpenNote(shortKey, true), shortNote);
    EXPECT_EQ(frames, 18);  // six times for a short sticky note
    frames = 0;
    windows->OpenNote(shortKey, false);
    EXPECT_EQ(frames, 0);

    // Expanding the strip keeps its stored height and asks on closing.
    Click(Button(*strip, "TSpeedButton_Min"));
    EXPECT_EQ(strip->ClientSize(), (ui::Size{224, 250}));
    EXPECT_TRUE(strip->State().StickyCancelled);
    CtrlKey(*strip, 'Q');
    EXPECT_EQ(Get<ui::Label>(*strip, "TRzLabel_ShowSaveMsg").Caption(),
              "便利貼已取消，是否儲存離開？");
    Click(Button(*strip, "TSpeedButton_SaveExit"));
    Settle();
    const auto row = LiveRow(stripKey);
    EXPECT_EQ(row->Note_Flag, 0);
    EXPECT_EQ(row->ToolbarMin_Flag, 0);
    EXPECT_EQ(row->Form_Height, 250);
}

TEST_F(NoteWindowTest, PinningStoresEachStickyFormWithTheExpandedSize) {
    TTForm_Note* note = windows->NewNote(2024, 3, 22);
    note->Editor().Type("釘選");
    // Pressing Min on a new note with text pins it as a strip that stays on top, and the row is
    // written at once. Form_Height keeps the expanded height of 195, not the strip's 21.
    Click(Button(*note, "TSpeedButton_Min"));  // a strip, stored at once
    EXPECT_TRUE(note->IsLongSticky());
    EXPECT_TRUE(note->StayOnTop());
    auto row = LiveRow("2024_3_22_1");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Note_Flag, 1);
    EXPECT_EQ(row->ToolbarMin_Flag, 1);
    EXPECT_EQ(row->Form_Height, 195);

    // Each change between strip and icon is stored at once, and the expanded height is kept each
    // time.
    Click(Button(*note, "TSpeedButton_Note"));  // from the strip to the icon
    EXPECT_TRUE(note->IsShortSticky());
    EXPECT_EQ(note->ClientSize(), (ui::Size{20, 21}));
    row = LiveRow("2024_3_22_1");
    EXPECT_EQ(row->NoteMin_Flag, 1);
    EXPECT_EQ(row->Form_Height, 195);

    Click(Button(*note, "TSpeedButton_Resume"));  // back to the strip, stored
    EXPECT_TRUE(note->IsLongSticky());
    row = LiveRow("2024_3_22_1");
    EXPECT_EQ(row->NoteMin_Flag, 0);
    EXPECT_EQ(row->ToolbarMin_Flag, 1);

    // "口" brings the full window back at 224 by 195 with its text, and the note still counts as
    // changed.
    Click(Button(*note, "TSpeedButton_Min"));  // "口": the window again
    EXPECT_EQ(note->ClientSize(), (ui::Size{224, 195}));
    EXPECT_EQ(note->State().NoteState, 2);
    EXPECT_EQ(note->Editor().Text(), "釘選");
}

TEST_F(NoteWindowTest, EditorMenuOffersItsCommandsInOrderAndActsOnTheText) {
    TTForm_Note* note = windows->NewNote(2024, 3, 23);
    ui::PopupMenu& menu = Get<ui::PopupMenu>(*note, "TPopupMenu_Edit");
    std::vector<std::string> captions;
    for (const auto& item : menu.Items()) captions.push_back(item->Caption);
    // Each "-" in the list is a separator. The order of the captions is part of what is checked.
    EXPECT_EQ(captions, (std::vector<std::string>{"關閉", "存檔", "-", "鬧鈴設定", "資訊匯出",
                                                  "貼上照片", "視窗設定", "行程時段", "-", "剪下",
                                                  "複製", "貼上", "-", "復原"}));
    note->Editor().Type("剪貼");
    // OnPopup sets which items are enabled from the editor's state at that moment. With nothing
    // selected, Cut is disabled, while Undo is already enabled after the typing.
    menu.OnPopup();
    EXPECT_FALSE(menu.FindItem("TMenuItem_Cut")->Enabled);  // nothing selected
    EXPECT_TRUE(menu.FindItem("TMenuItem_Undo")->Enabled);
    note->Editor().Select(0, 1);
    menu.OnPopup();
    ASSERT_TRUE(menu.FindItem("TMenuItem_Cut")->Enabled);
    // Cutting the first character of "剪貼" leaves "貼" and puts "剪" on the clipboard. Pasting it
    // after "貼" then gives "貼剪".
    menu.FindItem("TMenuItem_Cut")->Click();
    EXPECT_EQ(note->Editor().Text(), "貼");
    note->Editor().Select(1, 1);
    menu.OnPopup();  // the clipboard holds text now
    ASSERT_TRUE(menu.FindItem("TMenuItem_Paste")->Enabled);
    menu.FindItem("TMenuItem_Paste")->Click();
    EXPECT_EQ(note->Editor().Text(), "貼剪");
    menu.FindItem("TMenuItem_Save")->Click();
    EXPECT_EQ(LiveRow("2024_3_23_1")->Content, "貼剪");
    // The save just before this left nothing unsaved, so Close shuts the window without asking.
    menu.FindItem("TMenuItem_Close")->Click();  // saved: closes at once
    Settle();
    EXPECT_EQ(windows->WindowCount(), 0u);
}

TEST_F(NoteWindowTest, ClosingOverAnotherNoteLeavesOutTheShrinkingFrame) {
    TTForm_Note* first = windows->NewNote(2024, 3, 24);
    TTForm_Note* second = windows->NewNote(2024, 3, 24);  // at the same place
    ASSERT_TRUE(first && second);
    // The second new note for the same day is placed where the first one is, so the two overlap.
    EXPECT_TRUE(second->OverlapsOtherNote());
    frames = 0;
    // A window closing over another note draws no shrinking frame. Once it is gone, the first note
    // overlaps nothing, and closing it draws exactly one frame.
    second->CloseCommand();
    EXPECT_EQ(frames, 0);
    Settle();
    EXPECT_FALSE(first->OverlapsOtherNote());  // the closed window counts no more
    first->CloseCommand();
    EXPECT_EQ(frames, 1);
}

TEST_F(NoteWindowTest, AStoredPhotoIsLoadedOnlyByAPlainNameFromTheNotesFolder) {
    const auto withPhoto = [](const std::string& name) {
        return [name](notestore::NoteRecord& n) {
            n.Photo_Flag = 1;
            n.Photo_Name = name;
        };
    };
    const std::string plain = StoreNote(2024, 3, 25, "照片", withPhoto("海邊.JPG"));
    const std::filesystem::path profile = platform::db::PathFromUtf8(folder.Path() + "\\profile");
    // The picture is written both in the note's own folder and one level up, in the profile
    // folder. That way a refused name below fails because of the rule on where a photo may come
    // from, not because its file is missing.
    std::filesystem::create_directories(profile / plain);
    const ui::Picture picture = ui::Picture::Create({120, 80}, ui::clBlue);
    for (const std::filesystem::path& file : {profile / plain / L"海邊.JPG", profile / L"海邊.JPG"})
        ASSERT_TRUE(ui::SaveJpegFile(picture, platform::db::Utf8FromPath(file), 90));

    TTForm_Note* shown = windows->OpenNote(plain, false);
    ASSERT_NE(shown, nullptr);
    // A plain file name is looked up in the note's own folder under the profile folder, and the
    // picture is loaded from there.
    EXPECT_FALSE(Get<ui::Image>(*shown, "TImage_Photo").GetPicture().Empty());

    // Names that lead out of the note's folder to the same picture: up from
    // its folder, and the whole path on its drive.
    const std::string outside[] = {"..\\海邊.JPG", folder.Path() + "\\profile\\海邊.JPG"};
    for (const std::string& name : outside) {
        SCOPED_TRACE(name);
        const std::string escaping = StoreNote(2024, 3, 25, "外面", withPhoto(name));
        TTForm_Note* refused = windows->OpenNote(escaping, false);
        ASSERT_NE(refused, nullptr);
        // A name that leads outside the note's folder opens the note without its photo, even
        // though a file exists at that path.
        EXPECT_TRUE(Get<ui::Image>(*refused, "TImage_Photo").GetPicture().Empty());
        // Saved, the note keeps its photo as stored and nothing outside its
        // folder is touched.
        refused->Editor().Type("改");
        CtrlKey(*refused, 'S');
        const auto row = LiveRow(escaping);
        ASSERT_TRUE(row);
        // Saving such a note keeps Photo_Flag and the stored name exactly as they were, and the
        // picture outside the folder is still there afterwards.
        EXPECT_EQ(row->Photo_Flag, 1);
        EXPECT_EQ(row->Photo_Name, name);
        EXPECT_TRUE(std::filesystem::exists(profile / L"海邊.JPG"));
    }
}

TEST_F(NoteWindowTest, AStickyNoteWithAPhotoLaysThePhotoOutWhenExpanded) {
    const auto withPhoto = [](int noteMin, int toolbarMin) {
        return [=](notestore::NoteRecord& n) {
            n.Photo_Flag = 1;
            n.Photo_Name = "dudu.jpg";
            // The note is pinned whenever it is in either sticky form, so Note_Flag is the OR of
            // the two flags.
            n.Note_Flag = noteMin | toolbarMin;
            n.NoteMin_Flag = noteMin;
            n.ToolbarMin_Flag = toolbarMin;
        };
    };
    const std::string expandedKey = StoreNote(2024, 3, 26, "展開", withPhoto(0, 0));
    const std::string stripKey = StoreNote(2024, 3, 26, "長", withPhoto(0, 1));
    const std::string shortKey = StoreNote(2024, 3, 26, "短", withPhoto(1, 0));
    const std::filesystem::path profile = platform::db::PathFromUtf8(folder.Path() + "\\profile");
    const ui::Picture picture = ui::Picture::Create({120, 80}, ui::clBlue);
    for (const std::string& key : {expandedKey, stripKey, shortKey}) {
        std::filesystem::create_directories(profile / key);
        ASSERT_TRUE(
            ui::SaveJpegFile(picture, platform::db::Utf8FromPath(profile / key / "dudu.jpg"), 90));
    }
    // Returns the heights of the photo panel and the note panel, which show how the window is laid
    // out around the photo.
    const auto heights = [](TTForm_Note& note) {
        return std::pair{Get<ui::Panel>(note, "TPanel_Photo").Bounds().height,
                         Get<ui::Panel>(note, "TPanel_Note").Bounds().height};
    };

    TTForm_Note* expanded = windows->OpenNote(expandedKey, false);
    ASSERT_NE(expanded, nullptr);
    const auto laidOut = heights(*expanded);
    // Opened expanded, the photo takes more than 100 pixels of height, and the note panel is 32
    // pixels high.
    EXPECT_GT(laidOut.first, 100);
    EXPECT_EQ(laidOut.second, 32);

    TTForm_Note* strip = windows->OpenNote(stripKey, false);
    TTForm_Note* shortNote = windows->OpenNote(shortKey, false);
    ASSERT_TRUE(strip && shortNote);
    ASSERT_TRUE(strip->IsLongSticky() && shortNote->IsShortSticky());
    // While it is a short sticky icon, the photo panel is collapsed to a height of 0.
    EXPECT_EQ(heights(*shortNote).first, 0);  // collapsed while a short sticky note
    Click(Button(*strip, "TSpeedButton_Min"));
    Click(Button(*shortNote, "TSpeedButton_Resume"));
    Pump();
    // After both sticky notes are expanded and the messages are pumped, each must have the same
    // client size and the same panel heights as the note opened expanded, with its photo loaded.
    for (TTForm_Note* note : {strip, shortNote}) {
        ASSERT_EQ(note->ClientSize(), expanded->ClientSize());
        EXPECT_EQ(heights(*note), laidOut);
        EXPECT_FALSE(Get<ui::Image>(*note, "TImage_Photo").GetPicture().Empty());
    }
}

TEST_F(NoteWindowTest, OpeningAndClosingManyWindowsGivesEveryObjectBack) {
    const std::string key = StoreNote(2024, 3, 20, "計數");
    // The open-and-close cycle runs 500 times. Each pass settles so that the closed window is
    // freed before the GDI and USER object counts are compared.
    ExpectNothingLeftAfter(
        [&] {
            TTForm_Note* note = windows->OpenNote(key, false);
            ASSERT_NE(note, nullptr);
            note->CloseCommand();
            Settle();
        },
        500);
    // After the repeats, no window is left open and no slot in the table stays occupied.
    EXPECT_EQ(windows->WindowCount(), 0u);
    EXPECT_EQ(windows->Table().OccupiedCount(), 0u);
}

}  // namespace
}  // namespace planner::testing
