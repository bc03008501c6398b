#pragma once
// The commands that move notes into the recycle bin, restore them, delete
// them for good and mark them finished, shared by the pages that offer
// them (the day page, the month page, the search and the recycle tab).
// A page passes the notes it acts on and its own colour for the questions
// and messages; the commands check that no note is open on the desktop,
// ask, show progress over many notes, write (one transaction per note, so
// a failure in the middle leaves the rest and says so), take alarms out of
// today's table or put them back, and tell the host which days changed.
//
// Colours of the pages' questions: kPlanPageColour (day and month page),
// kSearchPageColour, kRecyclePageColour.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "planner/notestore/NoteKey.h"
#include "platform/ui/Color.h"

namespace platform::db {
class Database;
}

namespace platform::ui {
class Form;
}

namespace suite {
class TTForm_MsgBox;
class TTForm_ProgressBox;
}  // namespace suite

namespace planner::mainwindow {

inline constexpr platform::ui::TColor kPlanPageColour = 16707823;
inline constexpr platform::ui::TColor kSearchPageColour = 15133695;
inline constexpr platform::ui::TColor kRecyclePageColour = 15663086;

// What the commands need of the program around them (the main window).
struct NoteCommandHooks {
    // Whether a note window shows that note (FindOpenNote).
    std::function<bool(const std::string& noteKey)> isOpen;
    // Brings that note's window forward, flashing (OpenNote with flash).
    std::function<void(const std::string& noteKey)> flash;
    // Today's alarm table: out for a note moved to the bin, back for a
    // restored one.
    std::function<void(const std::string& noteKey)> disarmAlarm;
    std::function<void(const std::string& noteKey)> rearmAlarm;
    // A note of that day changed (the lists that show the day reload).
    std::function<void(const notestore::NoteKey& key)> noteChanged;
};

class NoteCommands {
public:
    // `owner`: the window the boxes are centred on and disabled under.
    NoteCommands(platform::db::Database& db, std::string programFolder, platform::ui::Form& owner,
                 NoteCommandHooks hooks);
    ~NoteCommands();
    NoteCommands(const NoteCommands&) = delete;
    NoteCommands& operator=(const NoteCommands&) = delete;

    // Delete note (day or month page): nothing when the note is open (it
    // is flashed after the message). True when it went to the bin.
    bool DeleteNote(const notestore::NoteKey& key, platform::ui::TColor colour);
    // Delete day: after the question, nothing when one of `dayNotes` (in
    // list order) is open (the first open one is flashed); otherwise the
    // whole day in one statement. True when the day went to the bin.
    bool DeleteDay(int year, int month, int day, const std::vector<notestore::NoteKey>& dayNotes,
                   platform::ui::TColor colour);
    // Finish (day or month page): nothing when the note is open.
    bool FinishNote(const notestore::NoteKey& key, platform::ui::TColor colour);

    // Delete selected / all (search tab): each note not open goes to the
    // bin; an open one is flashed and skipped. `all` asks first and counts
    // on the progress box. Returns the notes moved.
    std::vector<notestore::NoteKey> MoveToBin(const std::vector<notestore::NoteKey>& keys,
                                              bool all);
    // Restore (recycle tab): after the question, each note back with its
    // alarm. Returns the notes restored.
    std::vector<notestore::NoteKey> Restore(const std::vector<notestore::NoteKey>& keys);
    // Delete for good (recycle tab): after the question, each note's photo
    // and music file (only inside its own folder) and its row. Returns the
    // notes deleted.
    std::vector<notestore::NoteKey> Purge(const std::vector<notestore::NoteKey>& keys, bool all);

    suite::TTForm_MsgBox& MessageBox() { return *m_msgBox; }
    suite::TTForm_ProgressBox& ProgressBox() { return *m_progress; }

private:
    // Runs `write` for one note in a transaction of its own; false (and
    // nothing written for it) when it fails.
    bool WriteOne(const std::function<void()>& write);
    void ReportFailures(int failed, platform::ui::TColor colour);
    bool Open(const notestore::NoteKey& key) const;
    void Flash(const notestore::NoteKey& key);
    void Changed(const notestore::NoteKey& key);
    int Ask(const std::string& text, platform::ui::TColor colour);
    void DeleteNoteFiles(const notestore::NoteKey& key);

    platform::db::Database& m_db;
    std::string m_programFolder;
    platform::ui::Form& m_owner;
    NoteCommandHooks m_hooks;
    std::unique_ptr<suite::TTForm_MsgBox> m_msgBox;
    std::unique_ptr<suite::TTForm_ProgressBox> m_progress;
};

}  // namespace planner::mainwindow
