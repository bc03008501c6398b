/*
 * Wraps notestore::NoteClipboard's copy, cut and paste with the main window's hooks. Each command
 * hides the today-alarm panel and turns an exception into a message and a false result. After
 * success, it disarms, arms or refreshes through whichever hooks are set.
 */
#include "planner/mainwindow/NoteClipboardCommands.h"

#include <exception>
#include <optional>
#include <utility>

#include "planner/notestore/NoteKey.h"
#include "platform/db/Database.h"

namespace planner::mainwindow {

namespace {
// Indices into PastedNote::Fields of the two flags checked after a paste.
constexpr int kFieldAlarmFlag = 9, kFieldAlarmRunFlag = 10;
}

NoteClipboardCommands::NoteClipboardCommands(platform::db::Database& db, std::string programFolder)
    : m_db(db), m_programFolder(std::move(programFolder)) {}

void NoteClipboardCommands::Message(const std::string& text) const {
    // When ShowMessage is not set, the message is dropped.
    if (ShowMessage) ShowMessage(text);
}

bool NoteClipboardCommands::Copy(const std::string& noteKey) {
    if (HideTodayAlarms) HideTodayAlarms();
    const std::optional<notestore::NoteKey> key = notestore::ParseNoteKey(noteKey);
    // A key that does not parse returns false with no message.
    if (!key) return false;
    try {
        return m_clipboard.CopyNote(m_db, *key);
    } catch (const std::exception& error) {
        Message(error.what());
        return false;
    }
}

bool NoteClipboardCommands::Cut(const std::string& noteKey) {
    if (HideTodayAlarms) HideTodayAlarms();
    const std::optional<notestore::NoteKey> key = notestore::ParseNoteKey(noteKey);
    if (!key) return false;
    // The open-note check comes before the clipboard is touched, so a refused cut leaves both the
    // clipboard and the note as they were.
    if (IsNoteOpen && IsNoteOpen(noteKey)) {
        Message(kMsgCloseOpenNoteFirst);
        if (FlashOpenNote) FlashOpenNote(noteKey);
        return false;
    }
    try {
        if (!m_clipboard.CutNote(m_db, *key)) return false;
    } catch (const std::exception& error) {
        Message(error.what());
        return false;
    }
    // The alarm is disarmed only after the cut succeeded.
    if (DisarmAlarm) DisarmAlarm(noteKey);
    return true;
}

bool NoteClipboardCommands::Paste(int year, int month, int day, const Placement& place) {
    if (HideTodayAlarms) HideTodayAlarms();
    std::optional<notestore::PastedNote> pasted;
    try {
        pasted = m_clipboard.PasteNote(m_db, m_programFolder, year, month, day);
    } catch (const std::exception& error) {
        // A damaged record, a full day or a database error: nothing placed.
        Message(error.what());
        return false;
    }
    // An empty result returns false with nothing placed, armed or refreshed.
    if (!pasted) return false;
    if (place) place(*pasted);
    // Both fields must be exactly "1" for the alarm hook to run, and it runs only after the note
    // was placed.
    if (pasted->Fields[kFieldAlarmFlag] == "1" && pasted->Fields[kFieldAlarmRunFlag] == "1" &&
        ArmPastedAlarm)
        ArmPastedAlarm(*pasted);
    if (RefreshNoteLists) RefreshNoteLists(year, month, day);
    return true;
}

}  // namespace planner::mainwindow
