// The main window's side of the note windows: which day a new note gets,
// the pages refreshed after a save, the ordinary exit that minds the notes
// still being edited, and their drafts at the end of the session.
#include <string>

#include "planner/mainwindow/DayPlanPage.h"
#include "planner/mainwindow/NoteRefresh.h"
#include "planner/mainwindow/SearchPage.h"
#include "planner/mainwindow/PlanViews.h"
#include "planner/mainwindow/TTForm_CloseSystem.h"
#include "planner/mainwindow/TTForm_Main.h"
#include "planner/notes/NoteDraftRecovery.h"
#include "planner/notes/TTForm_Note.h"
#include "platform/ui/SpeedButton.h"
#include "suite/popups/InfoBox.h"

namespace ui = platform::ui;

namespace planner::mainwindow {
namespace {

constexpr unsigned kUnsavedNoticeMs = 6000;
constexpr unsigned kRecoveredNoticeMs = 10000;

}  // namespace

// Picks the date for the new note: with forToday it reads the local clock, otherwise it takes the
// date the day page's calendar has settled on in its Out fields. Either way the note store's
// NewNote receives a plain year, month and day.
void TTForm_Main::NewNote(bool forToday) {
    int year = 0, month = 0, day = 0;
    if (forToday) {
        SYSTEMTIME today{};
        GetLocalTime(&today);
        year = today.wYear;
        month = today.wMonth;
        day = today.wDay;
    } else {
        const auto& calendar = m_dayPage->Calendar();
        year = calendar.OutYear;
        month = calendar.OutMonth;
        day = calendar.OutDay;
    }
    m_notes->NewNote(year, month, day);
}

void TTForm_Main::HotKeyNewNote() {
    // Today's date is used whenever the window is hidden or shows any page but the plan page. Only
    // a visible window on the plan page hands the day page's calendar date to the new note.
    NewNote(!Visible() || CurrentPage() != MainPage::Plan);
}

// The search page and the plan views always hear of the save. The day page is touched only when it
// shows the note's own date.
void TTForm_Main::NoteSaved(const SavedNote& note) {
    m_searchPage->RefreshSearchItem(note.year, note.month, note.buildId, note.day);
    m_planViews->NoteSaved(note);
    DayPlanPage& day = *m_dayPage;
    if (!day.ShowsDate(note.year, note.month, note.day)) return;
    if (note.inserted) {
        // A new note whose times AppendsAfterLast accepts against the last shown note's gets one
        // view added. Any other new note reloads the whole day. Both paths return before
        // ClearSelection, so an insert keeps the day page's selection.
        const auto [lastBegin, lastEnd] = day.LastNoteTimes();
        if (AppendsAfterLast(note.beginTime, note.endTime, lastBegin, lastEnd))
            day.AppendNoteView(note.year, note.month, note.buildId, note.day);
        else
            day.LoadDayNotes(note.year, note.month, note.day);
        return;
    }
    // A changed time reloads the day's notes. Otherwise only this note's view is redrawn in place,
    // and then the selection is cleared.
    if (note.timeChanged)
        day.LoadDayNotes(note.year, note.month, note.day);
    else
        day.RefreshNoteView(note.year, note.month, note.buildId, note.day);
    day.ClearSelection();
}

// Walks every occupied note slot once. A short sticky note is saved and closed, an unmodified note
// is closed, and a modified one is asked to save. Whatever stays open is counted, and the program
// ends at once only when that count is zero.
void TTForm_Main::ExitProgram() {
    int unsaved = 0;
    TTForm_Note* lastUnsaved = nullptr;
    m_notes->Table().ForEachOccupied([&](size_t, const OpenNoteSlot& slot) {
        TTForm_Note* note = slot.Window;
        if (!note) return;
        if (note->IsShortSticky()) {
            // A failed save keeps the window; it counts as unsaved.
            if (note->SaveNote()) {
                note->ReleaseAndClose();
                return;
            }
        } else if (!note->Modified()) {
            note->ReleaseAndClose();
            return;
        } else {
            note->AskSaveBeforeClose();
        }
        // Counts both a short sticky note whose save failed and a modified note now asking to be
        // saved.
        ++unsaved;
        lastUnsaved = note;
    });
    if (unsaved == 0) {
        EndProgramNow();
        return;
    }
    // Raised by the close dialog's height, so it stands above the dialog.
    const int offset = m_closeSystem->ClientSize().height;
    // lastUnsaved is set whenever unsaved is above zero, so its save button's glyph can be read
    // here.
    m_infoBox->ShowInfoBox("Dorvel 關閉存檔通知",
                           "尚有 " + std::to_string(unsaved) + " 筆記事未存檔", offset,
                           kUnsavedNoticeMs, &lastUnsaved->SaveButton().Glyph(), nullptr,
                           "若需直接關閉系統可勾選 進階>>");
    m_infoBox->Show();
}

void TTForm_Main::KeepUnsavedNotes() {
    // The flag makes the drafts be written at most once, however many times this is reached.
    if (m_draftsKept) return;
    m_draftsKept = true;
    WriteNoteDrafts(*m_notes);
}

void TTForm_Main::RecoverNoteDrafts() {
    // Nothing is shown when no draft was reopened. Otherwise the notice stays kRecoveredNoticeMs
    // (10 s) and opens with ShowNoActivate rather than Show.
    const size_t reopened = ReopenNoteDrafts(*m_notes);
    if (reopened == 0) return;
    m_infoBox->ShowInfoBox("Dorvel 記事復原通知", RecoveredDraftsMessage(reopened), 0,
                           kRecoveredNoticeMs, nullptr, nullptr, "請確認內容後再決定是否存檔");
    m_infoBox->ShowNoActivate();
}

}  // namespace planner::mainwindow
