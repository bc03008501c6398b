/*
 * Carries out the note commands that write to the database: delete a note, delete a day, finish,
 * move to and restore from the recycle bin, and purge for good. Each database write runs alone in
 * WriteOne's transaction, so in a batch a failed note is counted while the others still go
 * through, and the failures are reported together at the end. Open notes are refused and flashed
 * through the hooks. After each successful write, the alarm hooks and noteChanged are told.
 * Questions and progress use the message box and progress box this object owns, shown over the
 * given form.
 */
#include "planner/mainwindow/NoteCommands.h"

#include <filesystem>
#include <system_error>

#include "planner/notestore/NoteFiles.h"
#include "planner/notestore/NoteQueries.h"
#include "planner/notestore/Statements.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/win/WideText.h"
#include "suite/popups/MsgBox.h"
#include "suite/popups/ProgressBox.h"

namespace planner::mainwindow {

namespace sql = notestore::sql;
using notestore::NoteKey;

namespace {

constexpr platform::ui::TColor kSearchProgress = 12635902, kSearchProgressBar = 5076221;
constexpr platform::ui::TColor kRecycleProgressBar = 32768;

// Joins year, month and day with dots and no zero padding (month 3 gives "3", not "03"), for the
// message naming an open note.
std::string DayText(const NoteKey& key) {
    return std::to_string(key.Year) + "." + std::to_string(key.Month) + "." +
           std::to_string(key.Day);
}

}  // namespace

NoteCommands::NoteCommands(platform::db::Database& db, std::string programFolder,
                           platform::ui::Form& owner, NoteCommandHooks hooks)
    : m_db(db),
      m_programFolder(std::move(programFolder)),
      m_owner(owner),
      m_hooks(std::move(hooks)),
      m_msgBox(std::make_unique<suite::TTForm_MsgBox>()),
      m_progress(std::make_unique<suite::TTForm_ProgressBox>()) {}

NoteCommands::~NoteCommands() = default;

bool NoteCommands::Open(const NoteKey& key) const {
    // Without an isOpen hook, every note counts as closed.
    return m_hooks.isOpen && m_hooks.isOpen(notestore::MakeNoteKey(key));
}

void NoteCommands::Flash(const NoteKey& key) {
    if (m_hooks.flash) m_hooks.flash(notestore::MakeNoteKey(key));
}

void NoteCommands::Changed(const NoteKey& key) {
    if (m_hooks.noteChanged) m_hooks.noteChanged(key);
}

int NoteCommands::Ask(const std::string& text, platform::ui::TColor colour) {
    // Asks in the given colour; every caller treats only a return of 2 as consent.
    return m_msgBox->ShowMessageBox(text, 2, &m_owner, colour);
}

// Returns true only when both write and Commit finished. A std::exception from either gives false.
bool NoteCommands::WriteOne(const std::function<void()>& write) {
    try {
        platform::db::Database::Transaction one(m_db);
        write();
        one.Commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void NoteCommands::ReportFailures(int failed, platform::ui::TColor colour) {
    // Nothing is shown when every write succeeded. Otherwise the message says how many failed and
    // that the rest were done.
    if (failed == 0) return;
    m_msgBox->ShowMessageBox("有 " + std::to_string(failed) + " 筆記事無法寫入, 其餘已完成！", 1,
                             &m_owner, colour);
}

bool NoteCommands::DeleteNote(const NoteKey& key, platform::ui::TColor colour) {
    // An open note stops the delete before any write, and its window is flashed.
    if (Open(key)) {
        m_msgBox->ShowMessageBox("請先關閉開啟在桌面上的記事！", 1, &m_owner, colour);
        Flash(key);
        return false;
    }
    if (!WriteOne([&] { m_db.RunCommand(sql::MoveToBin(key)); })) {
        ReportFailures(1, colour);
        return false;
    }
    // The alarm is disarmed and listeners are told only after the row has moved.
    if (m_hooks.disarmAlarm) m_hooks.disarmAlarm(notestore::MakeNoteKey(key));
    Changed(key);
    return true;
}

bool NoteCommands::DeleteDay(int year, int month, int day, const std::vector<NoteKey>& dayNotes,
                             platform::ui::TColor colour) {
    // An empty day returns false without asking.
    if (dayNotes.empty()) return false;
    if (Ask("確定要刪除 " + std::to_string(day) + "日所有的記事？", colour) != 2) return false;
    // The user confirms first. Then the first open note found cancels the whole day, and it is the
    // only one flashed.
    for (const NoteKey& key : dayNotes) {
        if (!Open(key)) continue;
        m_msgBox->ShowMessageBox("請先關閉開啟在桌面上 " + DayText(key) + " 記事！", 1, &m_owner,
                                 colour);
        Flash(key);
        return false;
    }
    // One statement moves the whole day, so a failure is counted as every note of that day.
    if (!WriteOne([&] { m_db.RunCommand(sql::MoveDayToBin(year, month, day)); })) {
        ReportFailures(static_cast<int>(dayNotes.size()), colour);
        return false;
    }
    for (const NoteKey& key : dayNotes)
        if (m_hooks.disarmAlarm) m_hooks.disarmAlarm(notestore::MakeNoteKey(key));
    // Listeners are told once, with the day's key and 0 as its last field, not once per note.
    Changed({year, month, day, 0});
    return true;
}

bool NoteCommands::FinishNote(const NoteKey& key, platform::ui::TColor colour) {
    if (Open(key)) {
        m_msgBox->ShowMessageBox("此記事正開啟在桌面上！", 1, &m_owner, colour);
        Flash(key);
        return false;
    }
    if (!WriteOne([&] { m_db.RunCommand(sql::MarkFinished(key)); })) {
        ReportFailures(1, colour);
        return false;
    }
    Changed(key);
    return true;
}

std::vector<NoteKey> NoteCommands::MoveToBin(const std::vector<NoteKey>& keys, bool all) {
    std::vector<NoteKey> moved;
    if (keys.empty()) return moved;
    // Only the all-notes case asks; a selection is moved without a question.
    if (all && Ask("確定要刪除所有的記事？", kSearchPageColour) != 2) return moved;
    // The step total is the key count only for all. Otherwise it is 0 and the box is never
    // stepped.
    m_progress->ShowProgressBox(all ? "刪除所有的記事中, 請稍候" : "刪除所選的記事中, 請稍候",
                                kSearchProgress, all ? static_cast<int>(keys.size()) : 0, &m_owner,
                                kSearchProgressBar);
    int failed = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        const NoteKey& key = keys[i];
        // An open note is skipped with a message; it is neither moved nor counted as failed.
        if (Open(key)) {
            // Skipped; the rest go on.
            m_msgBox->ShowMessageBox("請先關閉開啟在桌面上的記事！", 1, &m_owner,
                                     kSearchPageColour);
            Flash(key);
        } else if (WriteOne([&] { m_db.RunCommand(sql::MoveToBin(key)); })) {
            moved.push_back(key);
            if (m_hooks.disarmAlarm) m_hooks.disarmAlarm(notestore::MakeNoteKey(key));
            Changed(key);
        } else {
            ++failed;
        }
        if (all) m_progress->StepProgressBox(static_cast<long long>(i + 1));
        // Messages are processed after every note, so the progress box repaints and the window
        // responds during a long batch.
        platform::ui::ProcessMessages();
    }
    m_progress->CloseProgressBox();
    ReportFailures(failed, kSearchPageColour);
    return moved;
}

std::vector<NoteKey> NoteCommands::Restore(const std::vector<NoteKey>& keys) {
    std::vector<NoteKey> restored;
    if (keys.empty()) return restored;
    const char* question = keys.size() == 1 ? "確定要還原所選的記事？" : "確定要還原這些記事？";
    // Restore always asks, with a singular or plural question, and it does not check for open
    // notes.
    if (Ask(question, kRecyclePageColour) != 2) return restored;
    int failed = 0;
    for (const NoteKey& key : keys) {
        if (!WriteOne([&] { m_db.RunCommand(sql::RestoreFromBin(key)); })) {
            ++failed;
            continue;
        }
        restored.push_back(key);
        // Each restored note gets its alarm armed again through rearmAlarm.
        if (m_hooks.rearmAlarm) m_hooks.rearmAlarm(notestore::MakeNoteKey(key));
        Changed(key);
    }
    ReportFailures(failed, kRecyclePageColour);
    return restored;
}

void NoteCommands::DeleteNoteFiles(const NoteKey& key) {
    std::optional<notestore::NoteRecord> note;
    try {
        // The files to remove are found from the note's recycle-bin record. A read error or a
        // missing record leaves every file in place.
        note = notestore::ReadBinNote(m_db, key);
    } catch (const std::exception&) {
        return;  // the files stay; the row goes all the same
    }
    if (!note) return;
    std::vector<std::string> names;
    if (!note->Photo_Name.empty()) names.push_back(note->Photo_Name);
    // An Alarm_Type starting with '1' holds a file name after that first character.
    if (!note->Alarm_Type.empty() && note->Alarm_Type.front() == '1')
        names.push_back(note->Alarm_Type.substr(1));
    for (const std::string& name : names) {
        // Only a plain file name in the note's own folder: a stored name
        // with a folder part, "..", a drive or a device deletes nothing.
        const std::optional<std::string> path = notestore::NoteFilePath(m_programFolder, key, name);
        if (!path) continue;
        std::error_code ignored;
        // A failed removal is ignored through the error code, so the purge goes on.
        std::filesystem::remove(platform::win::Widen(*path), ignored);
    }
}

std::vector<NoteKey> NoteCommands::Purge(const std::vector<NoteKey>& keys, bool all) {
    std::vector<NoteKey> purged;
    if (keys.empty()) return purged;
    const char* question = all                ? "確定要永久刪除所有記事？"
                           : keys.size() == 1 ? "確定要永久刪除所選的記事？"
                                              : "確定要永久刪除這些記事？";
    if (Ask(question, kRecyclePageColour) != 2) return purged;
    m_progress->ShowProgressBox(all ? "刪除所有的記事中, 請稍候" : "刪除所選的記事中, 請稍候",
                                kRecyclePageColour, all ? static_cast<int>(keys.size()) : 0,
                                &m_owner, kRecycleProgressBar);
    int failed = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        const NoteKey& key = keys[i];
        // The files are removed before the row, whether or not the row's delete then succeeds.
        DeleteNoteFiles(key);
        if (WriteOne([&] { m_db.RunCommand(sql::DeleteForever(key)); })) {
            purged.push_back(key);
            // Purge checks no open notes and touches no alarms; listeners are told of each purged
            // key.
            Changed(key);
        } else {
            ++failed;
        }
        if (all) m_progress->StepProgressBox(static_cast<long long>(i + 1));
        platform::ui::ProcessMessages();
    }
    m_progress->CloseProgressBox();
    ReportFailures(failed, kRecyclePageColour);
    return purged;
}

}  // namespace planner::mainwindow
