// The note window's saving and closing: SaveNote, MarkModified, the save
// question, HideWithFrame, OverlapsOtherNote, ReleaseAndClose.
#include <windows.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "planner/notes/NoteWindows.h"
#include "planner/notes/TTForm_Note.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteKey.h"
#include "planner/notestore/Statements.h"
#include "platform/db/Database.h"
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

namespace {

constexpr const char* kMsgSaveFailed = "記事存檔發生錯誤！";
constexpr const char* kMsgAskChanged = "已有變更，是否儲存離開？";
constexpr const char* kMsgAskStickyCancelled = "便利貼已取消，是否儲存離開？";
constexpr ui::Size kQuestionButton{56, 22};
constexpr int kQuestionGap = 5;
// The pointer goes to this point inside "是" when the question shows.
constexpr ui::Point kPointerInYes{28, 11};

}  // namespace

void TTForm_Note::MarkModified() {
    if (m_state.NoteState != 0 && !SaveQuestionShowing()) m_state.NoteState = 2;
}

// ---- saving ------------------------------------------------------------------------

std::string TTForm_Note::ReadDefaultAlarmType() {
    platform::db::Database& db = m_windows.Db();
    db.RunQuery(notestore::sql::SelectDefaultAlarmType());
    const std::string type = db.Eof() ? std::string() : db.FieldByName("Alarm_Type").AsString();
    db.CloseQuery();
    return type;
}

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
    note.NoteMin_Flag = IsShortSticky() ? 1 : 0;
    note.Content = m_editor->Text();
    const ui::Rect bounds = Bounds();
    note.Form_Top = bounds.top;
    note.Form_Left = bounds.left;
    note.Form_Height = m_state.ExpandedHeight;
    note.Form_Width = m_state.ExpandedWidth;
    note.Form_Transparent = m_state.AlphaValue;
    note.Form_Color = std::to_string(m_formColor);
    note.Form_TopShow = StayOnTop() ? 1 : 0;
    note.Photo_Flag = m_hasPhoto->Checked() ? 1 : 0;
    note.Photo_Name = m_state.PhotoName;
    note.ToolbarMin_Flag = IsLongSticky() ? 1 : 0;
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
    SavedNote saved;
    try {
        platform::db::Database& db = m_windows.Db();
        if (m_state.IsNewNote) {
            if (alarmType.empty())
                alarmType = notes::AlarmTypeToWrite(ReadDefaultAlarmType(), m_state.SoundName);
            notestore::NoteRecord note = RecordToWrite(alarmType);
            const notestore::NoteKey key = notestore::InsertNewNote(db, note);
            // Only now, with the row stored, does the window take its key.
            m_state.NoteBuildID = key.Id;
            m_state.NoteKey = notestore::MakeNoteKey(key);
            m_state.IsNewNote = false;
            OpenNoteTable& table = m_windows.Table();
            if (table[m_state.SlotIndex].Window == this) {
                table.Release(m_state.SlotIndex);
                table.Occupy(m_state.SlotIndex, this, m_state.NoteKey);
            }
            saved.inserted = true;
        } else {
            const notestore::NoteKey key{m_state.NoteYear, m_state.NoteMonth, m_state.NoteDay,
                                         m_state.NoteBuildID};
            db.RunQuery(notestore::sql::SelectNoteAlarmType(key));
            if (db.Eof()) {
                // The row went to the recycle bin (or away) while the window
                // was open: an update would store nothing.
                db.CloseQuery();
                throw std::runtime_error("the note's row is gone");
            }
            const std::string previous = db.FieldByName("Alarm_Type").AsString();
            db.CloseQuery();
            if (alarmType.empty()) alarmType = notes::AlarmTypeToWrite(previous, m_state.SoundName);
            notestore::SaveStoredNote(db, RecordToWrite(alarmType));
        }
    } catch (const std::exception&) {
        ShowNoteMessage(kMsgSaveFailed, 1);
        return false;
    }
    UpdatePhotoFiles();

    saved.year = m_state.NoteYear;
    saved.month = m_state.NoteMonth;
    saved.day = m_state.NoteDay;
    saved.buildId = m_state.NoteBuildID;
    saved.timeChanged = m_state.TimeChanged;
    saved.beginTime = m_beginTime->TimeText();
    saved.endTime = m_endTime->TimeText();
    m_state.TimeChanged = false;
    // Arming or disarming the note's alarm in today's alarm table belongs
    // with the alarm editor; the stored alarm is what the table reads.
    m_state.AlarmChanged = false;
    m_state.StickyCancelled = false;
    m_state.NoteState = 1;
    m_windows.Host().NoteSaved(saved);
    return true;
}

void TTForm_Note::UpdatePhotoFiles() {
    // Attempted once; a failure leaves the files as they were.
    std::error_code error;
    const std::filesystem::path folder = platform::db::PathFromUtf8(NoteFolder());
    if (m_hasPhoto->Checked()) {
        if (m_state.PhotoSource.empty() || m_state.PhotoName.empty()) return;
        std::filesystem::create_directories(folder, error);
        std::filesystem::copy_file(platform::db::PathFromUtf8(m_state.PhotoSource),
                                   folder / platform::db::PathFromUtf8(m_state.PhotoName),
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (!error) m_state.PhotoSource.clear();
    } else if (!m_state.PhotoName.empty()) {
        std::filesystem::remove(folder / platform::db::PathFromUtf8(m_state.PhotoName), error);
        m_state.PhotoName.clear();
    }
}

void TTForm_Note::SaveCommand() {
    SetToolBarShown(false);
    if (!IsShortSticky()) {
        // A strip keeps the height it opens back to.
        m_state.ExpandedHeight = IsLongSticky() ? m_state.HeightBeforeStrip : ClientSize().height;
        m_state.ExpandedWidth = ClientSize().width;
    }
    SaveNote();
}

// ---- closing -----------------------------------------------------------------------

void TTForm_Note::CloseCommand() {
    if (SaveQuestionShowing()) return;
    if (m_state.NoteState != 2) {
        HideWithFrame();
        ReleaseAndClose();
        return;
    }
    m_closeMarked = true;
    AskSaveBeforeClose();
    const ui::Rect bounds = Bounds();
    const ui::Rect yes = m_saveExit->BoundsInHost();
    SetCursorPos(bounds.left + yes.left + kPointerInYes.x, bounds.top + yes.top + kPointerInYes.y);
}

bool TTForm_Note::SaveQuestionShowing() const {
    return m_closePanel->Visible();
}

void TTForm_Note::AskSaveBeforeClose() {
    if (SaveQuestionShowing()) return;
    m_saveMessage->SetCaption(m_state.StickyCancelled ? kMsgAskStickyCancelled : kMsgAskChanged);
    if (IsLongSticky()) TSpeedButton_MinClick();
    if (ScheduleEditing()) ConfirmSchedule();
    SetToolBarShown(false);
    SetAlphaBlend(255);
    m_photoPanel->SetVisible(false);
    m_notePanel->SetVisible(false);
    m_closePanel->SetCaption("");
    m_closePanel->SetVisible(true);
    // The label centred above the three buttons, which sit 5 pixels below
    // it, centred as a group, 1 pixel apart.
    const ui::Rect area = m_closePanel->Bounds();
    const int labelHeight = m_saveMessage->Bounds().height;
    const int top =
        std::max(0, (area.height - labelHeight - kQuestionGap - kQuestionButton.height) / 2);
    m_saveMessage->SetBounds({0, top, area.width, labelHeight});
    const int groupWidth = 3 * kQuestionButton.width + 2;
    int left = (area.width - groupWidth) / 2;
    for (ui::SpeedButton* button : {m_saveExit, m_cancelExit, m_returnWork}) {
        button->SetBounds({left, top + labelHeight + kQuestionGap, kQuestionButton.width,
                           kQuestionButton.height});
        left += kQuestionButton.width + 1;
    }
    for (ui::SpeedButton* button : {m_close, m_pin, m_strip, m_showToolBar})
        button->SetEnabled(false);
    Activate();
}

void TTForm_Note::DismissSaveQuestion() {
    m_closeMarked = false;
    for (ui::SpeedButton* button : {m_close, m_pin, m_strip, m_showToolBar})
        button->SetEnabled(true);
    m_closePanel->SetVisible(false);
    m_notePanel->SetVisible(true);
    m_photoPanel->SetVisible(true);
    SetAlphaBlend(m_state.AlphaValue);
}

void TTForm_Note::TSpeedButton_SaveExitClick() {
    const int pinFlag = m_state.PinFlag;
    // Closing with "X" unpins the note.
    if (m_closeMarked) m_state.PinFlag = 0;
    if (!IsShortSticky()) {
        m_state.ExpandedHeight = IsLongSticky() ? m_state.HeightBeforeStrip : ClientSize().height;
        m_state.ExpandedWidth = ClientSize().width;
    }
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
    m_closeMarked = false;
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
    Hide();
    // The slot is given back now; the window itself is freed once the
    // handler that closed it has returned.
    m_windows.Release(*this);
}

}  // namespace planner
