#pragma once
// The rules of a note window's alarm editor, apart from its panels: the
// five alarm kinds with their controls, pictures and menu images, what
// opening, choosing a kind, confirming, giving up and cancelling do to the
// window's state, whether an alarm lies in the past, and the repeat
// panel's steps. The panels (TTForm_NoteAlarm.cpp) call these and show the
// state they leave.
#include <optional>
#include <string>
#include <string_view>

#include "planner/alarms/RepeatPlan.h"
#include "planner/notes/NoteWindowState.h"

namespace planner::notes {

// In the order of their digits, the first character of Alarm_Type.
enum class AlarmKind { Speaker = 0, Music = 1, Silent = 2, Shutdown = 3, Restart = 4 };
inline constexpr int kAlarmKindCount = 5;

struct AlarmKindInfo {
    char Digit;
    const char* RadioName;  // TRadioButton_...
    const char* Hint;
    const char* Caption;
    int MenuImage;  // the editor menu's image of "鬧鈴設定" (TImageList_State)
};
const AlarmKindInfo& InfoOf(AlarmKind kind);
// The image of "鬧鈴設定" without an alarm (TImage_AlarmX).
inline constexpr int kNoAlarmImage = 31;
// The menu image of a kind, or of no alarm.
int MenuImageOf(std::optional<AlarmKind> kind);

// What choosing a kind enables in the alarm panel.
struct AlarmEnabling {
    bool Seconds = false;    // TRzSpinEdit_LiLinSecond
    bool Tone = false;       // TTrackBar_AlarmHertz
    bool SoundName = false;  // TRzLabel_SoundName
    bool OpenSound = false;  // TSpeedButton_OpenSound
    bool operator==(const AlarmEnabling&) const = default;
};
AlarmEnabling EnablingOf(AlarmKind kind);

// The kind of a type's first digit "0".."4"; nothing for anything else
// ("5", empty), which shows the no-alarm picture.
std::optional<AlarmKind> KindOfDigit(std::string_view type);
// The kind whose button a loaded type selects: "0".."3" their own, any
// other text restart.
AlarmKind KindOfLoadedType(std::string_view type);

// ---- the panel's ranges --------------------------------------------------------
inline constexpr int kMinAlarmSeconds = 5, kMaxAlarmSeconds = 50, kAlarmSecondsStep = 5;
inline constexpr int kMinAlarmHertz = 1, kMaxAlarmHertz = 50;
inline constexpr int kHertzPerStep = 100;  // the tone is the bar's position × 100 Hz
inline constexpr int kTonePreviewMs = 100;
// The music label when the music file is not where the note keeps it.
inline constexpr char kMissingFileLabel[] = "檔案遺失";

// ---- the alarm's date and time ---------------------------------------------------
struct ClockTime {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};
// Whether confirming at `now` sets an alarm already past: its day before
// today, or today with its minute before the current one. Seconds count on
// neither side: 10:00 confirmed at 10:00:45 is not past, at 10:01 it is.
bool IsPastAlarm(const alarms::CalendarDay& day, int hour, int minute, const ClockTime& now);
// "yyyy/m/d" (also with leading zeros) read back; nothing for other text.
std::optional<alarms::CalendarDay> ParseDayText(std::string_view text);
// "hh:nn" read back as hour and minute; nothing for other text.
std::optional<std::pair<int, int>> ParseTimeText(std::string_view text);

// ---- transitions -------------------------------------------------------------------
// "鬧鈴設定": the alarm panel's visibility toggles, and the snapshot "放棄"
// goes back to is taken from the note's stored alarm, or for a note not
// stored from the defaults' seconds and tone, the note's day and its
// begin time. Clears AlarmChanged; hides the tool bar. True when the
// alarm panel shows now.
struct AlarmAtOpen {
    std::string Date, Time, Type;  // a stored note's row
    int Seconds = 0, Tone = 0;
};
bool OpenAlarmPanel(NoteWindowState& state, const std::optional<AlarmAtOpen>& stored,
                    int defaultSeconds, int defaultTone, std::string_view beginTime);

// One of the five buttons: PendingAlarmType takes its digit; every kind but
// music clears the music label. True when the music dialog should open
// (music chosen with no file named yet).
bool ChooseAlarmKind(NoteWindowState& state, AlarmKind kind);
// The music dialog chose `path`: the file to copy and its name alone.
void MusicChosen(NoteWindowState& state, std::string_view path);

// "確定": the pending type is committed with the alarm on; both panels
// close. (Asking about a past alarm comes first: IsPastAlarm.)
void ConfirmAlarm(NoteWindowState& state);
// "取消鬧鈴": the alarm off ("5"); the stored type stays as the save finds
// it. Both panels close.
void CancelAlarm(NoteWindowState& state);
// "放棄": the panel's values go back to the snapshot and both panels
// close; returns the kind whose button and picture show again (nothing:
// the no-alarm picture).
std::optional<AlarmKind> GiveUpAlarm(NoteWindowState& state);

// "重複設定": the repeat panel replaces the alarm panel; an unset limit
// becomes the note's day. Returns the day the exception picker shows (the
// note's day, each time).
alarms::CalendarDay OpenRepeatPanel(NoteWindowState& state);
// The repeat panel's "確定": back to the alarm panel, with the description
// of the settings as they are now.
void CloseRepeatPanel(NoteWindowState& state);
// "刪除": the exception date at `index` of the list; nothing outside it.
void RemoveExceptionDate(NoteWindowState& state, int index);

}  // namespace planner::notes
