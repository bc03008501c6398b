/*
 * Turns the alarm panel's commands into changes of NoteWindowState. OpenAlarmPanel toggles the
 * panel and records a snapshot: date, time, seconds, tone, sound text and source. ChooseAlarmKind
 * and MusicChosen set the pending type and the music. ConfirmAlarm commits the pending type,
 * CancelAlarm turns the alarm off with type "5", and GiveUpAlarm restores the snapshot, so an open
 * must come first. A kind table, the text parsers and the repeat-panel steps support these.
 */
#include "planner/notes/NoteAlarmEditor.h"

#include <charconv>
#include <tuple>

namespace planner::notes {

namespace {

// Indexed by the AlarmKind value, so the rows must stay in the enum's digit order.
constexpr AlarmKindInfo kKinds[kAlarmKindCount] = {
    {'0', "TRadioButton_AlarmC", "內建喇叭出聲", "內建喇叭", 26},
    {'1', "TRadioButton_Alarm3", "自選鬧鈴音樂", "自選音樂", 27},
    {'2', "TRadioButton_AlarmN", "靜音模式", "靜音鬧鈴", 28},
    {'3', "TRadioButton_AlarmS", "預約電腦關機", "預約關機", 29},
    {'4', "TRadioButton_AlarmR", "預約電腦重開機", "預約重開機", 30},
};

// A whole number made of digits only.
std::optional<int> Digits(std::string_view text) {
    int value = 0;
    // Text longer than six digits is refused before parsing, which keeps the value within int.
    if (text.empty() || text.size() > 6) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a leading minus for int, so "-3" is refused here. Trailing text such as
    // "12a" fails the end check.
    if (error != std::errc() || end != text.data() + text.size() || text[0] == '-')
        return std::nullopt;
    return value;
}

std::string FileNameOf(std::string_view path) {
    const auto slash = path.find_last_of("\\/");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

const AlarmKindInfo& InfoOf(AlarmKind kind) {
    return kKinds[static_cast<int>(kind)];
}

int MenuImageOf(std::optional<AlarmKind> kind) {
    return kind ? InfoOf(*kind).MenuImage : kNoAlarmImage;
}

AlarmEnabling EnablingOf(AlarmKind kind) {
    // Shutdown and restart enable none of the four controls.
    switch (kind) {
        case AlarmKind::Speaker:
            return {.Seconds = true, .Tone = true};
        case AlarmKind::Music:
            return {.Seconds = true, .SoundName = true, .OpenSound = true};
        case AlarmKind::Silent:
            return {.Seconds = true};
        case AlarmKind::Shutdown:
        case AlarmKind::Restart:
            break;
    }
    return {};
}

std::optional<AlarmKind> KindOfDigit(std::string_view type) {
    // For example, "1song.mp3" gives Music, while "5" and "" give nothing.
    if (type.empty() || type[0] < '0' || type[0] > '4') return std::nullopt;
    return static_cast<AlarmKind>(type[0] - '0');
}

AlarmKind KindOfLoadedType(std::string_view type) {
    // A type that names no kind ("5" after a cancelled alarm, or a damaged
    // value) selects the speaker: selecting restart would let a later
    // "確定" schedule a restart the user never chose.
    return KindOfDigit(type).value_or(AlarmKind::Speaker);
}

bool IsPastAlarm(const alarms::CalendarDay& day, int hour, int minute, const ClockTime& now) {
    // The tuples compare field by field from the year down. 2024/5/3 09:59 against now 2024/5/3
    // 10:00 ties until the hour; 9 < 10, so the alarm is past.
    return std::tie(day.Year, day.Month, day.Day, hour, minute) <
           std::tie(now.Year, now.Month, now.Day, now.Hour, now.Minute);
}

std::optional<alarms::CalendarDay> ParseDayText(std::string_view text) {
    const auto first = text.find('/');
    // Without a first slash, `second` stays npos, so one test covers both missing slashes.
    // "2024/03/05" yields {2024, 3, 5}, and "2024/3" yields nothing.
    const auto second = first == std::string_view::npos ? first : text.find('/', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto year = Digits(text.substr(0, first));
    const auto month = Digits(text.substr(first + 1, second - first - 1));
    const auto day = Digits(text.substr(second + 1));
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > 31)
        return std::nullopt;
    return alarms::CalendarDay{*year, *month, *day};
}

std::optional<std::pair<int, int>> ParseTimeText(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto hour = Digits(text.substr(0, colon));
    const auto minute = Digits(text.substr(colon + 1));
    // "7:05" gives {7, 5}. "24:00" gives nothing, and so does "7:", because an empty part fails
    // Digits.
    if (!hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
    return std::pair{*hour, *minute};
}

bool OpenAlarmPanel(NoteWindowState& state, const std::optional<AlarmAtOpen>& stored,
                    int defaultSeconds, int defaultTone, std::string_view beginTime) {
    // The command closes whichever panel shows; the repeat panel's summary
    // is kept as its own closing would keep it.
    if (state.AlarmPanelShown == AlarmPanel::Repeat)
        state.RepeatDescription = alarms::RepeatSummary(state.Repeat);
    // An open Alarm or Repeat panel closes to None; only None opens the alarm panel.
    state.AlarmPanelShown =
        state.AlarmPanelShown == AlarmPanel::None ? AlarmPanel::Alarm : AlarmPanel::None;
    if (stored) {
        state.AlarmDateText = stored->Date;
        state.AlarmTimeText = stored->Time;
        state.AlarmSecondsAtOpen = stored->Seconds;
        state.AlarmToneAtOpen = stored->Tone;
    } else {
        state.AlarmDateText = alarms::DayText({state.NoteYear, state.NoteMonth, state.NoteDay});
        state.AlarmTimeText = std::string(beginTime);
        state.AlarmSecondsAtOpen = defaultSeconds;
        state.AlarmToneAtOpen = defaultTone;
    }
    // A type already confirmed in this window survives reopening the panel. Otherwise the stored
    // row's type is used, or "5" (no alarm) for a note not stored.
    if (!state.ConfirmedAlarmType.empty())
        state.AlarmType = state.ConfirmedAlarmType;
    else
        state.AlarmType = stored ? stored->Type : "5";
    // A music type carries the file name after its digit: "1song.mp3" leaves "song.mp3".
    state.AlarmSoundText =
        !state.AlarmType.empty() && state.AlarmType[0] == '1' ? state.AlarmType.substr(1) : "";
    state.SoundSourceAtOpen = state.SoundSource;
    state.AlarmChanged = false;
    state.ToolBarShown = false;
    return state.AlarmPanelShown == AlarmPanel::Alarm;
}

bool ChooseAlarmKind(NoteWindowState& state, AlarmKind kind) {
    state.PendingAlarmType = std::string(1, InfoOf(kind).Digit);
    if (kind != AlarmKind::Music) {
        state.SoundName.clear();
        return false;
    }
    // True only for music with no name yet; a name kept from an earlier choice skips the dialog.
    return state.SoundName.empty();
}

void MusicChosen(NoteWindowState& state, std::string_view path) {
    state.SoundSource = std::string(path);
    state.SoundName = FileNameOf(path);
}

void ConfirmAlarm(NoteWindowState& state) {
    state.MarkModified();
    state.AlarmChanged = true;
    state.AlarmFlag = 1;
    state.AlarmRunFlag = 1;
    state.ConfirmedAlarmType = state.PendingAlarmType;
    state.AlarmType = state.ConfirmedAlarmType;
    state.AlarmPanelShown = AlarmPanel::None;
}

void CancelAlarm(NoteWindowState& state) {
    state.MarkModified();
    state.AlarmChanged = true;
    state.AlarmFlag = 0;
    state.AlarmRunFlag = 0;
    // assign() rather than = "5": GCC 12 reports a false -Wrestrict overlap
    // for a one-character literal assigned to a string here.
    state.ConfirmedAlarmType.assign(1, '5');
    state.AlarmPanelShown = AlarmPanel::None;
}

std::optional<AlarmKind> GiveUpAlarm(NoteWindowState& state) {
    state.AlarmChanged = false;
    state.AlarmPanelShown = AlarmPanel::None;
    // The live fields take back the snapshot that OpenAlarmPanel recorded, whatever the panel
    // changed since.
    state.AlarmDate = state.AlarmDateText;
    state.AlarmTime = state.AlarmTimeText;
    state.AlarmSeconds = state.AlarmSecondsAtOpen;
    state.AlarmHertz = state.AlarmToneAtOpen;
    state.SoundName = state.AlarmSoundText;
    // A music file chosen and given up is not copied by the next save.
    state.SoundSource = state.SoundSourceAtOpen;
    const auto kind = KindOfDigit(state.AlarmType);
    // Running the choice again makes PendingAlarmType follow the restored type and clears the
    // music label for every kind but music. Its dialog answer is ignored.
    if (kind) ChooseAlarmKind(state, *kind);
    return kind;
}

alarms::CalendarDay OpenRepeatPanel(NoteWindowState& state) {
    const alarms::CalendarDay noteDay{state.NoteYear, state.NoteMonth, state.NoteDay};
    state.AlarmPanelShown = AlarmPanel::Repeat;
    // A limit that is already set is kept across openings.
    if (state.Repeat.Limit == alarms::kUnsetLimit) state.Repeat.Limit = noteDay;
    return noteDay;
}

void CloseRepeatPanel(NoteWindowState& state) {
    state.AlarmPanelShown = AlarmPanel::Alarm;
    state.RepeatDescription = alarms::RepeatSummary(state.Repeat);
}

void RemoveExceptionDate(NoteWindowState& state, int index) {
    auto& list = state.Repeat.Exceptions;
    // A negative or too-large index does nothing.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
    list.erase(list.begin() + index);
}

}  // namespace planner::notes
