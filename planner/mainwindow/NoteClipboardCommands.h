#pragma once
// The note clipboard's commands as the pages call them: cut, copy and paste
// of whole notes (notestore::NoteClipboard) with what the main window adds
// around them: a note open on the desktop is not cut, messages go to the
// suite's message box, alarms are disarmed with the cut and armed with the
// paste, and the note lists follow. The day page's menus and buttons
// (DayPlanClipboard.h) and the month page's call these; one clipboard and
// one ClipboardState serve both pages.
//
// Each command first hides the today-alarm panel. Paste places the new note
// through the page's own placement routine (PlacePastedStrip for the day
// page; the month page passes its PlacePastedItem).
#include <functional>
#include <string>

#include "planner/notestore/NoteClipboard.h"

namespace platform::db {
class Database;
}

namespace planner::mainwindow {

class NoteClipboardCommands {
public:
    NoteClipboardCommands(platform::db::Database& db, std::string programFolder);
    NoteClipboardCommands(const NoteClipboardCommands&) = delete;
    NoteClipboardCommands& operator=(const NoteClipboardCommands&) = delete;

    notestore::ClipboardState State() const noexcept { return m_clipboard.State(); }
    const notestore::NoteClipboard& Clipboard() const noexcept { return m_clipboard; }

    // CopyNote: true when the note is now in the clipboard (state Copied).
    // A note too large for the clipboard is refused with a message.
    bool Copy(const std::string& noteKey);
    // CutNote: a note open on the desktop is refused with
    // "請先關閉開啟在桌面上的記事！" and its window flashes; otherwise the note
    // goes into the clipboard (state Cut) and the recycle bin, and its alarm
    // is disarmed. True when the note was cut.
    bool Cut(const std::string& noteKey);
    // PasteNote on that day: nothing when the clipboard is empty; otherwise
    // the new note is stored, placed by `place`, its alarm armed (when set
    // and not rung yet) and the note lists of the day refreshed. A cut is
    // pasted once, a copy any number of times. True when a note was pasted.
    using Placement = std::function<void(const notestore::PastedNote&)>;
    bool Paste(int year, int month, int day, const Placement& place);

    // ---- what the main window provides ----
    std::function<void()> HideTodayAlarms;
    // Whether a note window shows that note; its window brought to the
    // user's attention (OpenNote with flash).
    std::function<bool(const std::string& noteKey)> IsNoteOpen;
    std::function<void(const std::string& noteKey)> FlashOpenNote;
    std::function<void(const std::string& text)> ShowMessage;
    std::function<void(const std::string& noteKey)> DisarmAlarm;
    // A pasted note whose alarm is set and not rung (Alarm_Flag and
    // AlarmRun_Flag 1): today's alarm table takes it when its date is today.
    std::function<void(const notestore::PastedNote& note)> ArmPastedAlarm;
    // The today and recent note lists, when they show that day.
    std::function<void(int year, int month, int day)> RefreshNoteLists;

private:
    void Message(const std::string& text) const;

    platform::db::Database& m_db;
    std::string m_programFolder;
    notestore::NoteClipboard m_clipboard;
};

inline constexpr const char* kMsgCloseOpenNoteFirst = "請先關閉開啟在桌面上的記事！";

}  // namespace planner::mainwindow
