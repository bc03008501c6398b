#pragma once
// The note window's state apart from its controls: the note it holds, the
// form it takes on the desktop, what it shows (tool bar, schedule pickers,
// the save question), the sizes it goes back to and the values a save
// writes, named as the product names them. The window owns one, changes it
// through these transitions and renders it; it never reads a control's
// visibility or caption back as state. Portable, so the transitions are
// tested as tables without a window.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "planner/alarms/RepeatPlan.h"
#include "planner/notes/NoteRules.h"
#include "planner/notestore/NoteKey.h"

namespace planner::notes {

// The forms of a note window on the desktop.
enum class NoteForm {
    Expanded,     // the editor window
    LongStrip,    // a long sticky note (長便利貼): the title row alone, 21 high
    ShortSticky,  // a short sticky note (短便利貼): the 20 × 21 button TSpeedButton_Resume
};

// The alarm editor's two floating panels: at most one shows.
enum class AlarmPanel { None, Alarm, Repeat };

struct NoteWindowState {
    int NoteYear = 0, NoteMonth = 0, NoteDay = 0, NoteBuildID = 0;  // 0: not yet stored
    std::string NoteKey;
    size_t SlotIndex = 0;
    bool IsNewNote = false;
    int NoteState = 0;  // 0 loading or closing, 1 saved, 2 modified
    bool TimeChanged = false;
    bool AlarmChanged = false;
    bool StickyCancelled = false;
    uint8_t AlphaValue = kDefaultAlpha;
    int ExpandedHeight = kNewNoteSize.height;
    int ExpandedWidth = kNewNoteSize.width;
    int HeightBeforeStrip = kNewNoteSize.height;
    int MaxRestoreTop = 0, MaxRestoreLeft = 0, MaxRestoreWidth = 0, MaxRestoreHeight = 0;
    std::string PhotoName, PhotoSource;
    bool HasPhoto = false;  // TCheckBox_hasPhoto: the save writes Photo_Flag 1
    int AlarmFlag = 0, AlarmRunFlag = 0;
    std::string AlarmType;         // committed type the next save writes; empty: keep
    std::string PendingAlarmType;  // chosen in the alarm editor
    std::string SoundSource;       // a newly chosen music file not yet copied
    std::string SoundName;         // the music label: file name of a music alarm
    // What the alarm editor's controls hold until it exists: ring seconds,
    // tone, alarm date "yyyy/m/d" and time "hh:nn".
    int AlarmSeconds = 5;
    int AlarmHertz = 20;
    std::string AlarmDate;
    std::string AlarmTime = "00:00";
    // The type confirmed or cancelled in this window ("5" after a cancel);
    // empty after loading, and each save sets it to the type it wrote.
    std::string ConfirmedAlarmType;
    // What the alarm panel goes back to on "放棄", taken when it opens.
    std::string AlarmDateText, AlarmTimeText, AlarmSoundText;
    int AlarmSecondsAtOpen = 0, AlarmToneAtOpen = 0;
    std::string SoundSourceAtOpen;
    AlarmPanel AlarmPanelShown = AlarmPanel::None;
    // The repeat panel's settings: kept only while the window is open, used
    // by the save that writes the repeat copies, with the description its
    // "確定" last wrote beside "重複設定" (TLabel_AlarmMode).
    alarms::RepeatPlan Repeat;
    std::string RepeatDescription = "僅此一次";
    int PinFlag = 0;  // TSpeedButton_Note's tag: a long or short sticky note

    NoteForm Form = NoteForm::Expanded;
    // Where the short sticky note's button leads back: the strip it was
    // pinned from, or the window.
    NoteForm ResumeForm = NoteForm::Expanded;
    bool ToolBarShown = false;
    bool ScheduleEditing = false;  // the time pickers show instead of the title
    bool QuestionShowing = false;  // the save question (TPanel_CloseNote)
    bool CloseMarked = false;      // the close button's tag: closing with "X" unpins
    bool KeepOnTop = true;         // "最上層顯示"
    // The alarm's text on TPanel_CloseNote ("請按我 , 關閉鬧鈴" or a
    // countdown) while the alarm is active, empty otherwise. Dismissing
    // clears it, which ends a running ring or countdown.
    std::string AlarmNotice;
    std::optional<size_t> RingIndex;  // the table entry rung last
    int RingCount = 0;                // re-rings so far

    // ---- what follows from it ---------------------------------------------------------
    notestore::NoteKey Key() const { return {NoteYear, NoteMonth, NoteDay, NoteBuildID}; }
    bool Modified() const { return NoteState == 2; }
    bool AlarmActive() const { return !AlarmNotice.empty(); }
    // The strip button shows "口" (back to the window) in the strip, and
    // under a short sticky note pinned from the strip.
    bool StripMode() const;
    // Sticky notes stay on top whatever "最上層顯示" says.
    bool StaysOnTop() const { return KeepOnTop || Form != NoteForm::Expanded; }
    int NoteMinFlag() const { return Form == NoteForm::ShortSticky ? 1 : 0; }
    int ToolbarMinFlag() const { return Form == NoteForm::LongStrip ? 1 : 0; }
    // Rounds of the three coloured frames when a sticky note is called
    // forward: 6 for a short one, 1 for a strip, none for the window.
    int FlashRounds() const;

    // ---- transitions -------------------------------------------------------------------
    // A change by the user: "modified", unless loading, closing or asking.
    void MarkModified();
    // The form a stored row opens in (NoteMin_Flag, ToolbarMin_Flag), and
    // the sizes it goes back to; returns the client size to take.
    Extent OpenStored(Extent stored, int noteMinFlag, int toolbarMinFlag);
    // Before a save: the size the window opens in next time, which for a
    // strip is the height it opens back to. A short sticky note keeps it.
    void RememberExpandedSize(Extent client);
    // "．": pins the window or the strip as a short sticky note. Nothing
    // (and no change) when it is one already; otherwise the size to take.
    std::optional<Extent> PinShortSticky(Extent client);
    // "─": pins the window as a strip; nothing unless expanded.
    std::optional<Extent> PinLongStrip(Extent client);
    // "口": the strip back to the window (the pin is cancelled); nothing
    // unless a strip.
    std::optional<Extent> Unstrip(Extent client);
    // The short sticky note's button: back to the form it was pinned from
    // (from the window the pin is cancelled); nothing unless one.
    std::optional<Extent> Resume();
    // "取消便利貼" of a strip or a short sticky note: the window at its
    // expanded size, unpinned; nothing unless sticky.
    std::optional<Extent> CancelSticky();
    // "▼" / "▲": true when the tool bar shows now (a change, then).
    bool ToggleToolBar();
    void ToggleKeepOnTop();
    void EnterScheduleEditing();
    // True when the pickers were showing.
    bool ConfirmSchedule();
    // Shows the save question; false when it shows already.
    bool AskSave();
    void DismissQuestion();
    // A save stored the note (a new one under `stored`): saved, nothing
    // pending.
    void Saved(const notestore::NoteKey& stored);
};

}  // namespace planner::notes
