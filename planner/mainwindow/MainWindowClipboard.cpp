// The main window's part in the note clipboard and mail-to: one clipboard
// for the pages, its messages in the suite's box, note windows asked and
// flashed, alarms disarmed with a cut and armed with a paste, and the mail
// footer's date and clock.
#include <exception>

#include "planner/mainwindow/DayPlanClipboard.h"
#include "planner/mainwindow/NoteClipboardCommands.h"
#include "planner/mainwindow/NoteMail.h"
#include "planner/mainwindow/SearchPage.h"
#include "planner/mainwindow/TTForm_Main.h"
#include "planner/mainwindow/TodayAlarmPanel.h"
#include "planner/notestore/NoteKey.h"
#include "platform/ui/PopupMenu.h"

namespace planner::mainwindow {

namespace {
constexpr platform::ui::TColor kClipboardMessageColour = 16707823;
constexpr int kFieldLiLiSec = 11, kFieldHertz = 12, kFieldAlarmDate = 13, kFieldAlarmTime = 14,
              kFieldAlarmType = 31;
}  // namespace

void TTForm_Main::BuildClipboard() {
    m_clipboard = std::make_unique<NoteClipboardCommands>(m_db, m_setup.programFolder);
    NoteClipboardCommands& commands = *m_clipboard;
    commands.HideTodayAlarms = [this] { m_todayAlarms->Hide(); };
    commands.IsNoteOpen = [this](const std::string& key) {
        return m_notes->FindOpenNote(key) != nullptr;
    };
    commands.FlashOpenNote = [this](const std::string& key) {
        try {
            m_notes->OpenNote(key, true);
        } catch (...) {
        }
    };
    commands.ShowMessage = [this](const std::string& text) {
        m_notes->ShowMessage(text, 1, nullptr, kClipboardMessageColour);
    };
    commands.DisarmAlarm = [this](const std::string& key) { m_alarms->DisarmAlarm(key); };
    commands.ArmPastedAlarm = [this](const notestore::PastedNote& note) {
        const notestore::NoteFields& f = note.Fields;
        alarms::AlarmSetting alarm;
        alarm.RingingSeconds = std::stoi(f[kFieldLiLiSec]);
        alarm.Kind = f[kFieldAlarmType];
        alarm.Time = f[kFieldAlarmTime];
        alarm.Date = f[kFieldAlarmDate];
        alarm.Tone = std::stoi(f[kFieldHertz]);
        // The table takes it only when its date is today.
        m_alarms->ArmAlarm(notestore::MakeNoteKey(note.NewKey), alarm);
    };
    m_dayClipboard = std::make_unique<DayPlanClipboard>(*this, *m_dayPage, commands);

    m_mailer = std::make_unique<NoteMailer>(m_db, m_setup.programFolder);
    m_mailer->SentAt = [this] {
        const alarms::WallClock now = Now();
        return alarms::DateText(now) + " " + alarms::ClockCaption(now.Hour, now.Minute);
    };
    m_dayClipboard->MailNote = [this](const std::string& key) {
        try {
            m_mailer->MailNote(key);
        } catch (const std::exception& error) {
            m_notes->ShowMessage(error.what(), 1, nullptr, kClipboardMessageColour);
        }
    };
    // The search tab's colour popup runs the strip popup's enabling as it
    // opens, as the strip popup does.
    m_searchPage->ColorMenu().OnPopup = [this] { m_dayClipboard->NoteListPopup(); };
}

}  // namespace planner::mainwindow
