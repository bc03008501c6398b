// The alarm editor's rules without a window: the past-alarm test to the
// minute, what each kind enables and shows, the snapshot opening takes and
// "放棄" goes back to, confirm and cancel, and the repeat panel's steps.
#include <gtest/gtest.h>

#include "planner/notes/NoteAlarmEditor.h"

namespace planner::notes {
namespace {

using alarms::CalendarDay;

// The past test works to the minute. The seconds of "now" are ignored, so an alarm in the current
// minute is not past, while any time on an earlier day, month or year is.
TEST(AlarmEditorRules, AnAlarmIsPastOnlyBeforeTheCurrentMinute) {
    const ClockTime now{2024, 3, 8, 10, 0, 45};
    const struct {
        CalendarDay day;
        int hour, minute;
        bool past;
    } cases[] = {
        {{2024, 3, 8}, 10, 0, false},    // the current minute, 45 seconds in
        {{2024, 3, 8}, 9, 59, true},     // the minute before
        {{2024, 3, 8}, 10, 1, false},    // later today
        {{2024, 3, 7}, 23, 59, true},    // yesterday, whatever its time
        {{2024, 3, 9}, 0, 0, false},     // tomorrow
        {{2024, 2, 29}, 12, 0, true},    // an earlier month
        {{2023, 12, 31}, 23, 59, true},  // an earlier year
        {{2025, 1, 1}, 0, 0, false},
    };
    // Each failure prints the day and time that were tested, because the table itself has no
    // names.
    for (const auto& c : cases)
        EXPECT_EQ(IsPastAlarm(c.day, c.hour, c.minute, now), c.past)
            << c.day.Year << "/" << c.day.Month << "/" << c.day.Day << " " << c.hour << ":"
            << c.minute;
    // A minute later the 10:00 alarm is past.
    EXPECT_TRUE(IsPastAlarm({2024, 3, 8}, 10, 0, {2024, 3, 8, 10, 1, 0}));
}

// The four enabling flags follow the same pattern NoteAlarmTest checks on the window's seconds,
// tone, sound label and open-sound button. The power kinds enable none of them. The menu images
// run from 26 to 30 in kind order.
TEST(AlarmEditorRules, EachKindEnablesItsControlsAndShowsItsImage) {
    const struct {
        AlarmKind kind;
        AlarmEnabling enabling;
        const char* radio;
        int image;
    } cases[] = {
        {AlarmKind::Speaker, {true, true, false, false}, "TRadioButton_AlarmC", 26},
        {AlarmKind::Music, {true, false, true, true}, "TRadioButton_Alarm3", 27},
        {AlarmKind::Silent, {true, false, false, false}, "TRadioButton_AlarmN", 28},
        {AlarmKind::Shutdown, {false, false, false, false}, "TRadioButton_AlarmS", 29},
        {AlarmKind::Restart, {false, false, false, false}, "TRadioButton_AlarmR", 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radio);
        EXPECT_EQ(EnablingOf(c.kind), c.enabling);
        EXPECT_STREQ(InfoOf(c.kind).RadioName, c.radio);
        EXPECT_EQ(MenuImageOf(c.kind), c.image);
        // Builds a type from the kind's digit plus a file name and parses it back. This shows that
        // InfoOf's digit and KindOfDigit agree and that characters after the digit are ignored.
        EXPECT_EQ(KindOfDigit(std::string(1, InfoOf(c.kind).Digit) + "x.mp3"), c.kind);
    }
    // With no kind at all, the menu shows kNoAlarmImage rather than any kind's image.
    EXPECT_EQ(MenuImageOf(std::nullopt), kNoAlarmImage);
}

// The two readers differ only on unknown types: KindOfDigit gives nullopt, while KindOfLoadedType
// falls back to Speaker. So "5", which a cancel leaves behind, never selects Restart.
TEST(AlarmEditorRules, TypesSelectTheirKindWhenGivingUpAndWhenLoaded) {
    const struct {
        const char* type;
        std::optional<AlarmKind> digit;
        AlarmKind loaded;
    } cases[] = {
        {"0", AlarmKind::Speaker, AlarmKind::Speaker},
        {"1ring.wav", AlarmKind::Music, AlarmKind::Music},
        {"2", AlarmKind::Silent, AlarmKind::Silent},
        {"3", AlarmKind::Shutdown, AlarmKind::Shutdown},
        {"4", AlarmKind::Restart, AlarmKind::Restart},
        // Never restart for a type that names no kind.
        {"5", std::nullopt, AlarmKind::Speaker},
        {"", std::nullopt, AlarmKind::Speaker},
        {"x", std::nullopt, AlarmKind::Speaker},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KindOfDigit(c.type), c.digit) << c.type;
        EXPECT_EQ(KindOfLoadedType(c.type), c.loaded) << c.type;
    }
}

// Zero-padded parts are accepted. A missing part, another separator, month 13, day 0, trailing
// characters or non-digits make the date parser give nullopt.
TEST(AlarmEditorRules, DayAndTimeTextsReadBackOrAreRefused) {
    EXPECT_EQ(ParseDayText("2024/3/8"), (CalendarDay{2024, 3, 8}));
    EXPECT_EQ(ParseDayText("2024/03/08"), (CalendarDay{2024, 3, 8}));
    for (const char* bad :
         {"", "2024/3", "2024-3-8", "2024/13/1", "2024/3/0", "2024/3/8x", "a/b/c"})
        EXPECT_EQ(ParseDayText(bad), std::nullopt) << bad;
    EXPECT_EQ(ParseTimeText("09:05"), (std::pair{9, 5}));
    EXPECT_EQ(ParseTimeText("23:59"), (std::pair{23, 59}));
    // A time needs both parts, the hour within 0–23 and the minute within 0–59. "24:00" and
    // "12:60" are refused, as is a sign.
    for (const char* bad : {"", "9", "24:00", "12:60", "-1:30", "ab:cd"})
        EXPECT_EQ(ParseTimeText(bad), std::nullopt) << bad;
}

// Builds a bare window state for a note's day. NoteState starts at 1, so the later checks can see
// confirm and cancel raise it to 2.
NoteWindowState NoteOf(int year, int month, int day) {
    NoteWindowState state;
    state.NoteYear = year;
    state.NoteMonth = month;
    state.NoteDay = day;
    state.NoteState = 1;
    return state;
}

// OpenAlarmPanel returns true when it shows the panel and false when the same call hides it. The
// numbers after the stored alarm (seconds, tone, time) are used only when no alarm is stored.
TEST(AlarmEditorState, OpeningTakesTheStoredAlarmOrTheNewNotesValues) {
    NoteWindowState stored = NoteOf(2024, 3, 8);
    stored.AlarmChanged = true;
    stored.ToolBarShown = true;
    // The stored alarm wins over 50, 10 and "09:00". The sound text is the type without its digit
    // ("1bell.mp3" gives "bell.mp3"), and opening clears AlarmChanged and hides the tool bar.
    EXPECT_TRUE(OpenAlarmPanel(stored, AlarmAtOpen{"2024/3/9", "07:30", "1bell.mp3", 25, 12}, 50,
                               10, "09:00"));
    EXPECT_EQ(stored.AlarmPanelShown, AlarmPanel::Alarm);
    EXPECT_EQ(stored.AlarmDateText, "2024/3/9");
    EXPECT_EQ(stored.AlarmTimeText, "07:30");
    EXPECT_EQ(stored.AlarmSecondsAtOpen, 25);
    EXPECT_EQ(stored.AlarmToneAtOpen, 12);
    EXPECT_EQ(stored.AlarmType, "1bell.mp3");
    EXPECT_EQ(stored.AlarmSoundText, "bell.mp3");
    EXPECT_FALSE(stored.AlarmChanged);
    EXPECT_FALSE(stored.ToolBarShown);
    // The same button again hides it.
    EXPECT_FALSE(
        OpenAlarmPanel(stored, AlarmAtOpen{"2024/3/9", "07:30", "0", 25, 12}, 50, 10, "09:00"));
    EXPECT_EQ(stored.AlarmPanelShown, AlarmPanel::None);

    // With no stored alarm, the date comes from the note's day, the time from the argument, and
    // the type becomes "5" with no sound name.
    NoteWindowState fresh = NoteOf(2024, 3, 8);
    EXPECT_TRUE(OpenAlarmPanel(fresh, std::nullopt, 45, 20, "14:10"));
    EXPECT_EQ(fresh.AlarmDateText, "2024/3/8");
    EXPECT_EQ(fresh.AlarmTimeText, "14:10");
    EXPECT_EQ(fresh.AlarmSecondsAtOpen, 45);
    EXPECT_EQ(fresh.AlarmToneAtOpen, 20);
    EXPECT_EQ(fresh.AlarmType, "5");
    EXPECT_EQ(fresh.AlarmSoundText, "");

    // A type confirmed (or cancelled) in this window wins over the row.
    fresh.ConfirmedAlarmType = "2";
    OpenAlarmPanel(fresh, AlarmAtOpen{"2024/3/8", "09:00", "0", 50, 10}, 50, 10, "09:00");
    EXPECT_EQ(fresh.AlarmType, "2");
}

// ChooseAlarmKind returns whether the music dialog must open: only for Music when no sound name is
// set yet. It changes only the pending type until the alarm is confirmed.
TEST(AlarmEditorState, ChoosingAKindSetsThePendingTypeAndTheMusicLabel) {
    NoteWindowState state = NoteOf(2024, 3, 8);
    EXPECT_TRUE(ChooseAlarmKind(state, AlarmKind::Music));  // no file yet: the dialog opens
    // The full path is kept for copying at save time, while SoundName holds just the file name,
    // spaces included.
    MusicChosen(state, "C:\\音樂\\morning song.mp3");
    EXPECT_EQ(state.SoundSource, "C:\\音樂\\morning song.mp3");
    EXPECT_EQ(state.SoundName, "morning song.mp3");
    EXPECT_FALSE(ChooseAlarmKind(state, AlarmKind::Music));  // a file named: no dialog
    EXPECT_EQ(state.PendingAlarmType, "1");
    EXPECT_FALSE(ChooseAlarmKind(state, AlarmKind::Silent));
    EXPECT_EQ(state.PendingAlarmType, "2");
    EXPECT_EQ(state.SoundName, "");
    EXPECT_TRUE(state.AlarmType.empty());  // nothing committed yet
}

// One state goes through open, edit and give up, then open and confirm, then cancel, to show what
// each step leaves for the save.
TEST(AlarmEditorState, ConfirmCommitsCancelTurnsOffGiveUpRestores) {
    NoteWindowState state = NoteOf(2024, 3, 8);
    state.AlarmDate = "2024/3/8";
    state.AlarmTime = "09:00";
    state.AlarmSeconds = 30;
    state.AlarmHertz = 15;
    // This opening takes the snapshot "放棄" returns to: "1old.wav", 30 s and tone 15.
    OpenAlarmPanel(state, AlarmAtOpen{"2024/3/8", "09:00", "1old.wav", 30, 15}, 50, 10, "09:00");

    // Edited, then given up: everything as the panel opened.
    state.AlarmDate = "2024/4/1";
    state.AlarmTime = "18:45";
    state.AlarmSeconds = 5;
    state.AlarmHertz = 44;
    // Every edit after opening, including a new kind and a picked file, must be undone by giving
    // up.
    ChooseAlarmKind(state, AlarmKind::Shutdown);
    MusicChosen(state, "C:\\音樂\\new.mp3");  // a file picked, then given up
    // The snapshot's type "1old.wav" gives Music. SoundSource is emptied so the save copies
    // nothing over old.wav, and the sound name and pending digit go back to "old.wav" and "1".
    EXPECT_EQ(GiveUpAlarm(state), AlarmKind::Music);
    EXPECT_EQ(state.SoundSource, "");  // the save copies nothing over old.wav
    EXPECT_EQ(state.AlarmPanelShown, AlarmPanel::None);
    EXPECT_EQ(state.AlarmDate, "2024/3/8");
    EXPECT_EQ(state.AlarmTime, "09:00");
    EXPECT_EQ(state.AlarmSeconds, 30);
    EXPECT_EQ(state.AlarmHertz, 15);
    EXPECT_EQ(state.SoundName, "old.wav");
    EXPECT_EQ(state.PendingAlarmType, "1");
    EXPECT_EQ(state.NoteState, 1);  // giving up changes nothing of the note
    EXPECT_FALSE(state.AlarmChanged);

    // Confirm commits the pending "2" to both ConfirmedAlarmType and AlarmType, arms both flags
    // and marks the note changed.
    OpenAlarmPanel(state, AlarmAtOpen{"2024/3/8", "09:00", "1old.wav", 30, 15}, 50, 10, "09:00");
    ChooseAlarmKind(state, AlarmKind::Silent);
    ConfirmAlarm(state);
    EXPECT_EQ(state.AlarmPanelShown, AlarmPanel::None);
    EXPECT_EQ(state.NoteState, 2);
    EXPECT_TRUE(state.AlarmChanged);
    EXPECT_EQ(state.AlarmFlag, 1);
    EXPECT_EQ(state.AlarmRunFlag, 1);
    EXPECT_EQ(state.ConfirmedAlarmType, "2");
    EXPECT_EQ(state.AlarmType, "2");

    // NoteState and AlarmChanged are reset, so the checks below show that the cancel itself raises
    // them again.
    state.NoteState = 1;
    state.AlarmChanged = false;
    state.AlarmPanelShown = AlarmPanel::Repeat;
    // Cancel also closes the repeat panel. It disarms both flags and records "5" as the confirmed
    // type, but leaves AlarmType at "2" for the save.
    CancelAlarm(state);
    EXPECT_EQ(state.AlarmPanelShown, AlarmPanel::None);
    EXPECT_EQ(state.NoteState, 2);
    EXPECT_TRUE(state.AlarmChanged);
    EXPECT_EQ(state.AlarmFlag, 0);
    EXPECT_EQ(state.AlarmRunFlag, 0);
    EXPECT_EQ(state.ConfirmedAlarmType, "5");
    EXPECT_EQ(state.AlarmType, "2");  // left for the save
    // Opened again, the cancelled type is the one "放棄" goes back to.
    OpenAlarmPanel(state, AlarmAtOpen{"2024/3/8", "09:00", "1old.wav", 30, 15}, 50, 10, "09:00");
    EXPECT_EQ(GiveUpAlarm(state), std::nullopt);
}

// Issuing the alarm command while the repeat panel shows closes both panels, and writes the repeat
// summary just as closing the repeat panel would.
TEST(AlarmEditorState, TheAlarmCommandClosesTheRepeatPanelKeepingItsSummary) {
    NoteWindowState state = NoteOf(2024, 3, 8);
    ASSERT_TRUE(OpenAlarmPanel(state, std::nullopt, 45, 20, "14:10"));
    OpenRepeatPanel(state);
    state.Repeat.Repeat = true;
    state.Repeat.Step = 2;
    state.Repeat.Unit = alarms::RepeatUnit::Week;
    const std::string summary = alarms::RepeatSummary(state.Repeat);
    // The summary must differ from the current description, so that the final check proves the
    // write happened.
    ASSERT_NE(summary, state.RepeatDescription);
    EXPECT_FALSE(OpenAlarmPanel(state, std::nullopt, 45, 20, "14:10"));
    EXPECT_EQ(state.AlarmPanelShown, AlarmPanel::None);
    EXPECT_EQ(state.RepeatDescription, summary);
}

// OpenRepeatPanel returns the limit. An unset limit takes the note's day, and a limit already set
// is kept on later openings.
TEST(AlarmEditorState, TheRepeatPanelSetsItsLimitOnceAndDescribesOnClose) {
    NoteWindowState state = NoteOf(2006, 7, 5);
    EXPECT_EQ(OpenRepeatPanel(state), (CalendarDay{2006, 7, 5}));
    EXPECT_EQ(state.AlarmPanelShown, AlarmPanel::Repeat);
    EXPECT_EQ(state.Repeat.Limit, (CalendarDay{2006, 7, 5}));
    state.Repeat.Limit = {2006, 9, 1};
    OpenRepeatPanel(state);
    EXPECT_EQ(state.Repeat.Limit, (CalendarDay{2006, 9, 1}));  // a set limit stays

    // Closing goes back to the alarm panel and rewrites the description from Repeat. Edits made in
    // between show only at the next close, with the limit written with dots.
    CloseRepeatPanel(state);
    EXPECT_EQ(state.AlarmPanelShown, AlarmPanel::Alarm);
    EXPECT_EQ(state.RepeatDescription, "僅此一次");
    state.Repeat.Repeat = true;
    state.Repeat.Step = 2;
    state.Repeat.Unit = alarms::RepeatUnit::Week;
    EXPECT_EQ(state.RepeatDescription, "僅此一次");  // only "確定" writes it
    CloseRepeatPanel(state);
    EXPECT_EQ(state.RepeatDescription, "每隔 2週 , 直到 2006.9.1");

    // Exceptions are kept as unpadded "y/m/d" text. Removing index 1 drops the middle entry, and
    // the out-of-range indexes 7 and -1 remove nothing.
    for (const CalendarDay day : {CalendarDay{2006, 7, 12}, {2006, 7, 19}, {2006, 7, 26}})
        alarms::AddExceptionDate(state.Repeat, day);
    RemoveExceptionDate(state, 1);
    RemoveExceptionDate(state, 7);
    RemoveExceptionDate(state, -1);
    EXPECT_EQ(state.Repeat.Exceptions, (std::vector<std::string>{"2006/7/12", "2006/7/26"}));
}

}  // namespace
}  // namespace planner::notes
