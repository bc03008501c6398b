#pragma once
// The note window: one note's editor and its presence on the desktop. It
// loads one row of table notes, writes it back (SaveNote), keeps its own
// place, size, colours and transparency, asks before closing with changes,
// and frees itself (through NoteWindows) when it closes.
//
// The alarm editor's two floating panels are TTForm_NoteAlarm.cpp, their
// rules NoteAlarmEditor.h. Still to come in this window: moving by the
// rim, the photo dialog and dropped files, and the export menu. Their
// fields are in NoteWindowState (NoteWindowState.h, where their transitions
// go too) already, and SaveNote writes them as they stand.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "planner/notes/AlarmRinging.h"
#include "planner/notes/NoteAlarmEditor.h"
#include "planner/notes/NoteDrafts.h"
#include "planner/notes/NoteRules.h"
#include "planner/notes/NoteWindowState.h"
#include "planner/notestore/NoteRecord.h"
#include "platform/ui/Form.h"

namespace platform::ui {
class CheckBox;
class ComboBox;
class DateTimePicker;
class Image;
class Label;
class ListBox;
class MenuItem;
class Panel;
class PopupMenu;
class RadioButton;
class RichEdit;
class SpeedButton;
class SpinEdit;
class Timer;
class TrackBar;
}  // namespace platform::ui

namespace planner {

class NoteWindows;

class TTForm_Note : public platform::ui::Form {
public:
    // A hidden window for the note with this key (Build_ID 0: not stored).
    TTForm_Note(NoteWindows& windows, int year, int month, int day, int buildId);
    ~TTForm_Note() override;

    const notes::NoteWindowState& State() const noexcept { return m_state; }
    void SetSlot(size_t slot) { m_state.SlotIndex = slot; }

    // ---- opening -----------------------------------------------------------------
    // A new note: the defaults row applied, placed at `place`, shown with the
    // growing frame, the time span from `hour`:`minute` for 30 minutes in
    // schedule editing, the editor focused.
    void OpenAsNew(notes::Place place, int hour, int minute);
    // A stored note: the row applied, shown, the editor focused.
    void OpenStored(const notestore::NoteRecord& row);
    // Brings an open window forward; a sticky one flashes when asked.
    void BringForward(bool flash);

    // ---- drafts (TTForm_NoteDraft.cpp) ---------------------------------------------
    // What the window holds, as a draft: the row a save would write now
    // (the size it opens in taken as a save takes it) and the pending state.
    notes::NoteDraft MakeDraft();
    // A draft reopened from the file at `path`: the window as its note was
    // left, with its text, shown and modified; the user decides whether to
    // save. The file stays until the window is saved or closed by the user.
    void OpenDraft(const notes::NoteDraft& draft, std::string path);
    // The draft file this window was reopened from, while it is kept.
    const std::string& DraftPath() const noexcept { return m_draftPath; }

    // ---- saving and closing ------------------------------------------------------
    // Inserts or updates the note's row and tells the host; false (after
    // telling the user) when the text cannot be stored or the database
    // fails, with the window, its text and NoteState as they were.
    bool SaveNote();
    void MarkModified();
    bool Modified() const noexcept { return m_state.Modified(); }
    // "X", "關閉", Ctrl+Q: closes at once when nothing changed, else asks.
    void CloseCommand();
    // "存檔", Ctrl+S.
    void SaveCommand();
    void AskSaveBeforeClose();
    bool SaveQuestionShowing() const noexcept { return m_state.QuestionShowing; }
    void TSpeedButton_SaveExitClick();    // "是"
    void TSpeedButton_CancelExitClick();  // "否"
    void TSpeedButton_ReturnWorkClick();  // "取消"
    void HideWithFrame();
    bool OverlapsOtherNote();
    // The user's way out of the window (saved, unchanged, or "否"): the
    // draft it was reopened from goes, then the slot.
    void ReleaseAndClose();

    // ---- appearance ------------------------------------------------------------------
    void ApplyFormColor(platform::ui::TColor colour);
    void ApplyFontColor(platform::ui::TColor colour);
    // `item` 0..3: "  0%", "15%", "30%", "50%".
    void SetTransparency(uint8_t alpha, int item);
    int CheckedTransparencyItem() const;
    platform::ui::TColor NoteColor() const noexcept { return m_formColor; }
    platform::ui::TColor FontColor() const noexcept { return m_fontColor; }
    void FullScreen();
    void RestoreFullScreen();
    void FourByThree();
    void ThreeByFour();
    void ToggleKeepOnTop();
    bool KeepOnTopChecked() const noexcept { return m_state.KeepOnTop; }

    // ---- schedule editing ------------------------------------------------------------
    void EnterScheduleEditing();
    void ConfirmSchedule();
    bool ScheduleEditing() const noexcept { return m_state.ScheduleEditing; }

    // ---- the forms of a sticky note -----------------------------------------------
    bool IsShortSticky() const noexcept { return m_state.Form == notes::NoteForm::ShortSticky; }
    bool IsLongSticky() const noexcept { return m_state.Form == notes::NoteForm::LongStrip; }
    // "．": pins the note as a short sticky note and stores it.
    void TSpeedButton_NoteClick();
    // "─" pins it as a long sticky note (a strip) and stores it; "口" expands
    // the strip again.
    void TSpeedButton_MinClick();
    // The short sticky note's button: back to the strip or the window.
    void TSpeedButton_ResumeClick();
    // TPopupMenu_NoteOver, the right button's menu of a sticky note
    // (TTForm_NoteSticky.cpp): "取消便利貼" stores the note unpinned at its
    // expanded size and closes it; "隱藏便利貼" stores it pinned and closes
    // it.
    void TMenuItem_CancelNoteClick();
    void TMenuItem_HideNoteClick();
    // "結束已存在" for this pinned note: stored unpinned and closed (a short
    // sticky note at its expanded size).
    void TakeOffDesktop();
    // "隱藏已存的": a short sticky note stored and closed, a note with
    // changes asks, any other closes at once unsaved; the pin stays.
    void HideFromDesktop();

    // ---- the alarm editor (TTForm_NoteAlarm.cpp) --------------------------------------
    // "鬧鈴設定" of the tool bar and the editor menu: shows or hides the
    // alarm panel.
    void TSpeedButton_AlarmTimeClick();
    void TSpeedButton_SetAlarmClick();        // "確定"
    void TSpeedButton_ExitAlarmClick();       // "放棄"
    void TSpeedButton_CancelAlarmClick();     // "取消鬧鈴"
    void TSpeedButton_SetAlarmModeClick();    // "重複設定"
    void TSpeedButton_CloseAlarmModeClick();  // the repeat panel's "確定"
    // The music dialog: the chosen file's path, or nothing when the user
    // cancels (the system's dialog; tests replace it).
    std::function<std::optional<std::string>()> PickMusic;
    // The clock a confirmed alarm is compared with (tests set it).
    std::function<notes::ClockTime()> Now;
    // The tone bar's preview: hertz and milliseconds (tests replace it).
    std::function<void(int hertz, int ms)> PlayTone;

    // ---- ringing (TTForm_NoteRing.cpp) ----------------------------------------------
    enum class RingEnd {
        Dismissed,  // the user clicked the alarm's text
        RangOut,    // the whole time passed; the re-ring rule has decided
        Closed,     // the window was closed or destroyed while it rang
        PowerDue,   // a countdown ran out; the shutdown or restart was asked for
    };
    // RingAlarm for entry `entryIndex` of today's table: the window expanded
    // and opaque, the save question cancelled, then it shakes and sounds
    // (the tone, the music or nothing) for `ringingSeconds` with the message
    // loop running, until the user dismisses it. A shutdown or restart
    // counts down 30 seconds on the alarm's text instead; a countdown not
    // stopped by a click goes on without its window if that is closed. A
    // window closed or destroyed meanwhile is not touched again.
    RingEnd RingAlarm(size_t entryIndex, int ringingSeconds, const std::string& alarmType,
                      int tone);
    // The click on the alarm's text: the entry no longer pending, the row's
    // AlarmRun_Flag 0, the strip marked, the window's opacity back.
    void DismissAlarm();
    bool AlarmActive() const noexcept { return m_state.AlarmActive(); }

    // ---- the photo, dropped files and export (TTForm_NotePhoto.cpp) --------------------
    // The photo box: checked, the photo shows (the dialog opens when there
    // is none yet); unchecked, it collapses and the next save deletes it.
    void TCheckBox_hasPhotoClick();
    // "選擇照片來源", "貼上照片": the picture dialog; a chosen picture
    // becomes the note's photo.
    void TSpeedButton_OpenPhotoClick();
    // The picture at `path` shown as the photo; a new photo makes the window
    // opaque and 4 : 3 (wider than tall) or 3 : 4. False, changing nothing,
    // when it is no picture that can be read.
    bool LoadPhoto(const std::string& path, bool newPhoto);
    // The first file dropped on the text or the photo: after the question, a
    // picture becomes the photo, any other file's text replaces the text.
    void DropFile(const std::string& path);
    void TSpeedButton_SaveAsClick();
    void ExportText();   // "匯出文字"
    void ExportPhoto();  // "匯出照片"
    // The picture dialog and the export's save dialog (default extension,
    // filter as "description|pattern"): the chosen path, or nothing when the
    // user cancels (the system's dialogs; tests replace them).
    std::function<std::optional<std::string>()> PickPhoto;
    std::function<std::optional<std::string>(const std::string& extension,
                                             const std::string& filter)>
        PickExportFile;

    // The save button (the main window's information box shows its picture).
    platform::ui::SpeedButton& SaveButton() const { return *m_save; }
    platform::ui::RichEdit& Editor() const { return *m_editor; }
    platform::ui::PopupMenu& StyleMenu() const { return *m_styleMenu; }

    // The colour dialog of "其它顏色": the chosen colour, or nothing when the
    // user cancels (the system's dialog; tests replace it).
    std::function<std::optional<platform::ui::TColor>(platform::ui::TColor initial)> PickColour;

    // Sets the window's size and lays out the title row for it.
    void SetNoteSize(int width, int height);

private:
    void BuildControls();
    void BuildStyleMenu();
    void BuildEditMenu();
    // The sticky note's menu, moving and hint (TTForm_NoteSticky.cpp).
    void BuildStickyMenu();
    void PopupNoteOverMenu();
    void ResumeButtonDown(const platform::ui::MouseEvent& event);
    void ResumeButtonMove(const platform::ui::MouseEvent& event);
    void ShowStickyHint();
    // The photo box, dialogs, drops and export (TTForm_NotePhoto.cpp).
    void BuildPhotoControls();
    // The box, "來源", the editor menu's item and the layout show HasPhoto.
    void RenderPhotoBox();
    // A picture chosen or dropped becomes the photo (told when unreadable).
    bool TakePhoto(const std::string& path);
    std::optional<std::string> SystemPhotoDialog();
    // The system's open dialog for an existing file, with a filter of the
    // "text|pattern|..." kind; nothing when cancelled.
    std::optional<std::string> SystemOpenDialog(std::string_view filterText);
    std::optional<std::string> SystemSaveDialog(const std::string& extension,
                                                const std::string& filter);
    void LayoutTitle();
    // The window shows what m_state says: its form (with keep-on-top), the
    // tool bar, the save question, the schedule pickers or the title.
    void RenderForm();
    void RenderToolBar();
    void RenderSchedule();
    void ResizeTo(notes::Extent client);
    void ApplyRowLook(const notestore::NoteRecord& row);
    // A stored place on no monitor moved onto the nearest one's work area.
    void KeepOnAMonitor();
    void ShowPhotoLayout(bool shown);
    void SetTimes(std::string_view begin, std::string_view end);
    void ChooseOtherColour(bool background);
    std::optional<platform::ui::TColor> SystemColourDialog(platform::ui::TColor initial);
    void DismissSaveQuestion();
    int ShowNoteMessage(std::string_view text, int kind);
    // Removes the draft this window was reopened from (saved or closed).
    void DropDraft();
    notestore::NoteRecord RecordToWrite(const std::string& alarmType) const;
    void UpdatePhotoFiles();
    // The music of a confirmed alarm into the note's folder, the previous
    // music file (of `previousType`) removed when it is another.
    void UpdateMusicFile(const std::string& previousType);

    // The alarm editor (TTForm_NoteAlarm.cpp).
    void BuildAlarmPanels();
    // The panels' labels and buttons, in the panels' font.
    platform::ui::Label* PanelLabel(platform::ui::Control* parent, const char* name,
                                    const platform::ui::Rect& place, const char* caption);
    platform::ui::SpeedButton* PanelButton(platform::ui::Control* parent, const char* name,
                                           const platform::ui::Rect& place, const char* caption,
                                           const char* hint);
    void BuildRepeatPanel();
    // The editor's controls show the alarm the state holds: kind, date,
    // time, seconds, tone, music, and the repeat settings.
    void RenderAlarmValues();
    // The stored note's music file is gone from its folder: the label says
    // so (the alarm still rings, with the tone).
    bool StoredMusicMissing() const;
    // The panels' visibility, the editor beneath and the opacity.
    void RenderAlarmPanels();
    void RenderRepeatEnabling();
    // A kind's button checked, its controls enabled (as a click does, but
    // without the music dialog).
    void ShowAlarmKind(notes::AlarmKind kind);
    void TRadioButton_AlarmClick(notes::AlarmKind kind);
    void ShowAlarmPicture(std::optional<notes::AlarmKind> kind);
    // The loaded alarm (a new note's defaults or a stored row) in the
    // editor and on the alarm button.
    void LoadAlarm(std::string_view type);
    // "存檔", "X", "確定", "放棄", "取消鬧鈴": both panels hidden, the
    // editor focused, the window's own transparency back.
    void CloseAlarmPanels();
    void AlarmPanelClosed();
    std::optional<std::string> SystemMusicDialog();
    void TTrackBar_AlarmHertzChange();
    // After a save that changed the alarm (its music already in place):
    // the repeat copies and today's alarm table (through the host).
    void SaveAlarm(const notestore::NoteRecord& note);

    // Handlers.
    void TRichEdit_NoteChange();
    void TRichEdit_NoteKeyDown(platform::ui::KeyEvent& key);
    void TRichEdit_NoteContextMenu(platform::ui::Point screen);
    void TSpeedButton_ShowToolBarClick();
    void TSpeedButton_SetStyleClick();
    void TTimer_TimerTimer();
    void FormActivate();

    // Ringing (TTForm_NoteRing.cpp).
    void PrepareForRing(size_t entryIndex);
    RingEnd RingSound(notes::RingKind kind, const std::string& alarmType, int ringingSeconds,
                      int tone);
    RingEnd CountDown(notes::RingKind kind);

    NoteWindows& m_windows;  // not owned: it owns this window
    notes::NoteWindowState m_state;
    platform::ui::TColor m_formColor = notes::kDefaultNoteColour;
    platform::ui::TColor m_fontColor = 0;
    bool m_released = false;
    // Lets a ringing loop, which runs the message loop, see that its window
    // is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // The draft file the window was reopened from; empty once saved or
    // closed. A window destroyed any other way (a crash) leaves the file.
    std::string m_draftPath;
    // A left press on the short sticky note's button moves the window; the
    // click of a press that moved it is ignored, its release stores it.
    bool m_resumeMoved = false;
    platform::ui::Point m_resumeDragStart, m_resumeWindowStart;

    // Controls, owned by the form.
    platform::ui::Panel* m_base;
    platform::ui::Panel* m_title;
    platform::ui::Label* m_titleLabel;
    platform::ui::SpeedButton* m_showToolBar;
    platform::ui::SpeedButton* m_pin;    // TSpeedButton_Note
    platform::ui::SpeedButton* m_strip;  // TSpeedButton_Min
    platform::ui::SpeedButton* m_close;
    platform::ui::SpeedButton* m_saveTime;
    platform::ui::DateTimePicker* m_beginTime;
    platform::ui::Label* m_timeSplit;
    platform::ui::DateTimePicker* m_endTime;
    platform::ui::Image* m_isNote;
    platform::ui::Panel* m_toolBar;
    platform::ui::SpeedButton* m_save;
    platform::ui::SpeedButton* m_alarmTime;
    platform::ui::SpeedButton* m_setStyle;
    platform::ui::SpeedButton* m_dateTime;
    platform::ui::SpeedButton* m_saveAs;
    platform::ui::CheckBox* m_hasPhoto;
    platform::ui::SpeedButton* m_openPhoto;
    platform::ui::Panel* m_photoPanel;
    platform::ui::Image* m_photo;
    platform::ui::Panel* m_notePanel;
    platform::ui::Panel* m_noteMargin;
    platform::ui::RichEdit* m_editor;
    platform::ui::SpeedButton* m_resume;
    platform::ui::Panel* m_closePanel;
    platform::ui::Label* m_saveMessage;
    platform::ui::SpeedButton* m_saveExit;
    platform::ui::SpeedButton* m_cancelExit;
    platform::ui::SpeedButton* m_returnWork;
    platform::ui::PopupMenu* m_styleMenu;
    platform::ui::PopupMenu* m_editMenu;
    platform::ui::PopupMenu* m_noteOverMenu;
    platform::ui::PopupMenu* m_saveAsMenu;
    platform::ui::Timer* m_timer;

    // The alarm panel.
    platform::ui::Panel* m_alarmPanel;  // TPanel_SetAlarmDateTime
    platform::ui::RadioButton* m_alarmKinds[notes::kAlarmKindCount];
    platform::ui::TrackBar* m_alarmHertz;
    platform::ui::Label* m_soundName;
    platform::ui::SpeedButton* m_openSound;
    platform::ui::DateTimePicker* m_alarmDate;
    platform::ui::DateTimePicker* m_alarmTimePicker;
    platform::ui::SpinEdit* m_alarmSeconds;
    platform::ui::Label* m_alarmMode;  // TLabel_AlarmMode
    // The repeat panel.
    platform::ui::Panel* m_repeatPanel;  // TPanel_SetAlarmMode
    platform::ui::RadioButton* m_repeatOne;
    platform::ui::RadioButton* m_repeatMore;
    platform::ui::SpinEdit* m_repeatNumber;
    platform::ui::ComboBox* m_repeatUnit;
    platform::ui::DateTimePicker* m_repeatLimit;
    platform::ui::DateTimePicker* m_exceptionDate;
    platform::ui::SpeedButton* m_addException;
    platform::ui::SpeedButton* m_deleteException;
    platform::ui::ListBox* m_exceptions;
    // Set while the program writes the editor's controls: their change
    // events are then not the user's.
    bool m_renderingAlarm = false;
};

}  // namespace planner
