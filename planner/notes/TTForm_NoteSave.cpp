// The note window's saving and closing: SaveNote, MarkModified, the save
// question, HideWithFrame, OverlapsOtherNote, ReleaseAndClose.
#include <windows.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "planner/alarms/RepeatCopies.h"
#include "planner/notes/NoteWindowLayout.h"
#include "planner/notes/NoteWindows.h"
#include "planner/notes/TTForm_Note.h"

#include <string>
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteFiles.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/NoteQueries.h"
#include "platform/db/DurableFile.h"
#include "platform/db/FileOps.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Timer.h"
#include "suite/popups/ShowFrame.h"

namespace planner {

namespace ui = platform::ui;
namespace layout = notes::layout;

namespace {

constexpr const char* kMsgSaveFailed = "記事存檔發生錯誤！";
constexpr const char* kMsgAskChanged = "已有變更，是否儲存離開？";
constexpr const char* kMsgAskStickyCancelled = "便利貼已取消，是否儲存離開？";

ui::Rect ToRect(const notes::Box& box) {
    return {box.left, box.top, box.width, box.height};
}

}  // namespace

void TTForm_Note::MarkModified() {
    m_state.MarkModified();
}

// ---- saving ------------------------------------------------------------------------

notestore::NoteRecord TTForm_Note::RecordToWrite(const std::string& alarmType) const {
    notestore::NoteRecord note;
    note.Build_year = m_state.NoteYear;
    note.Build_month = m_state.NoteMonth;
    note.Build_day = m_state.NoteDay;
    note.Build_ID = m_state.NoteBuildID;
    note.BeginTime = m_beginTime->TimeText();
    note.EndTime = m_endTime->TimeText();
    note.Alarm_Flag = m_state.AlarmFlag;
    note.AlarmRun_Flag = m_state.AlarmRunFlag;
    note.Alarm_LiLiSec = m_state.AlarmSeconds;
    note.Alarm_Hertz = m_state.AlarmHertz;
    note.Alarm_Date = m_state.AlarmDate;
    note.Alarm_Time = m_state.AlarmTime;
    note.Note_Flag = m_state.PinFlag;
    note.NoteMin_Flag = m_state.NoteMinFlag();
    note.Content = m_editor->Text();
    const ui::Rect bounds = Bounds();
    note.Form_Top = bounds.top;
    note.Form_Left = bounds.left;
    note.Form_Height = m_state.ExpandedHeight;
    note.Form_Width = m_state.ExpandedWidth;
    note.Form_Transparent = m_state.AlphaValue;
    note.Form_Color = std::to_string(m_formColor);
    note.Form_TopShow = m_state.StaysOnTop() ? 1 : 0;
    note.Photo_Flag = m_state.HasPhoto ? 1 : 0;
    note.Photo_Name = m_state.PhotoName;
    note.ToolbarMin_Flag = m_state.ToolbarMinFlag();
    note.Font_Color = std::to_string(m_fontColor);
    note.Alarm_Type = alarmType;
    return note;
}

bool TTForm_Note::SaveNote() {
    // The text is checked before anything is written: a text the store
    // cannot hold whole is never cut, and stays in the editor.
    if (const auto problem = notes::UnstorableTextMessage(m_editor->Text())) {
        ShowNoteMessage(*problem, 1);
        return false;
    }
    std::string alarmType = notes::AlarmTypeToWrite(m_state.AlarmType, m_state.SoundName);
    std::string previousType;  // the stored note's, for its music file
    notestore::NoteKey stored = m_state.Key();
    notestore::NoteRecord written;
    std::optional<std::string> unstorableNames;
    try {
        platform::db::Database& db = m_windows.Db();
        if (m_state.IsNewNote) {
            if (alarmType.empty())
                alarmType =
                    notes::AlarmTypeToWrite(notestore::ReadDefaultAlarmType(db), m_state.SoundName);
        } else {
            // A row that went to the recycle bin (or away) while the window
            // was open: an update would store nothing.
            const auto previous = notestore::ReadLiveAlarmType(db, stored);
            if (!previous) throw std::runtime_error("the note's row is gone");
            previousType = *previous;
            if (alarmType.empty())
                alarmType = notes::AlarmTypeToWrite(*previous, m_state.SoundName);
        }
        // The names are checked as they would be written: one that Big5
        // cannot hold would make the note stop every export.
        unstorableNames =
            notes::UnstorableNamesMessage(m_state.HasPhoto ? m_state.PhotoName : "", alarmType);
        if (!unstorableNames) {
            written = RecordToWrite(alarmType);
            if (m_state.IsNewNote)
                stored = notestore::InsertNewNote(db, written);
            else
                notestore::SaveStoredNote(db, written);
        }
    } catch (const notestore::DayFullError&) {
        ShowNoteMessage(notestore::kMsgDayFull, 1);
        return false;
    } catch (const std::exception&) {
        ShowNoteMessage(kMsgSaveFailed, 1);
        return false;
    }
    if (unstorableNames) {
        ShowNoteMessage(*unstorableNames, 1);
        return false;
    }
    SavedNote saved;
    saved.inserted = m_state.IsNewNote;
    const bool alarmChanged = m_state.AlarmChanged;
    m_state.ConfirmedAlarmType = alarmType;
    saved.timeChanged = m_state.TimeChanged;
    m_state.Saved(stored);
    // The row holds what the draft held: the draft has done its work.
    DropDraft();
    if (saved.inserted) {
        // The slot follows the key the note has now.
        OpenNoteTable& table = m_windows.Table();
        if (table[m_state.SlotIndex].Window == this) {
            table.Release(m_state.SlotIndex);
            table.Occupy(m_state.SlotIndex, this, m_state.NoteKey);
        }
    }
    UpdatePhotoFiles();
    // A confirmed alarm's music joins the note; so does a new note's
    // default music, which its first save copies from the program folder.
    if ((alarmChanged && m_state.AlarmFlag == 1) || saved.inserted) UpdateMusicFile(previousType);

    saved.year = m_state.NoteYear;
    saved.month = m_state.NoteMonth;
    saved.day = m_state.NoteDay;
    saved.buildId = m_state.NoteBuildID;
    saved.beginTime = m_beginTime->TimeText();
    saved.endTime = m_endTime->TimeText();
    m_windows.Host().NoteSaved(saved);
    if (alarmChanged) {
        written.Build_ID = stored.Id;
        SaveAlarm(written);
    }
    return true;
}

void TTForm_Note::SaveAlarm(const notestore::NoteRecord& note) {
    const std::string key = notestore::MakeNoteKey(note.Key());
    if (note.Alarm_Flag != 1) {
        m_windows.Host().AlarmSaved(key, std::nullopt);
        return;
    }
    const std::string& folder = m_windows.ProgramFolder();
    if (m_state.Repeat.Repeat) {
        // Each copy is written whole or not at all; the pages showing a
        // copy's day take it as they take a new note.
        const auto copies =
            alarms::GenerateRepeatCopies(m_windows.Db(), folder, note, m_state.Repeat);
        for (const notestore::NoteKey& copy : copies.Written) {
            SavedNote saved;
            saved.year = copy.Year;
            saved.month = copy.Month;
            saved.day = copy.Day;
            saved.buildId = copy.Id;
            saved.inserted = true;
            saved.beginTime = note.BeginTime;
            saved.endTime = note.EndTime;
            m_windows.Host().NoteSaved(saved);
        }
        // A copy that could not be written (its text with the copy's line
        // no longer fits, its day is full, a disk error) leaves nothing;
        // the user is told how many are missing rather than left to
        // believe they exist.
        if (copies.Abandoned > 0)
            ShowNoteMessage("有 " + std::to_string(copies.Abandoned) + " 則重複的記事無法建立。", 1);
    }
    m_windows.Host().AlarmSaved(
        key, alarms::AlarmSetting{note.Alarm_LiLiSec, note.Alarm_Type, note.Alarm_Time,
                                  note.Alarm_Date, note.Alarm_Hertz});
}

void TTForm_Note::UpdatePhotoFiles() {
    // Attempted once; a failure leaves the files as they were. Only a name
    // the note-files rule accepts is copied to or deleted.
    std::error_code error;
    const auto target =
        notestore::NoteFilePath(m_windows.ProgramFolder(), m_state.Key(), m_state.PhotoName);
    if (m_state.HasPhoto) {
        if (m_state.PhotoSource.empty() || !target) return;
        std::filesystem::create_directories(platform::db::PathFromUtf8(notestore::NoteFolder(
                                                m_windows.ProgramFolder(), m_state.Key())),
                                            error);
        if (platform::db::CopyFileDurably(m_state.PhotoSource, *target))
            m_state.PhotoSource.clear();
    } else if (!m_state.PhotoName.empty()) {
        if (target) std::filesystem::remove(platform::db::PathFromUtf8(*target), error);
        m_state.PhotoName.clear();
    }
}

void TTForm_Note::UpdateMusicFile(const std::string& previousType) {
    // Attempted once; a failure leaves the files as they were. Only names
    // the note-files rule accepts are copied to or deleted.
    std::error_code error;
    const std::string& folder = m_windows.ProgramFolder();
    if (previousType.size() > 1 && previousType[0] == '1' &&
        previousType.substr(1) != m_state.SoundName) {
        if (const auto old = notestore::NoteFilePath(folder, m_state.Key(), previousType.substr(1)))
            std::filesystem::remove(platform::db::PathFromUtf8(*old), error);
    }
    if (m_state.SoundSource.empty()) return;
    const auto target = notestore::NoteFilePath(folder, m_state.Key(), m_state.SoundName);
    if (!target) return;
    std::filesystem::create_directories(
        platform::db::PathFromUtf8(notestore::NoteFolder(folder, m_state.Key())), error);
    if (platform::db::CopyFileDurably(m_state.SoundSource, *target)) m_state.SoundSource.clear();
}

void TTForm_Note::SaveCommand() {
    CloseAlarmPanels();
    m_state.ToolBarShown = false;
    RenderToolBar();
    // A strip keeps the height it opens back to.
    const ui::Size client = ClientSize();
    m_state.RememberExpandedSize({client.width, client.height});
    SaveNote();
}

// ---- closing -----------------------------------------------------------------------

void TTForm_Note::CloseCommand() {
    if (SaveQuestionShowing()) return;
    CloseAlarmPanels();
    if (m_state.NoteState != 2) {
        HideWithFrame();
        ReleaseAndClose();
        return;
    }
    m_state.CloseMarked = true;
    AskSaveBeforeClose();
    const ui::Rect bounds = Bounds();
    const ui::Rect yes = m_saveExit->BoundsInHost();
    SetCursorPos(bounds.left + yes.left + layout::kPointerInYes.x,
                 bounds.top + yes.top + layout::kPointerInYes.y);
}

void TTForm_Note::AskSaveBeforeClose() {
    if (m_state.QuestionShowing) return;
    m_saveMessage->SetCaption(m_state.StickyCancelled ? kMsgAskStickyCancelled : kMsgAskChanged);
    if (IsLongSticky()) TSpeedButton_MinClick();
    if (m_state.ScheduleEditing) ConfirmSchedule();
    m_state.AskSave();
    SetAlphaBlend(255);
    m_closePanel->SetCaption("");
    RenderForm();
    const ui::Rect area = m_closePanel->Bounds();
    const layout::SaveQuestion place = layout::LayoutSaveQuestion({area.width, area.height});
    m_saveMessage->SetBounds(ToRect(place.label));
    m_saveExit->SetBounds(ToRect(place.yes));
    m_cancelExit->SetBounds(ToRect(place.no));
    m_returnWork->SetBounds(ToRect(place.back));
    Activate();
}

void TTForm_Note::DismissSaveQuestion() {
    m_state.DismissQuestion();
    RenderForm();
    SetAlphaBlend(m_state.AlphaValue);
}

void TTForm_Note::TSpeedButton_SaveExitClick() {
    const int pinFlag = m_state.PinFlag;
    // Closing with "X" unpins the note.
    if (m_state.CloseMarked) m_state.PinFlag = 0;
    const ui::Size client = ClientSize();
    m_state.RememberExpandedSize({client.width, client.height});
    // Stored before the window goes: a save that fails keeps the window
    // open with everything the user wrote.
    if (!SaveNote()) {
        m_state.PinFlag = pinFlag;
        DismissSaveQuestion();
        return;
    }
    HideWithFrame();
    ReleaseAndClose();
}

void TTForm_Note::TSpeedButton_CancelExitClick() {
    m_state.CloseMarked = false;
    HideWithFrame();
    ReleaseAndClose();
}

void TTForm_Note::TSpeedButton_ReturnWorkClick() {
    DismissSaveQuestion();
    m_editor->Focus();
}

bool TTForm_Note::OverlapsOtherNote() {
    const ui::Rect bounds = Bounds();
    return notes::OverlapsOtherNote({bounds.left, bounds.top, bounds.width, bounds.height},
                                    m_windows.OtherNoteBoxes(*this));
}

void TTForm_Note::HideWithFrame() {
    if (OverlapsOtherNote()) return;
    m_photoPanel->SetVisible(false);
    m_notePanel->SetVisible(false);
    m_closePanel->SetVisible(false);
    const ui::Rect bounds = Bounds();
    Activate();
    Hide();
    m_windows.FrameAnimation().ShowFrameAnimation(false, bounds.height, true, m_formColor,
                                                  bounds.top, bounds.left, bounds.width);
}

void TTForm_Note::ReleaseAndClose() {
    if (m_released) return;
    m_timer->Stop();
    m_state.NoteState = 0;
    m_released = true;
    DropDraft();
    Hide();
    // The slot is given back now; the window itself is freed once the
    // handler that closed it has returned.
    m_windows.Release(*this);
}

}  // namespace planner
