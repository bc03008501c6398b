// The note window's alarm editor: the alarm panel (TPanel_SetAlarmDateTime)
// and the repeat panel (TPanel_SetAlarmMode), floating over the window, at
// most one showing. Their rules are NoteAlarmEditor.h; these handlers turn
// clicks into those transitions and show the state they leave. A confirmed
// alarm reaches the note's row with the next save.
#include <windows.h>

#include <commdlg.h>
#include <cwchar>
#include <exception>

#include "planner/notes/AlarmPictures.h"
#include "planner/notes/NoteWindows.h"
#include "planner/notes/TTForm_Note.h"
#include "planner/notestore/NoteFiles.h"
#include "planner/notestore/NoteQueries.h"
#include "platform/db/FileOps.h"
#include "platform/sound/AlarmSound.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/SpinEdit.h"
#include "platform/ui/TrackBar.h"
#include "platform/win/WideText.h"

namespace planner {

namespace ui = platform::ui;
using notes::AlarmKind;
using notes::AlarmPanel;

namespace {

// Both panels lie at the same place over the window, below the title row.
constexpr ui::Rect kPanelPlace{7, 21, 209, 171};

// Every label and button made through PanelLabel and PanelButton takes this font, and the panels'
// other controls are given it one by one, so both panels read alike.
const ui::Font kPanelFont{"新細明體", 9, 0, ui::clBlack};

// TSpeedButton_SetAlarmClick shows this question when the picked date and time are already past; a
// nonzero answer sets the alarm again from now and keeps the panel open.
constexpr const char* kMsgPastAlarm = "鬧鈴預約時間已過，要重新設定？";
// The filter is handed to SystemOpenDialog as "description|pattern" pairs: the first pair takes
// all three extensions at once, then each one follows on its own.
constexpr const char* kMusicFilter =
    "All (*.mp3;*.wav;*.mid;)|*.mp3;*.wav;*.mid;|MP3 File (*.mp3)|*.mp3|WAV File "
    "(*.wav)|*.wav|MID File (*.mid)|*.mid";

// Where each kind's button lies in the alarm panel: two columns.
constexpr ui::Rect kKindPlaces[notes::kAlarmKindCount] = {
    {6, 3, 96, 17}, {6, 20, 96, 17}, {6, 37, 96, 17}, {106, 3, 100, 17}, {106, 20, 100, 17}};

// A calendar day turned into a picker value at midnight, for the alarm date, the repeat limit and
// the exception date.
ui::DateTime DayValue(const alarms::CalendarDay& day) {
    return {day.Year, day.Month, day.Day, 0, 0, 0};
}

// Drops the time of day, so picker values can be compared and stored as calendar days.
alarms::CalendarDay DayOf(const ui::DateTime& value) {
    return {value.year, value.month, value.day};
}

// The default for Now. It reads the local clock through GetLocalTime; tests replace Now with their
// own clock.
notes::ClockTime LocalNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

}  // namespace

// ---- building ------------------------------------------------------------------------

ui::Label* TTForm_Note::PanelLabel(ui::Control* parent, const char* name, const ui::Rect& place,
                                   const char* caption) {
    // Add makes a control owned by the form, so the returned pointer stays valid for the form's
    // lifetime and is never freed here.
    auto& made = Add<ui::Label>(parent, name, place, caption);
    made.SetFont(kPanelFont);
    made.SetLayout(ui::Layout::Centre);
    return &made;
}

// Returns the pointer so callers can either keep the button or set its OnClick in the same
// expression.
ui::SpeedButton* TTForm_Note::PanelButton(ui::Control* parent, const char* name,
                                          const ui::Rect& place, const char* caption,
                                          const char* hint) {
    auto& made = Add<ui::SpeedButton>(parent, name, place, caption);
    made.SetFont(kPanelFont);
    made.SetFlat(false);
    made.SetHint(hint);
    return &made;
}

// The three hooks are set before any control exists; they are plain std::function members, so
// tests can overwrite them after construction.
void TTForm_Note::BuildAlarmPanels() {
    PickMusic = [this] { return SystemMusicDialog(); };
    Now = [] { return LocalNow(); };
    PlayTone = [](int hertz, int ms) {
        platform::sound::PlayTone(hertz, std::chrono::milliseconds(ms));
    };

    // Both panels start hidden; only RenderAlarmPanels shows them, from m_state.AlarmPanelShown.
    m_alarmPanel = &Add<ui::Panel>(m_base, "TPanel_SetAlarmDateTime", kPanelPlace);
    m_alarmPanel->SetBevel(ui::Bevel::Raised);
    m_alarmPanel->SetColor(ui::clBtnFace);
    m_alarmPanel->SetVisible(false);

    // The buttons are made in the enum's order, so m_alarmKinds[i] belongs to the kind whose value
    // is i, which is how ShowAlarmKind finds a kind's button.
    for (int i = 0; i < notes::kAlarmKindCount; ++i) {
        const auto kind = static_cast<AlarmKind>(i);
        const notes::AlarmKindInfo& info = notes::InfoOf(kind);
        m_alarmKinds[i] =
            &Add<ui::RadioButton>(m_alarmPanel, info.RadioName, kKindPlaces[i], info.Caption);
        m_alarmKinds[i]->SetFont(kPanelFont);
        m_alarmKinds[i]->SetHint(info.Hint);
        // The kind is captured by value, so each button reports its own kind when clicked.
        m_alarmKinds[i]->OnClick = [this, kind] { TRadioButton_AlarmClick(kind); };
    }
    PanelLabel(m_alarmPanel, "TLabel_LiLinSecond", {102, 37, 58, 17}, " 響鈴秒數");
    m_alarmSeconds =
        &Add<ui::SpinEdit>(m_alarmPanel, "TRzSpinEdit_LiLinSecond", ui::Rect{162, 35, 42, 21});
    m_alarmSeconds->SetFont(kPanelFont);
    m_alarmSeconds->SetRange(notes::kMinAlarmSeconds, notes::kMaxAlarmSeconds);
    m_alarmSeconds->SetIncrement(notes::kAlarmSecondsStep);
    // The spin edit starts at the maximum until RenderAlarmValues writes the state's seconds; its
    // OnChange is attached afterwards, so this first value never reaches the state.
    m_alarmSeconds->SetValue(notes::kMaxAlarmSeconds);
    m_alarmSeconds->SetHint("設定鬧鈴聲響秒數");
    // While RenderAlarmValues writes the controls, m_renderingAlarm is set, so only the user's
    // edits reach m_state.
    m_alarmSeconds->OnChange = [this] {
        if (!m_renderingAlarm) m_state.AlarmSeconds = m_alarmSeconds->Value();
    };

    // An opaque label with an end ellipsis, so a long file name is cut on screen;
    // RenderAlarmValues puts the full name in its hint.
    m_soundName = PanelLabel(m_alarmPanel, "TRzLabel_SoundName", {6, 57, 146, 18}, "");
    m_soundName->SetColor(ui::clWindow);
    m_soundName->SetTransparent(false);
    m_soundName->SetEndEllipsis(true);
    m_openSound = PanelButton(m_alarmPanel, "TSpeedButton_OpenSound", {154, 57, 50, 19}, "變更",
                              "變更音樂檔");
    // The window stops staying on top while the dialog is open, then goes back to whatever the
    // state asks for. A chosen path goes through MusicChosen and is shown. On cancel, the first
    // kind's button is checked and the Speaker click is run.
    m_openSound->OnClick = [this] {
        // The dialog must not hide behind the note.
        SetStayOnTop(false);
        const auto path = PickMusic();
        SetStayOnTop(m_state.StaysOnTop());
        if (path) {
            notes::MusicChosen(m_state, *path);
            RenderAlarmValues();
        } else {
            // Cancelled: as if "內建喇叭出聲" had been clicked.
            m_alarmKinds[0]->SetChecked(true);
            TRadioButton_AlarmClick(AlarmKind::Speaker);
        }
    };

    m_alarmHertz =
        &Add<ui::TrackBar>(m_alarmPanel, "TTrackBar_AlarmHertz", ui::Rect{2, 78, 205, 26});
    m_alarmHertz->SetRange(notes::kMinAlarmHertz, notes::kMaxAlarmHertz);
    // The initial position is set before OnChange is attached, so building the panel plays no tone
    // preview.
    m_alarmHertz->SetPosition(10);
    m_alarmHertz->SetHint("設定內建喇叭聲音頻率");
    m_alarmHertz->OnChange = [this] { TTrackBar_AlarmHertzChange(); };

    m_alarmDate = &Add<ui::DateTimePicker>(m_alarmPanel, "TDateTimePicker_SetAlarmDate",
                                           ui::Rect{6, 106, 100, 21}, ui::PickerKind::Date);
    m_alarmDate->SetFormat("yyyy/MM/dd");
    m_alarmDate->SetFont(kPanelFont);
    m_alarmDate->SetHint("設定鬧鈴日期");
    // The date is kept in m_state as the picker's text, the form in which SetAlarm and LoadAlarm
    // handle it.
    m_alarmDate->OnChange = [this] {
        if (!m_renderingAlarm) m_state.AlarmDate = m_alarmDate->DateText();
    };
    m_alarmTimePicker = &Add<ui::DateTimePicker>(m_alarmPanel, "TDateTimePicker_SetAlarmTime",
                                                 ui::Rect{110, 106, 64, 21}, ui::PickerKind::Time);
    m_alarmTimePicker->SetFont(kPanelFont);
    m_alarmTimePicker->SetHint("設定鬧鈴時間");
    m_alarmTimePicker->OnChange = [this] {
        if (!m_renderingAlarm) m_state.AlarmTime = m_alarmTimePicker->TimeText();
    };

    // This button is not kept in a member, so its click handler is set on the returned pointer.
    PanelButton(m_alarmPanel, "TSpeedButton_SetAlarmMode", {6, 130, 60, 19}, "重複設定",
                "設定重複鬧鈴")
        ->OnClick = [this] { TSpeedButton_SetAlarmModeClick(); };
    // Starts with the same text that RenderAlarmValues compares against to leave the hint empty.
    m_alarmMode = PanelLabel(m_alarmPanel, "TLabel_AlarmMode", {70, 130, 135, 19}, "僅此一次");
    m_alarmMode->SetEndEllipsis(true);

    PanelButton(m_alarmPanel, "TSpeedButton_CancelAlarm", {6, 150, 64, 19}, "取消鬧鈴", "")
        ->OnClick = [this] { TSpeedButton_CancelAlarmClick(); };
    PanelButton(m_alarmPanel, "TSpeedButton_SetAlarm", {96, 150, 52, 19}, "確定", "變更確定")
        ->OnClick = [this] { TSpeedButton_SetAlarmClick(); };
    PanelButton(m_alarmPanel, "TSpeedButton_ExitAlarm", {152, 150, 52, 19}, "放棄", "放棄變更")
        ->OnClick = [this] { TSpeedButton_ExitAlarmClick(); };

    BuildRepeatPanel();
}

// The repeat panel lies at the same place as the alarm panel. RenderAlarmPanels shows at most one
// of them, depending on AlarmPanelShown.
void TTForm_Note::BuildRepeatPanel() {
    m_repeatPanel = &Add<ui::Panel>(m_base, "TPanel_SetAlarmMode", kPanelPlace);
    m_repeatPanel->SetBevel(ui::Bevel::Raised);
    m_repeatPanel->SetColor(ui::clBtnFace);
    m_repeatPanel->SetVisible(false);

    m_repeatOne = &Add<ui::RadioButton>(m_repeatPanel, "TRadioButton_RepeatOne",
                                        ui::Rect{6, 4, 90, 17}, "僅此一次");
    m_repeatOne->SetHint("不做任何複製");
    m_repeatMore = &Add<ui::RadioButton>(m_repeatPanel, "TRadioButton_RepeatMore",
                                         ui::Rect{106, 4, 90, 17}, "鬧鈴重複");
    m_repeatMore->SetHint("重複此鬧鈴記事事");
    for (ui::RadioButton* radio : {m_repeatOne, m_repeatMore}) radio->SetFont(kPanelFont);
    m_repeatOne->SetChecked(true);
    // These clicks are always the user's, so they write the repeat flag without the
    // m_renderingAlarm guard, then enable or disable the repeat controls to match.
    m_repeatOne->OnClick = [this] {
        m_state.Repeat.Repeat = false;
        RenderRepeatEnabling();
    };
    m_repeatMore->OnClick = [this] {
        m_state.Repeat.Repeat = true;
        RenderRepeatEnabling();
    };

    PanelLabel(m_repeatPanel, "TLabel_RepeatEvery", {6, 26, 28, 21}, "每隔");
    m_repeatNumber =
        &Add<ui::SpinEdit>(m_repeatPanel, "TCSpinEdit_RepeatNumber", ui::Rect{36, 26, 50, 21});
    m_repeatNumber->SetFont(kPanelFont);
    m_repeatNumber->SetRange(alarms::kMinRepeatStep, alarms::kMaxRepeatStep);
    m_repeatNumber->SetValue(1);
    m_repeatNumber->OnChange = [this] {
        if (!m_renderingAlarm) m_state.Repeat.Step = m_repeatNumber->Value();
    };
    m_repeatUnit =
        &Add<ui::ComboBox>(m_repeatPanel, "TComboBox_RepeatUnit", ui::Rect{90, 26, 44, 120});
    m_repeatUnit->SetFont(kPanelFont);
    // The selected item index is cast straight to RepeatUnit, so the items must stay in the order
    // that matches the enum's values.
    for (const auto unit : {alarms::RepeatUnit::Day, alarms::RepeatUnit::Week,
                            alarms::RepeatUnit::Month, alarms::RepeatUnit::Year})
        m_repeatUnit->AddItem(alarms::RepeatUnitText(unit));
    m_repeatUnit->SetItemIndex(0);
    // An index of -1 means nothing is selected and leaves the unit as it was.
    m_repeatUnit->OnChange = [this] {
        const int index = m_repeatUnit->ItemIndex();
        if (index >= 0) m_state.Repeat.Unit = static_cast<alarms::RepeatUnit>(index);
    };
    PanelLabel(m_repeatPanel, "TLabel_RepeatAuto", {138, 26, 64, 21}, "自動重複");

    PanelLabel(m_repeatPanel, "TLabel_RepeatUntil", {6, 52, 28, 22}, "直到");
    m_repeatLimit = &Add<ui::DateTimePicker>(m_repeatPanel, "TDateTimePicker_RepeatLimitDate",
                                             ui::Rect{36, 52, 104, 22}, ui::PickerKind::Date);
    m_repeatLimit->SetFormat("yyyy/MM/dd");
    m_repeatLimit->SetFont(kPanelFont);
    m_repeatLimit->OnChange = [this] {
        // The limit is stored as a calendar day; the time part of the picker is dropped.
        if (!m_renderingAlarm) m_state.Repeat.Limit = DayOf(m_repeatLimit->Value());
    };
    PanelLabel(m_repeatPanel, "TLabel_RepeatEnd", {144, 52, 60, 22}, "重複結束");

    // The exception controls are children of this lowered group panel, so they move and hide with
    // it.
    auto& group =
        Add<ui::Panel>(m_repeatPanel, "TGroupBox_RepeatException", ui::Rect{4, 78, 201, 68});
    group.SetBevel(ui::Bevel::Lowered);
    group.SetColor(ui::clBtnFace);
    group.SetHint("除設定的例外日期,其餘日期將複製鬧鈴記事");
    PanelLabel(&group, "TLabel_RepeatException", {4, 2, 64, 14}, " 例外日期 ");
    m_exceptionDate = &Add<ui::DateTimePicker>(&group, "TDateTimePicker_RepeatExceptionDate",
                                               ui::Rect{4, 18, 100, 21}, ui::PickerKind::Date);
    m_exceptionDate->SetFormat("yyyy/MM/dd");
    m_exceptionDate->SetFont(kPanelFont);
    m_addException =
        PanelButton(&group, "TSpeedButton_AddException", {4, 43, 48, 20}, "加入", "新增例外日期");
    // The list gets the new last entry only when AddExceptionDate reports the date added. This
    // keeps the list's items at the same indexes as Repeat.Exceptions, which deletion relies on.
    // The lambda reads m_exceptions when it is clicked, after that member has been set below.
    m_addException->OnClick = [this] {
        if (alarms::AddExceptionDate(m_state.Repeat, DayOf(m_exceptionDate->Value())))
            m_exceptions->AddItem(m_state.Repeat.Exceptions.back());
    };
    m_deleteException = PanelButton(&group, "TSpeedButton_DelException", {56, 43, 48, 20}, "刪除",
                                    "刪除右邊選擇的例外日期");
    m_deleteException->OnClick = [this] {
        // With no selection ItemIndex is -1 and nothing is removed. Otherwise the same index is
        // removed from the state and then from the list, so the two stay aligned.
        const int index = m_exceptions->ItemIndex();
        if (index < 0) return;
        notes::RemoveExceptionDate(m_state, index);
        m_exceptions->DeleteItem(index);
    };
    m_exceptions =
        &Add<ui::ListBox>(&group, "TListBox_RepeatExceptionDate", ui::Rect{108, 4, 89, 60});
    m_exceptions->SetFont(kPanelFont);

    PanelButton(m_repeatPanel, "TSpeedButton_CloseAlarmMode", {150, 149, 55, 19}, "確定", "")
        ->OnClick = [this] { TSpeedButton_CloseAlarmModeClick(); };
    // This runs last because it touches every repeat control, and all of them now exist.
    RenderRepeatEnabling();
}

// ---- showing the state ---------------------------------------------------------------

void TTForm_Note::RenderAlarmValues() {
    // The flag covers every write below, so the controls' change handlers do not copy the values
    // back as user edits.
    m_renderingAlarm = true;
    // A date or time that does not parse leaves its picker showing the previous value. The time
    // picker's date part is an arbitrary fixed day, and only the hour and minute matter.
    if (const auto day = notes::ParseDayText(m_state.AlarmDate))
        m_alarmDate->SetValue(DayValue(*day));
    if (const auto time = notes::ParseTimeText(m_state.AlarmTime))
        m_alarmTimePicker->SetValue({2000, 1, 1, time->first, time->second, 0});
    m_alarmSeconds->SetValue(m_state.AlarmSeconds);
    m_alarmHertz->SetPosition(m_state.AlarmHertz);
    // The caption shows kMissingFileLabel when the stored music file is gone, while the hint
    // always holds the stored name.
    m_soundName->SetCaption(StoredMusicMissing() ? notes::kMissingFileLabel : m_state.SoundName);
    m_soundName->SetHint(m_state.SoundName);
    m_alarmMode->SetCaption(m_state.RepeatDescription);
    // A single alarm gets no hint, so the tooltip does not repeat the caption.
    m_alarmMode->SetHint(m_state.RepeatDescription == "僅此一次" ? "" : m_state.RepeatDescription);
    m_renderingAlarm = false;
}

// Only music already stored with the note is checked. With no name, or with a pending SoundSource
// that the next save will copy in, this returns false. A path that cannot be built counts as
// missing.
bool TTForm_Note::StoredMusicMissing() const {
    // A newly chosen file is not in the note's folder yet; it is there once
    // saved.
    if (m_state.SoundName.empty() || !m_state.SoundSource.empty()) return false;
    const auto path =
        notestore::NoteFilePath(m_windows.ProgramFolder(), m_state.Key(), m_state.SoundName);
    return !path || !platform::db::FileExists(*path);
}

// The editor's panel is hidden while either alarm panel, the strip form or the save question is
// showing; the tool bar is then redrawn for the same state.
void TTForm_Note::RenderAlarmPanels() {
    const AlarmPanel shown = m_state.AlarmPanelShown;
    m_alarmPanel->SetVisible(shown == AlarmPanel::Alarm);
    m_repeatPanel->SetVisible(shown == AlarmPanel::Repeat);
    // The editor is a window of its own and would lie over the panels.
    m_notePanel->SetVisible(shown == AlarmPanel::None && !m_state.StripMode() &&
                            !m_state.QuestionShowing);
    RenderToolBar();
}

// The seven repeat controls are enabled only while Repeat is set, whichever radio button last
// changed it.
void TTForm_Note::RenderRepeatEnabling() {
    const bool repeat = m_state.Repeat.Repeat;
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             m_repeatNumber, m_repeatUnit, m_repeatLimit, m_exceptionDate, m_addException,
             m_deleteException, m_exceptions})
        control->SetEnabled(repeat);
}

// Checks the kind's button, enables the seconds, tone and music controls as EnablingOf says for
// that kind, and then refreshes every value.
void TTForm_Note::ShowAlarmKind(AlarmKind kind) {
    m_alarmKinds[static_cast<int>(kind)]->SetChecked(true);
    const notes::AlarmEnabling enabling = notes::EnablingOf(kind);
    m_alarmSeconds->SetEnabled(enabling.Seconds);
    m_alarmHertz->SetEnabled(enabling.Tone);
    m_soundName->SetEnabled(enabling.SoundName);
    m_openSound->SetEnabled(enabling.OpenSound);
    RenderAlarmValues();
}

// With nullopt the tool bar button and the editor menu's alarm item show the no-alarm picture. The
// menu item is looked up by name and skipped if it is absent.
void TTForm_Note::ShowAlarmPicture(std::optional<AlarmKind> kind) {
    m_alarmTime->SetGlyph(notes::AlarmPicture(kind));
    if (ui::MenuItem* item = m_editMenu->FindItem("TMenuItem_Alarm")) {
        item->Tag = notes::MenuImageOf(kind);
        item->Image = notes::AlarmPicture(kind);
    }
}

// The stored type text is turned into a kind. Its one-character digit becomes the pending type,
// and the kind's picture shows only when AlarmFlag is 1.
void TTForm_Note::LoadAlarm(std::string_view type) {
    const AlarmKind kind = notes::KindOfLoadedType(type);
    m_state.PendingAlarmType = std::string(1, notes::InfoOf(kind).Digit);
    ShowAlarmKind(kind);
    ShowAlarmPicture(m_state.AlarmFlag == 1 ? std::optional(kind) : std::nullopt);
}

// ---- handlers ------------------------------------------------------------------------

void TTForm_Note::TSpeedButton_AlarmTimeClick() {
    // Reads what opening takes; the controls keep what the window holds.
    std::optional<notes::AlarmAtOpen> stored;
    // Stays default-constructed when a live alarm row is found or when reading fails.
    notestore::NoteDefaults defaults;
    // A read failure is swallowed: stored stays empty and defaults keeps its default values, so
    // OpenAlarmPanel works from those.
    try {
        if (const auto row = notestore::ReadLiveAlarm(m_windows.Db(), m_state.Key()))
            stored = notes::AlarmAtOpen{row->Alarm_Date, row->Alarm_Time, row->Alarm_Type,
                                        row->Alarm_LiLiSec, row->Alarm_Hertz};
        else
            defaults = notestore::ReadDefaults(m_windows.Db());
    } catch (const std::exception&) {
        // Unreadable: "放棄" goes back to the factory values.
    }
    // The window is fully opaque while a panel is open; AlarmPanelClosed restores the note's own
    // AlphaValue.
    SetAlphaBlend(255);
    const bool shown = notes::OpenAlarmPanel(m_state, stored, defaults.Alarm_LiLiSec,
                                             defaults.Alarm_Hertz, m_beginTime->TimeText());
    RenderAlarmPanels();
    // OpenAlarmPanel returns false when the panel ended up hidden (the same button also hides it),
    // so focus and transparency go back as on any other close.
    if (!shown) {
        AlarmPanelClosed();
        return;
    }
    // The track bar takes the focus whichever kind is chosen. A disabled control cannot be
    // focused, so it is enabled just for the Focus call and then disabled again.
    if (m_alarmHertz->Enabled()) {
        m_alarmHertz->Focus();
    } else {
        m_alarmHertz->SetEnabled(true);
        m_alarmHertz->Focus();
        m_alarmHertz->SetEnabled(false);
    }
}

// ChooseAlarmKind says whether the music dialog is needed. Click runs m_openSound's handler, which
// on cancel comes back here with Speaker.
void TTForm_Note::TRadioButton_AlarmClick(AlarmKind kind) {
    const bool askMusic = notes::ChooseAlarmKind(m_state, kind);
    ShowAlarmKind(kind);
    if (askMusic) m_openSound->Click();
}

void TTForm_Note::TTrackBar_AlarmHertzChange() {
    // Positions written by RenderAlarmValues are neither stored nor played.
    if (m_renderingAlarm) return;
    m_state.AlarmHertz = m_alarmHertz->Position();
    // The state keeps the track bar's position; the preview plays that position times
    // kHertzPerStep, and only while the alarm panel is showing.
    if (m_state.AlarmPanelShown == AlarmPanel::Alarm)
        PlayTone(m_state.AlarmHertz * notes::kHertzPerStep, notes::kTonePreviewMs);
}

// The date and time are read from the pickers, not from m_state. If the time is past and the user
// answers zero, it falls through and confirms the past time as picked. Otherwise the state is
// reset to the current date, hour and minute and redrawn.
void TTForm_Note::TSpeedButton_SetAlarmClick() {
    const notes::ClockTime now = Now();
    const ui::DateTime date = m_alarmDate->Value();
    const ui::DateTime time = m_alarmTimePicker->Value();
    if (notes::IsPastAlarm(DayOf(date), time.hour, time.minute, now) &&
        ShowNoteMessage(kMsgPastAlarm, 2) != 0) {
        // Set again from now: the panel stays open, nothing confirmed.
        m_state.AlarmDate = alarms::DayText({now.Year, now.Month, now.Day});
        m_state.AlarmTime = notes::TimeText(now.Hour, now.Minute);
        RenderAlarmValues();
        return;
    }
    // Only a confirmed alarm copies the pickers' text into the state before ConfirmAlarm; its
    // picture then follows the confirmed type's digit.
    m_state.AlarmDate = m_alarmDate->DateText();
    m_state.AlarmTime = m_alarmTimePicker->TimeText();
    notes::ConfirmAlarm(m_state);
    ShowAlarmPicture(notes::KindOfDigit(m_state.AlarmType));
    RenderAlarmPanels();
    AlarmPanelClosed();
}

// GiveUpAlarm returns the kind to show again, or nothing, in which case only the values are
// refreshed.
void TTForm_Note::TSpeedButton_ExitAlarmClick() {
    const auto kind = notes::GiveUpAlarm(m_state);
    RenderAlarmPanels();
    if (kind)
        ShowAlarmKind(*kind);
    else
        RenderAlarmValues();
    // A note without an armed alarm shows the no-alarm picture whatever
    // type it keeps.
    ShowAlarmPicture(m_state.AlarmFlag == 1 ? kind : std::nullopt);
    AlarmPanelClosed();
}

// After cancelling, the no-alarm picture shows and both panels close through the same path as the
// other buttons.
void TTForm_Note::TSpeedButton_CancelAlarmClick() {
    notes::CancelAlarm(m_state);
    ShowAlarmPicture(std::nullopt);
    RenderAlarmPanels();
    AlarmPanelClosed();
}

// The limit picker takes the state's limit and the exception picker starts at the note's day
// returned by OpenRepeatPanel. The guard keeps the limit write from coming back through OnChange.
void TTForm_Note::TSpeedButton_SetAlarmModeClick() {
    const alarms::CalendarDay noteDay = notes::OpenRepeatPanel(m_state);
    m_renderingAlarm = true;
    m_repeatLimit->SetValue(DayValue(m_state.Repeat.Limit));
    m_exceptionDate->SetValue(DayValue(noteDay));
    m_renderingAlarm = false;
    RenderAlarmPanels();
}

// RenderAlarmValues runs first, so the alarm panel's mode label shows the repeat description
// CloseRepeatPanel left in the state.
void TTForm_Note::TSpeedButton_CloseAlarmModeClick() {
    notes::CloseRepeatPanel(m_state);
    RenderAlarmValues();
    RenderAlarmPanels();
}

// With nothing open it returns at once, so focus and transparency are left untouched.
void TTForm_Note::CloseAlarmPanels() {
    if (m_state.AlarmPanelShown == AlarmPanel::None) return;
    m_state.AlarmPanelShown = AlarmPanel::None;
    RenderAlarmPanels();
    AlarmPanelClosed();
}

// The editor takes the focus back and the opacity set while the panel was open gives way to the
// note's own transparency.
void TTForm_Note::AlarmPanelClosed() {
    m_editor->Focus();
    SetAlphaBlend(m_state.AlphaValue);
}

// The default for PickMusic: the open dialog with the music filter.
std::optional<std::string> TTForm_Note::SystemMusicDialog() {
    return SystemOpenDialog(kMusicFilter);
}

}  // namespace planner
