// The main window's side of the alarms: it owns today's alarm table (in the
// scheduler) and the timer, and carries out what the scheduler asks: the
// tick's duties, the new day, and opening a due note.
#include <exception>

#include "planner/mainwindow/DayPlanPage.h"
#include "planner/mainwindow/ScreenCaptureFiles.h"
#include "planner/mainwindow/TTForm_Main.h"
#include "planner/mainwindow/TTForm_OverdueAlarm.h"
#include "planner/mainwindow/TodayAlarmPanel.h"
#include "planner/messagepanel/TCNQuenta.h"
#include "planner/notes/AlarmRinging.h"
#include "planner/notes/TTForm_Note.h"
#include "planner/notestore/NoteDatabase.h"
#include "planner/notestore/NoteKey.h"
#include "platform/ui/Timer.h"
#include "platform/ui/TrayIcon.h"
#include "platform/win/Power.h"

namespace planner::mainwindow {
namespace {

alarms::WallClock SystemNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

}  // namespace

void TTForm_Main::BuildAlarms() {
    Now = SystemNow;
    Power = &platform::win::SystemPowerControl();
    m_alarms =
        std::make_unique<alarms::AlarmScheduler>(m_db, static_cast<alarms::AlarmHost&>(*this));
    // Enabled when the window first shows.
    m_alarmTimer = &AddTimer("TTimer_Alarm", alarms::kFastInterval);
    m_alarmTimer->OnTimer = [this] { AlarmTimerTick(); };
}

void TTForm_Main::LoadTodayAlarms() {
    if (!m_db.IsOpen()) return;
    try {
        m_alarms->LoadTodayAlarms(Now());
    } catch (const std::exception&) {
        // The day's alarms stay unread: the timer's next tick reads again.
    }
}

void TTForm_Main::AlarmTimerTick() {
    // The first tick after the start: the overdue list is in front again,
    // over whatever the start put on the screen after it.
    if (m_alarms->TickCount() == 0) m_overdueAlarm->BringToFrontIfShowing();
    try {
        m_alarms->Tick(Now());
    } catch (const std::exception&) {
        // A failed read of the new day's alarms: the day's table stays
        // empty, and the timer goes on.
    }
}

void TTForm_Main::AlarmSaved(const std::string& noteKey,
                             const std::optional<alarms::AlarmSetting>& alarm) {
    if (alarm)
        m_alarms->ArmAlarm(noteKey, *alarm);
    else
        m_alarms->DisarmAlarm(noteKey);
}

void TTForm_Main::SetTimerInterval(unsigned milliseconds) {
    m_alarmTimer->SetInterval(milliseconds);
}

void TTForm_Main::ArmTitleStrip() {
    m_dayPage->SetTitleStripArmed();
}

void TTForm_Main::ShowTrayIcon() {
    if (!m_tray->Visible()) m_tray->SetVisible(true);
}

void TTForm_Main::DateChanged() {
    const alarms::WallClock today = Now();
    m_dayPage->MoveToDay(today.Year, today.Month, today.Day);
    // As at exit: never over a good copy from a database made from the template.
    if (m_db.IsOpen()) notestore::RefreshBackupCopy(m_db, m_setup.programFolder, m_origin);
}

bool TTForm_Main::RingDue(size_t index) {
    // A copy: opening the window runs the message loop, in which the table
    // may change.
    if (m_ended) return false;  // a shutdown ended the program inside this tick
    const alarms::TodayAlarmEntry entry = m_alarms->Table()[index];
    TTForm_Note* note = m_notes->OpenNote(entry.Key, true);
    if (!note) return false;
    // The window may be gone when this returns: it is not touched again.
    note->RingAlarm(index, entry.RingingSeconds, entry.Kind, entry.Tone);
    return true;
}

// The entry at `index`, when the table still holds the note's there (a new
// day loads another table while a ring runs).
alarms::TodayAlarmEntry* TTForm_Main::RungEntry(size_t index, const std::string& noteKey) {
    alarms::TodayAlarmTable& table = m_alarms->Table();
    if (index >= table.Count() || table[index].Key != noteKey) return nullptr;
    return &table[index];
}

void TTForm_Main::AlarmDismissed(size_t index, const std::string& noteKey) {
    if (alarms::TodayAlarmEntry* entry = RungEntry(index, noteKey)) entry->Pending = false;
    if (const auto key = notestore::ParseNoteKey(noteKey))
        m_dayPage->MarkStripAlarmDone(key->Year, key->Month, key->Id, key->Day);
}

void TTForm_Main::AlarmRangOut(size_t index, const std::string& noteKey,
                               const std::string& alarmTime, int& ringCount) {
    if (RungEntry(index, noteKey)) m_alarms->AfterUndismissedRing(index, alarmTime, ringCount);
}

void TTForm_Main::PowerAlarmDue(const std::string& noteKey, bool restart) {
    // Whatever fails before the power call, the machine goes down as the
    // user asked: a note deleted meanwhile or a row that cannot be written
    // only leaves the row as it was.
    if (const auto key = notestore::ParseNoteKey(noteKey); key && m_db.IsOpen()) {
        try {
            notestore::StoreAlarmFinished(m_db, *key);
        } catch (const std::exception&) {
        }
        notestore::RefreshBackupCopy(m_db, m_setup.programFolder, m_origin);
    }
    const alarms::WallClock at = Now();
    const notes::RingKind kind = restart ? notes::RingKind::Restart : notes::RingKind::Shutdown;
    // A capture that fails writes no caption (docs/alarms.md); the shutdown
    // goes on.
    CaptureScreen(m_setup.programFolder,
                  notes::ScreenCaptionLine(kind, at.Year, at.Month, at.Day, at.Hour, at.Minute));
    if (!Power->EnableShutdownPrivilege()) return;
    m_quenta->CloseQuenta();
    Power->PowerOff(restart ? platform::win::PowerAction::Restart
                            : platform::win::PowerAction::Shutdown);
    // At once: no tips counter, no questions about unsaved notes.
    m_ended = true;
    if (QuitMessageLoop) QuitMessageLoop();
}

}  // namespace planner::mainwindow

namespace planner::mainwindow {

void TTForm_Main::FindOverdueAlarms() {
    if (m_db.IsOpen()) m_overdueAlarm->FindOverdueAlarms();
}

void TTForm_Main::ShowTodayAlarmList() {
    if (m_db.IsOpen()) m_todayAlarms->ShowTodayAlarmList();
}

}  // namespace planner::mainwindow
