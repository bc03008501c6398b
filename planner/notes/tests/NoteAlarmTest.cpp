// The alarm editor on real note windows over a scratch database: each kind
// and what it enables, the music dialog and its cancel, the tone preview,
// confirming (a future alarm, a past one answered either way) and saving,
// giving up, cancelling after confirming, the panels closing with the
// save, and the repeat panel's enabling, exception list and description.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "planner/notes/tests/NoteFixture.h"
#include "planner/notestore/NoteFiles.h"
#include "planner/notestore/NoteQueries.h"
#include "platform/db/FileOps.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "planner/notestore/HexText.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/SpinEdit.h"
#include "platform/ui/TrackBar.h"

namespace planner::testing {
namespace {

namespace ui = platform::ui;
using notes::AlarmKind;

// Each test opens a stored note whose clock, tone player and music picker are replaced by fixture
// fields, so nothing really sounds or prompts. Tests move the clock by assigning `now` and choose
// the dialog's answer through `music`.
class NoteAlarmTest : public NoteTest {
protected:
    // A stored note of 2024/3/8 with a speaker alarm at 09:00, opened; the
    // clock says 2024/3/8 08:30:20.
    TTForm_Note& OpenStoredNote(const std::function<void(notestore::NoteRecord&)>& change = {}) {
        // The key is kept for the LiveRow checks. `change` runs after the defaults, so a test can
        // override any of them: disarmed flags, speaker type "0", 30 s, tone 12, 2024/3/8 09:00.
        key = StoreNote(2024, 3, 8, "鬧鈴", [&](notestore::NoteRecord& row) {
            row.Alarm_Flag = 0;
            row.AlarmRun_Flag = 0;
            row.Alarm_Type = "0";
            row.Alarm_LiLiSec = 30;
            row.Alarm_Hertz = 12;
            row.Alarm_Date = "2024/3/8";
            row.Alarm_Time = "09:00";
            if (change) change(row);
        });
        TTForm_Note* note = windows->OpenNote(key, false);
        EXPECT_NE(note, nullptr);
        Prepare(*note);
        return *note;
    }
    void Prepare(TTForm_Note& note) {
        // The hooks read the fixture's fields only when called, so a test can change `now` or
        // `music` after Prepare. Any other window, such as a new note, needs its own Prepare.
        note.Now = [this] { return now; };
        note.PlayTone = [this](int hertz, int ms) { tones.push_back({hertz, ms}); };
        note.PickMusic = [this] { return music; };
    }
    static ui::SpeedButton& Button(TTForm_Note& note, const char* name) {
        return Get<ui::SpeedButton>(note, name);
    }
    // "鬧鈴設定" of the editor menu (the tool bar's button does the same, but
    // showing the tool bar is a change of the note).
    static void AlarmCommand(TTForm_Note& note) {
        // Goes through the menu item, so the tool bar is never shown as a side effect.
        Get<ui::PopupMenu>(note, "TPopupMenu_Edit").FindItem("TMenuItem_Alarm")->Click();
    }
    static ui::RadioButton& Kind(TTForm_Note& note, AlarmKind kind) {
        return Get<ui::RadioButton>(note, notes::InfoOf(kind).RadioName);
    }
    static bool AlarmPanelShowing(TTForm_Note& note) {
        return Get<ui::Panel>(note, "TPanel_SetAlarmDateTime").Showing();
    }
    static bool RepeatPanelShowing(TTForm_Note& note) {
        return Get<ui::Panel>(note, "TPanel_SetAlarmMode").Showing();
    }
    static int MenuImage(TTForm_Note& note) {
        // The menu item's Tag holds the image index, which is compared against the kinds' 26–30 or
        // kNoAlarmImage.
        return Get<ui::PopupMenu>(note, "TPopupMenu_Edit").FindItem("TMenuItem_Alarm")->Tag;
    }
    // The time picker's date part is a fixed 2000/1/1, so only the hour and minute matter.
    // ChangeByUser makes the change count as a user edit, so the handlers run.
    static void SetAlarmAt(TTForm_Note& note, ui::DateTime day, int hour, int minute) {
        Get<ui::DateTimePicker>(note, "TDateTimePicker_SetAlarmDate").ChangeByUser(day);
        Get<ui::DateTimePicker>(note, "TDateTimePicker_SetAlarmTime")
            .ChangeByUser({2000, 1, 1, hour, minute, 0});
    }

    // A speaker alarm at 09:00 of the note's day, repeated weekly up to
    // `limit`, with the repeat panel left open.
    static void StartWeeklyRepeat(TTForm_Note& note, ui::DateTime limit) {
        AlarmCommand(note);
        Click(Kind(note, AlarmKind::Speaker));
        SetAlarmAt(note, {2024, 3, 8, 0, 0, 0}, 9, 0);
        Click(Button(note, "TSpeedButton_SetAlarmMode"));
        Click(Get<ui::RadioButton>(note, "TRadioButton_RepeatMore"));
        // Index 1 of the unit list is the week, so the repeat is every 1 week unless the count is
        // stepped.
        Get<ui::ComboBox>(note, "TComboBox_RepeatUnit").Pick(1);  // 週
        Get<ui::DateTimePicker>(note, "TDateTimePicker_RepeatLimitDate").ChangeByUser(limit);
    }

    // Filled by OpenStoredNote and used to read the note's row back from the database.
    std::string key;
    // This is 08:30:20 on the note's own day, so 09:00 that day is still ahead.
    notes::ClockTime now{2024, 3, 8, 8, 30, 20};
    std::vector<std::pair<int, int>> tones;
    std::optional<std::string> music;
};

// The order matters: Music comes first, while a file is available, so its name shows, and Silent
// then clears it.
TEST_F(NoteAlarmTest, EachKindEnablesItsControls) {
    TTForm_Note& note = OpenStoredNote();
    AlarmCommand(note);
    ASSERT_TRUE(AlarmPanelShowing(note));
    // A real file is written so that the picker's answer names something on disk.
    const std::string song = folder.File("晨歌.mp3");
    platform::db::testing::TempFolder::WriteFile(song, "ID3");
    music = song;
    const struct {
        AlarmKind kind;
        bool seconds, tone, label, openSound;
        const char* soundName;
    } cases[] = {
        {AlarmKind::Music, true, false, true, true, "晨歌.mp3"},
        {AlarmKind::Silent, true, false, false, false, ""},
        {AlarmKind::Shutdown, false, false, false, false, ""},
        {AlarmKind::Restart, false, false, false, false, ""},
        {AlarmKind::Speaker, true, true, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(notes::InfoOf(c.kind).RadioName);
        Click(Kind(note, c.kind));
        // Every kind's radio is checked, so exactly one is on after each click.
        for (int i = 0; i < notes::kAlarmKindCount; ++i)
            EXPECT_EQ(Kind(note, static_cast<AlarmKind>(i)).Checked(), i == int(c.kind));
        // The pending type is just the kind's digit; for Music the file name is joined to it only
        // later.
        EXPECT_EQ(note.State().PendingAlarmType, std::string(1, notes::InfoOf(c.kind).Digit));
        // The windows themselves, not only the controls' flags.
        EXPECT_EQ(IsWindowEnabled(Get<ui::SpinEdit>(note, "TRzSpinEdit_LiLinSecond").Handle()) != 0,
                  c.seconds);
        EXPECT_EQ(IsWindowEnabled(Get<ui::TrackBar>(note, "TTrackBar_AlarmHertz").Handle()) != 0,
                  c.tone);
        EXPECT_EQ(Get<ui::Label>(note, "TRzLabel_SoundName").Enabled(), c.label);
        EXPECT_EQ(Button(note, "TSpeedButton_OpenSound").Enabled(), c.openSound);
        EXPECT_EQ(Get<ui::Label>(note, "TRzLabel_SoundName").Caption(), c.soundName);
    }
    // No event handler raised an error during any of the clicks.
    EXPECT_TRUE(eventErrors.empty());
}

TEST_F(NoteAlarmTest, ACancelledMusicDialogFallsBackToTheSpeaker) {
    TTForm_Note& note = OpenStoredNote();
    AlarmCommand(note);
    int asked = 0;
    // Returning nullopt stands for the user cancelling the dialog, and the check inside shows the
    // note dropped its topmost style before asking.
    note.PickMusic = [&]() -> std::optional<std::string> {
        ++asked;
        // Not above the dialog while it shows.
        EXPECT_EQ(GetWindowLongPtrW(note.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
        return std::nullopt;
    };
    Click(Kind(note, AlarmKind::Music));
    EXPECT_EQ(asked, 1);
    // The cancel falls back to Speaker with its tone bar enabled, and the topmost style comes back
    // afterwards.
    EXPECT_TRUE(Kind(note, AlarmKind::Speaker).Checked());
    EXPECT_FALSE(Kind(note, AlarmKind::Music).Checked());
    EXPECT_EQ(note.State().PendingAlarmType, "0");
    EXPECT_TRUE(Get<ui::TrackBar>(note, "TTrackBar_AlarmHertz").Enabled());
    EXPECT_NE(GetWindowLongPtrW(note.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

// Sliding the bar before the panel shows plays nothing. Once it shows, position 37 plays 3700 Hz
// for 100 ms.
TEST_F(NoteAlarmTest, TheToneBarPreviewsItsToneOnlyWhileThePanelShows) {
    TTForm_Note& note = OpenStoredNote();
    auto& bar = Get<ui::TrackBar>(note, "TTrackBar_AlarmHertz");
    EXPECT_EQ(bar.Position(), 12);  // the stored tone
    bar.Slide(20);
    EXPECT_TRUE(tones.empty());
    AlarmCommand(note);
    bar.Slide(37);
    EXPECT_EQ(tones, (std::vector<std::pair<int, int>>{{3700, 100}}));
}

TEST_F(NoteAlarmTest, AConfirmedFutureAlarmIsStoredByTheSave) {
    TTForm_Note& note = OpenStoredNote();
    EXPECT_EQ(MenuImage(note), notes::kNoAlarmImage);  // Alarm_Flag 0
    // Opening the panel from the tool bar's button hides the tool bar.
    Click(Button(note, "TSpeedButton_ShowToolBar"));
    Click(Button(note, "TSpeedButton_AlarmTime"));
    EXPECT_FALSE(Get<ui::Panel>(note, "TPanel_ToolBar").Visible());
    EXPECT_TRUE(AlarmPanelShowing(note));
    EXPECT_FALSE(RepeatPanelShowing(note));
    // The window is opaque (255) while the panel shows, and goes back to 200 when it closes.
    EXPECT_EQ(note.AlphaBlend(), 255);  // opaque while it shows
    EXPECT_FALSE(Get<ui::Panel>(note, "TPanel_Note").Showing());

    Click(Kind(note, AlarmKind::Silent));
    // 2024/3/9 07:45 is after "now", so no question is asked, which the empty answer text shows.
    SetAlarmAt(note, {2024, 3, 9, 0, 0, 0}, 7, 45);
    // One step down lowers the stored 30 s to the 25 s saved below.
    Get<ui::SpinEdit>(note, "TRzSpinEdit_LiLinSecond").Step(-1);
    EXPECT_EQ(AnswerMessage([&] { Click(Button(note, "TSpeedButton_SetAlarm")); }), "");
    EXPECT_FALSE(AlarmPanelShowing(note));
    EXPECT_TRUE(Get<ui::Panel>(note, "TPanel_Note").Showing());
    EXPECT_EQ(note.AlphaBlend(), 200);
    EXPECT_EQ(MenuImage(note), 28);
    EXPECT_TRUE(note.Modified());
    EXPECT_TRUE(note.State().AlarmChanged);

    // The save stores the confirmed values, clears AlarmChanged and keeps "2" as the confirmed
    // type for later openings.
    CtrlKey(note, 'S');
    const auto row = LiveRow(key);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Alarm_Flag, 1);
    EXPECT_EQ(row->AlarmRun_Flag, 1);
    EXPECT_EQ(row->Alarm_Type, "2");
    EXPECT_EQ(row->Alarm_Date, "2024/3/9");
    EXPECT_EQ(row->Alarm_Time, "07:45");
    EXPECT_EQ(row->Alarm_LiLiSec, 25);
    EXPECT_EQ(row->Alarm_Hertz, 12);
    EXPECT_FALSE(note.State().AlarmChanged);
    EXPECT_EQ(note.State().ConfirmedAlarmType, "2");
}

TEST_F(NoteAlarmTest, APastAlarmAsksToSetItAgainOrKeepsIt) {
    TTForm_Note& note = OpenStoredNote();
    AlarmCommand(note);
    // 08:30 confirmed at 08:30:20 is not past.
    SetAlarmAt(note, {2024, 3, 8, 0, 0, 0}, 8, 30);
    EXPECT_EQ(AnswerMessage([&] { Click(Button(note, "TSpeedButton_SetAlarm")); }), "");
    EXPECT_EQ(note.State().AlarmFlag, 1);

    // 08:29 is: "OK" sets today and now and leaves the panel open.
    now = {2024, 3, 8, 8, 31, 5};
    AlarmCommand(note);
    SetAlarmAt(note, {2024, 3, 7, 0, 0, 0}, 23, 0);
    EXPECT_EQ(AnswerMessage([&] { Click(Button(note, "TSpeedButton_SetAlarm")); }),
              "鬧鈴預約時間已過，要重新設定？");
    EXPECT_TRUE(AlarmPanelShowing(note));
    EXPECT_FALSE(note.State().AlarmChanged);
    EXPECT_EQ(Get<ui::DateTimePicker>(note, "TDateTimePicker_SetAlarmDate").DateText(), "2024/3/8");
    EXPECT_EQ(Get<ui::DateTimePicker>(note, "TDateTimePicker_SetAlarmTime").TimeText(), "08:31");

    // "NO" confirms the past alarm as it is.
    SetAlarmAt(note, {2024, 3, 8, 0, 0, 0}, 8, 30);
    EXPECT_EQ(
        AnswerMessage([&] { Click(Button(note, "TSpeedButton_SetAlarm")); }, "TSpeedButton_NO"),
        "鬧鈴預約時間已過，要重新設定？");
    EXPECT_FALSE(AlarmPanelShowing(note));
    EXPECT_TRUE(note.State().AlarmChanged);
    CtrlKey(note, 'S');
    EXPECT_EQ(LiveRow(key)->Alarm_Time, "08:30");
}

// After a confirmed Shutdown (image 29), the cancel disarms the alarm and hides the image. The
// saved row keeps type "3" with both flags at 0.
TEST_F(NoteAlarmTest, CancellingAfterConfirmingStoresNoAlarm) {
    TTForm_Note& note = OpenStoredNote();
    AlarmCommand(note);
    Click(Kind(note, AlarmKind::Shutdown));
    SetAlarmAt(note, {2024, 3, 8, 0, 0, 0}, 22, 0);
    Click(Button(note, "TSpeedButton_SetAlarm"));
    EXPECT_EQ(MenuImage(note), 29);
    AlarmCommand(note);
    EXPECT_TRUE(AlarmPanelShowing(note));
    Click(Button(note, "TSpeedButton_CancelAlarm"));
    EXPECT_FALSE(AlarmPanelShowing(note));
    EXPECT_EQ(MenuImage(note), notes::kNoAlarmImage);
    CtrlKey(note, 'S');
    const auto row = LiveRow(key);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Alarm_Flag, 0);
    EXPECT_EQ(row->AlarmRun_Flag, 0);
    EXPECT_EQ(row->Alarm_Type, "3");  // the type stays as the save found it
    EXPECT_EQ(note.State().ConfirmedAlarmType, "3");
}

// The row starts armed as Silent (image 28). Every edit in the panel is undone by "放棄", and the
// note is not counted as modified.
TEST_F(NoteAlarmTest, GivingUpShowsWhatThePanelOpenedWith) {
    TTForm_Note& note = OpenStoredNote([](notestore::NoteRecord& row) {
        row.Alarm_Flag = 1;
        row.AlarmRun_Flag = 1;
        row.Alarm_Type = "2";
    });
    EXPECT_EQ(MenuImage(note), 28);
    AlarmCommand(note);
    Click(Kind(note, AlarmKind::Speaker));
    SetAlarmAt(note, {2024, 5, 1, 0, 0, 0}, 18, 5);
    Get<ui::TrackBar>(note, "TTrackBar_AlarmHertz").Slide(44);
    Get<ui::SpinEdit>(note, "TRzSpinEdit_LiLinSecond").Step(1);
    Click(Button(note, "TSpeedButton_ExitAlarm"));
    EXPECT_FALSE(AlarmPanelShowing(note));
    EXPECT_FALSE(note.Modified());
    EXPECT_TRUE(Kind(note, AlarmKind::Silent).Checked());
    EXPECT_EQ(Get<ui::DateTimePicker>(note, "TDateTimePicker_SetAlarmDate").DateText(), "2024/3/8");
    EXPECT_EQ(Get<ui::DateTimePicker>(note, "TDateTimePicker_SetAlarmTime").TimeText(), "09:00");
    EXPECT_EQ(Get<ui::TrackBar>(note, "TTrackBar_AlarmHertz").Position(), 12);
    EXPECT_EQ(Get<ui::SpinEdit>(note, "TRzSpinEdit_LiLinSecond").Value(), 30);
    EXPECT_EQ(MenuImage(note), 28);
    // The typed character gives the save something to write, so the row can show the alarm values
    // came through unchanged.
    note.Editor().Type("改");
    CtrlKey(note, 'S');
    const auto row = LiveRow(key);
    EXPECT_EQ(row->Alarm_Time, "09:00");
    EXPECT_EQ(row->Alarm_Hertz, 12);
    EXPECT_EQ(row->Alarm_Type, "2");
}

// An unarmed row of type "3" shows no image, either at opening or after the panel is opened and
// given up.
TEST_F(NoteAlarmTest, ANoteWithoutAnArmedAlarmNeverShowsOrSelectsAKindItDidNotArm) {
    // A shutdown once set and then cancelled: the row keeps its type.
    TTForm_Note& note = OpenStoredNote([](notestore::NoteRecord& row) { row.Alarm_Type = "3"; });
    EXPECT_EQ(MenuImage(note), notes::kNoAlarmImage);
    AlarmCommand(note);
    Click(Button(note, "TSpeedButton_ExitAlarm"));
    EXPECT_EQ(MenuImage(note), notes::kNoAlarmImage);

    // The type a cancel leaves ("5") selects the speaker, never a restart.
    TTForm_Note& cancelled =
        OpenStoredNote([](notestore::NoteRecord& row) { row.Alarm_Type = "5"; });
    EXPECT_TRUE(Kind(cancelled, AlarmKind::Speaker).Checked());
    EXPECT_FALSE(Kind(cancelled, AlarmKind::Restart).Checked());
}

// The picked file is copied into the note's own folder under its name and replaces old.wav there.
// The stored type becomes the digit "1" plus that name.
TEST_F(NoteAlarmTest, AConfirmedMusicAlarmCopiesItsFileIntoTheNotesFolder) {
    TTForm_Note& note = OpenStoredNote([](notestore::NoteRecord& row) {
        row.Alarm_Flag = 1;
        row.Alarm_Type = "1old.wav";
    });
    const std::string noteFolder = notestore::NoteFolder(folder.Path(), note.State().Key());
    std::filesystem::create_directories(platform::db::PathFromUtf8(noteFolder));
    platform::db::testing::TempFolder::WriteFile(notestore::JoinPath(noteFolder, "old.wav"),
                                                 "RIFF");
    const std::string song = folder.File("晨歌.mp3");
    platform::db::testing::TempFolder::WriteFile(song, "ID3 song");
    music = song;

    AlarmCommand(note);
    Click(Button(note, "TSpeedButton_OpenSound"));
    EXPECT_EQ(Get<ui::Label>(note, "TRzLabel_SoundName").Caption(), "晨歌.mp3");
    EXPECT_EQ(Get<ui::Label>(note, "TRzLabel_SoundName").Hint(), "晨歌.mp3");
    SetAlarmAt(note, {2024, 3, 8, 0, 0, 0}, 21, 0);
    Click(Button(note, "TSpeedButton_SetAlarm"));
    CtrlKey(note, 'S');
    EXPECT_EQ(LiveRow(key)->Alarm_Type, "1晨歌.mp3");
    EXPECT_EQ(
        platform::db::testing::TempFolder::ReadFile(notestore::JoinPath(noteFolder, "晨歌.mp3")),
        "ID3 song");
    EXPECT_FALSE(platform::db::FileExists(notestore::JoinPath(noteFolder, "old.wav")));
}

// A music type whose file is not in the note's folder shows the missing-file text, while the hint
// still names the file.
TEST_F(NoteAlarmTest, AMusicFileGoneFromTheNotesFolderIsShownAsMissing) {
    TTForm_Note& note = OpenStoredNote([](notestore::NoteRecord& row) {
        row.Alarm_Flag = 1;
        row.AlarmRun_Flag = 1;
        row.Alarm_Type = "1gone.wav";
    });
    const auto label = [&] { return Get<ui::Label>(note, "TRzLabel_SoundName").Caption(); };
    AlarmCommand(note);
    EXPECT_EQ(label(), "檔案遺失");
    EXPECT_EQ(Get<ui::Label>(note, "TRzLabel_SoundName").Hint(), "gone.wav");

    // A new file chosen shows its name; given up, the missing one again.
    const std::string song = folder.File("晨歌.mp3");
    platform::db::testing::TempFolder::WriteFile(song, "ID3 song");
    music = song;
    // A new pick shows its name. Giving it up brings back the stored "1gone.wav", which is still
    // missing.
    Click(Button(note, "TSpeedButton_OpenSound"));
    EXPECT_EQ(label(), "晨歌.mp3");
    Click(Button(note, "TSpeedButton_ExitAlarm"));
    AlarmCommand(note);
    EXPECT_EQ(label(), "檔案遺失");

    // Put back into the folder, it is found by its name.
    const std::string noteFolder = notestore::NoteFolder(folder.Path(), note.State().Key());
    std::filesystem::create_directories(platform::db::PathFromUtf8(noteFolder));
    platform::db::testing::TempFolder::WriteFile(notestore::JoinPath(noteFolder, "gone.wav"),
                                                 "RIFF");
    // The label is checked against the folder on each opening, so the file restored there is shown
    // by name.
    Click(Button(note, "TSpeedButton_ExitAlarm"));
    AlarmCommand(note);
    EXPECT_EQ(label(), "gone.wav");
    // Nothing of the label reaches the stored type.
    EXPECT_EQ(LiveRow(key)->Alarm_Type, "1gone.wav");
}

// Two alarm commands open and close the panel. A save closes both the repeat panel and the alarm
// panel and restores the 200 alpha.
TEST_F(NoteAlarmTest, ThePanelsCloseWithTheSaveAndTheAlarmButton) {
    TTForm_Note& note = OpenStoredNote();
    AlarmCommand(note);
    AlarmCommand(note);
    EXPECT_FALSE(AlarmPanelShowing(note));
    EXPECT_TRUE(Get<ui::Panel>(note, "TPanel_Note").Showing());
    AlarmCommand(note);
    Click(Button(note, "TSpeedButton_SetAlarmMode"));
    EXPECT_TRUE(RepeatPanelShowing(note));
    CtrlKey(note, 'S');
    EXPECT_FALSE(RepeatPanelShowing(note));
    EXPECT_FALSE(AlarmPanelShowing(note));
    EXPECT_EQ(note.AlphaBlend(), 200);
}

// The repeat controls are disabled while "僅此一次" is selected and enabled with
// "TRadioButton_RepeatMore".
TEST_F(NoteAlarmTest, TheRepeatPanelListsEachExceptionOnceAndDescribesTheRepeat) {
    TTForm_Note& note = OpenStoredNote();
    AlarmCommand(note);
    EXPECT_EQ(Get<ui::Label>(note, "TLabel_AlarmMode").Caption(), "僅此一次");
    Click(Button(note, "TSpeedButton_SetAlarmMode"));
    EXPECT_TRUE(RepeatPanelShowing(note));
    EXPECT_FALSE(AlarmPanelShowing(note));
    auto& limit = Get<ui::DateTimePicker>(note, "TDateTimePicker_RepeatLimitDate");
    auto& exception = Get<ui::DateTimePicker>(note, "TDateTimePicker_RepeatExceptionDate");
    auto& list = Get<ui::ListBox>(note, "TListBox_RepeatExceptionDate");
    // With no limit set, both pickers show the note's day.
    EXPECT_EQ(limit.DateText(), "2024/3/8");  // unset: the note's day
    EXPECT_EQ(exception.DateText(), "2024/3/8");
    const char* repeatControls[] = {
        "TCSpinEdit_RepeatNumber",         "TComboBox_RepeatUnit",
        "TDateTimePicker_RepeatLimitDate", "TDateTimePicker_RepeatExceptionDate",
        "TSpeedButton_AddException",       "TSpeedButton_DelException",
        "TListBox_RepeatExceptionDate"};
    for (const char* name : repeatControls)
        EXPECT_FALSE(Get<ui::Control>(note, name).Enabled()) << name;
    Click(Get<ui::RadioButton>(note, "TRadioButton_RepeatMore"));
    for (const char* name : repeatControls)
        EXPECT_TRUE(Get<ui::Control>(note, name).Enabled()) << name;
    // Besides its flag, the spin edit's native window is also checked to be enabled.
    EXPECT_TRUE(IsWindowEnabled(Get<ui::SpinEdit>(note, "TCSpinEdit_RepeatNumber").Handle()));

    // Adding 3/22 twice leaves one entry, and the list keeps the order of adding.
    exception.ChangeByUser({2024, 3, 22, 0, 0, 0});
    Click(Button(note, "TSpeedButton_AddException"));
    Click(Button(note, "TSpeedButton_AddException"));
    exception.ChangeByUser({2024, 4, 5, 0, 0, 0});
    Click(Button(note, "TSpeedButton_AddException"));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(0), "2024/3/22");
    EXPECT_EQ(list.Item(1), "2024/4/5");
    // With no row selected the delete button removes nothing.
    Click(Button(note, "TSpeedButton_DelException"));  // nothing selected
    EXPECT_EQ(list.Count(), 2);
    list.SetItemIndex(0);
    Click(Button(note, "TSpeedButton_DelException"));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(note.State().Repeat.Exceptions, (std::vector<std::string>{"2024/4/5"}));

    // One step raises the count from 1 to 2. With the week unit and the 9/1 limit this gives the
    // caption and hint below.
    Get<ui::SpinEdit>(note, "TCSpinEdit_RepeatNumber").Step(1);
    Get<ui::ComboBox>(note, "TComboBox_RepeatUnit").Pick(1);
    limit.ChangeByUser({2024, 9, 1, 0, 0, 0});
    Click(Button(note, "TSpeedButton_CloseAlarmMode"));
    EXPECT_FALSE(RepeatPanelShowing(note));
    EXPECT_TRUE(AlarmPanelShowing(note));
    auto& mode = Get<ui::Label>(note, "TLabel_AlarmMode");
    EXPECT_EQ(mode.Caption(), "每隔 2週 , 直到 2024.9.1");
    EXPECT_EQ(mode.Hint(), "每隔 2週 , 直到 2024.9.1");

    // Back to "僅此一次": the description says so.
    Click(Button(note, "TSpeedButton_SetAlarmMode"));
    EXPECT_EQ(limit.DateText(), "2024/9/1");  // a set limit stays
    Click(Get<ui::RadioButton>(note, "TRadioButton_RepeatOne"));
    EXPECT_FALSE(Get<ui::Control>(note, "TListBox_RepeatExceptionDate").Enabled());
    Click(Button(note, "TSpeedButton_CloseAlarmMode"));
    EXPECT_EQ(mode.Caption(), "僅此一次");
}

// The alarm repeats every 1 week from 3/8 up to 3/29 with 3/22 excepted. The host's lists are
// cleared just before the save, so only the save's reports are counted.
TEST_F(NoteAlarmTest, ASavedRepeatingAlarmIsArmedAndCopiedThenCancellingDisarmsIt) {
    TTForm_Note& note = OpenStoredNote();
    StartWeeklyRepeat(note, {2024, 3, 29, 0, 0, 0});
    Get<ui::DateTimePicker>(note, "TDateTimePicker_RepeatExceptionDate")
        .ChangeByUser({2024, 3, 22, 0, 0, 0});
    Click(Button(note, "TSpeedButton_AddException"));
    Click(Button(note, "TSpeedButton_CloseAlarmMode"));
    Click(Button(note, "TSpeedButton_SetAlarm"));
    host.alarms.clear();
    host.saved.clear();
    CtrlKey(note, 'S');

    // Today's table is told of the alarm as stored.
    ASSERT_EQ(host.alarms.size(), 1u);
    EXPECT_EQ(host.alarms[0].first, key);
    ASSERT_TRUE(host.alarms[0].second);
    EXPECT_EQ(host.alarms[0].second->Kind, "0");
    EXPECT_EQ(host.alarms[0].second->Date, "2024/3/8");
    EXPECT_EQ(host.alarms[0].second->Time, "09:00");

    // Weekly copies up to the limit, the exception left out, each its own
    // day's alarm, each reported to the pages as a new note.
    const struct {
        int day;
        size_t copies;
    } days[] = {{15, 1}, {22, 0}, {29, 1}};
    for (const auto& d : days) {
        const auto notes = notestore::ReadDayNotes(db, 2024, 3, d.day);
        ASSERT_EQ(notes.size(), d.copies) << "2024/3/" << d.day;
        if (!d.copies) continue;
        EXPECT_EQ(notes[0].Alarm_Date, "2024/3/" + std::to_string(d.day));
        EXPECT_EQ(notes[0].Alarm_Time, "09:00");
        EXPECT_EQ(notes[0].AlarmRun_Flag, 1);
        EXPECT_TRUE(
            notes[0].Content.ends_with("\n\n[ 由 2024.3.8 自動複製 , 每隔 1週 , 直到 2024.3.29 ]"))
            << notes[0].Content;
    }
    // Each copy is reported as an inserted note, two in all, matching the two days that got one.
    size_t copiesReported = 0;
    for (const SavedNote& saved : host.saved) copiesReported += saved.inserted ? 1 : 0;
    EXPECT_EQ(copiesReported, 2u);

    // Cancelling the alarm and saving takes it out of today's table.
    AlarmCommand(note);
    Click(Button(note, "TSpeedButton_CancelAlarm"));
    host.alarms.clear();
    CtrlKey(note, 'S');
    ASSERT_EQ(host.alarms.size(), 1u);
    EXPECT_EQ(host.alarms[0].first, key);
    EXPECT_FALSE(host.alarms[0].second);
}

// The text is padded to exactly kMaxTextBytes - 10 bytes. It fits the note, but it has no room for
// a copy's appended line. The weekly copies due for 3/15 and 3/22 both fail, and their count is
// reported in one message.
TEST_F(NoteAlarmTest, RepeatCopiesThatCannotBeWrittenAreReportedNotHidden) {
    // A text that fits the note but not a copy's line after it.
    TTForm_Note& note = OpenStoredNote([](notestore::NoteRecord& row) {
        std::string text;
        // Lines of 78 'a's plus "\r\n" (80 bytes) are added while another still leaves room, and
        // the remainder is filled with 'b'.
        while (text.size() + 80 < notestore::kMaxTextBytes - 10)
            text += std::string(78, 'a') + "\r\n";
        row.Content = text + std::string(notestore::kMaxTextBytes - 10 - text.size(), 'b');
    });
    StartWeeklyRepeat(note, {2024, 3, 22, 0, 0, 0});
    Click(Button(note, "TSpeedButton_CloseAlarmMode"));
    Click(Button(note, "TSpeedButton_SetAlarm"));
    EXPECT_EQ(AnswerMessage([&] { CtrlKey(note, 'S'); }), "有 2 則重複的記事無法建立。");
    // The note itself is saved with its alarm; no copy exists.
    EXPECT_EQ(LiveRow(key)->Alarm_Flag, 1);
    EXPECT_TRUE(notestore::ReadDayNotes(db, 2024, 3, 15).empty());
    EXPECT_TRUE(notestore::ReadDayNotes(db, 2024, 3, 22).empty());
}

TEST_F(NoteAlarmTest, ANewNoteShowsTheDefaultKindWithoutAnAlarm) {
    // The defaults row supplies a new note's kind and seconds: Shutdown, which disables the
    // seconds, and 20 s.
    db.RunCommand("UPDATE defaults SET Alarm_Type='3', Alarm_LiLiSec=20 WHERE ID = 1");
    TTForm_Note* note = windows->NewNote(2024, 3, 8);
    ASSERT_NE(note, nullptr);
    Prepare(*note);
    EXPECT_TRUE(Kind(*note, AlarmKind::Shutdown).Checked());
    EXPECT_FALSE(Get<ui::SpinEdit>(*note, "TRzSpinEdit_LiLinSecond").Enabled());
    EXPECT_EQ(Get<ui::SpinEdit>(*note, "TRzSpinEdit_LiLinSecond").Value(), 20);
    EXPECT_EQ(MenuImage(*note), notes::kNoAlarmImage);
    // A new note with no alarm shows the default kind, no menu image and a 09:00 time.
    EXPECT_EQ(Get<ui::DateTimePicker>(*note, "TDateTimePicker_SetAlarmTime").TimeText(), "09:00");
    // Confirmed, the new note's first save stores the alarm.
    AlarmCommand(*note);
    Click(Button(*note, "TSpeedButton_SetAlarm"));
    CtrlKey(*note, 'S');
    const auto row = LiveRow(note->State().NoteKey);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Alarm_Flag, 1);
    EXPECT_EQ(row->Alarm_Type, "3");
    EXPECT_EQ(row->Alarm_Time, "09:00");
    EXPECT_EQ(row->Alarm_LiLiSec, 20);
}

}  // namespace
}  // namespace planner::testing
