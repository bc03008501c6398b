#pragma once
// The main window's operations that create and find note windows: a new
// note at the pointer, a stored note opened (or the open window brought
// forward, a sticky one flashing), the table of open note windows, and what
// the windows share: the database, the program folder, the message box, the
// frame animation and the host told about every save.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planner/alarms/AlarmScheduler.h"
#include "planner/notes/NoteRules.h"
#include "planner/notes/OpenNoteTable.h"
#include "planner/notes/RingDevices.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform::db {
class Database;
}
namespace platform::ui {
class Form;
}
namespace suite {
class TTForm_MsgBox;
class TTForm_ShowFrame;
}  // namespace suite

namespace planner {

class TTForm_Note;

// What a save tells the views.
struct SavedNote {
    int year = 0, month = 0, day = 0, buildId = 0;
    bool inserted = false;           // a new note was stored (else an update)
    bool timeChanged = false;        // begin or end time changed since the last save
    std::string beginTime, endTime;  // "hh:nn"
};

// Implemented by the main window.
class NoteWindowsHost {
public:
    virtual ~NoteWindowsHost() = default;
    virtual void NoteSaved(const SavedNote& note) = 0;  // refresh pages and lists
    // A save changed the note's alarm: armed in today's table when the note
    // has one (`alarm`), disarmed when not.
    virtual void AlarmSaved(const std::string& noteKey,
                            const std::optional<alarms::AlarmSetting>& alarm) = 0;
    // A ringing alarm was dismissed: entry `index` of today's table, when it
    // still holds this note, is no longer pending, and the note's strip on
    // the day page is marked done.
    virtual void AlarmDismissed(size_t index, const std::string& noteKey) = 0;
    // A ring ran its whole time without being dismissed: the re-ring rule
    // decides on entry `index` (when it still holds this note) with the
    // note's alarm time, counting in the window's `ringCount`.
    virtual void AlarmRangOut(size_t index, const std::string& noteKey,
                              const std::string& alarmTime, int& ringCount) = 0;
    // A shutdown or restart countdown ran out for the note (whose window
    // may be gone): the row marked rung and finished, the backup copy
    // refreshed, the desktop captured, the machine shut down or restarted
    // and the program ended. Returns when the machine could not be asked
    // to go down, the program then running on.
    virtual void PowerAlarmDue(const std::string& noteKey, bool restart) = 0;
    // The pointer rests on a sticky note: the hint bubble with `text`,
    // pointing at (left, top) on the screen, closing after `closeAfterMs`,
    // unless the hint window shows already.
    virtual void ShowStickyHint(platform::ui::TColor textColour, std::string_view text,
                                unsigned closeAfterMs, int top, int left) = 0;
};

// Told to the user when every slot of the table holds a window.
inline constexpr const char* kMsgNoFreeNoteSlot =
    "已開啟的記事視窗太多（最多 2048 個），請先關閉一些記事視窗再開啟。";

class NoteWindows {
public:
    NoteWindows(platform::db::Database& db, std::string programFolder, NoteWindowsHost& host);
    ~NoteWindows();
    NoteWindows(const NoteWindows&) = delete;
    NoteWindows& operator=(const NoteWindows&) = delete;

    // A window for a new, not yet stored note of that day, at the pointer;
    // null when no slot is free (the user has been told).
    TTForm_Note* NewNote(int year, int month, int day);
    // The open window of the note brought to the front, or the live note
    // loaded into a new window; null when there is no such live note (or no
    // slot is free).
    TTForm_Note* OpenNote(const std::string& noteKey, bool flash);
    TTForm_Note* FindOpenNote(const std::string& noteKey) const;
    // A hidden window holding a slot, with the key fields set; null when
    // no slot is free.
    TTForm_Note* CreateNoteWindow(int year, int month, int day, int buildId);
    OpenNoteTable& Table() { return m_table; }

    // ---- shared with the note windows ---------------------------------------
    platform::db::Database& Db() { return m_db; }
    const std::string& ProgramFolder() const { return m_programFolder; }
    NoteWindowsHost& Host() { return m_host; }
    // The suite's message box tinted `colour`: kind 1 "OK" (returns 1),
    // kind 2 "OK"/"NO" (true for "OK").
    int ShowMessage(std::string_view text, int kind, const platform::ui::Form* owner,
                    platform::ui::TColor colour);
    suite::TTForm_ShowFrame& FrameAnimation() { return *m_frame; }
    suite::TTForm_MsgBox& MessageBox() { return *m_msgBox; }
    // Bounds of the other open note windows whose slots are held.
    std::vector<notes::Box> OtherNoteBoxes(const TTForm_Note& except);
    // Gives the window's slot back and frees the window once the handler
    // that closed it has returned.
    void Release(TTForm_Note& window);
    // Windows not yet freed (open or closing).
    size_t WindowCount() const { return m_windows.size(); }
    // Expires when this object goes (a loop running messages looks at it).
    std::weak_ptr<bool> AliveToken() const { return m_alive; }

    // Where the pointer is and what time it is (tests set them).
    std::function<platform::ui::Point()> PointerPosition;
    std::function<std::pair<int, int>()> CurrentHourMinute;
    // What the windows ring with (tests put in their own).
    notes::RingDevices Ring;

private:
    void FreeClosed();

    platform::db::Database& m_db;
    std::string m_programFolder;
    NoteWindowsHost& m_host;
    OpenNoteTable m_table;
    std::vector<std::unique_ptr<TTForm_Note>> m_windows;
    std::vector<TTForm_Note*> m_closed;  // released, to be freed
    std::unique_ptr<suite::TTForm_MsgBox> m_msgBox;
    std::unique_ptr<suite::TTForm_ShowFrame> m_frame;
    std::shared_ptr<bool> m_alive;  // lets a posted task see that this object is gone
};

}  // namespace planner
